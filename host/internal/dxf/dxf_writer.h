#pragma once
// The last layer of writing: tags to ASCII DXF text. Writers send tags to a TagSink, so a
// test can collect what a writer emits without touching files.
#include <string>
#include <string_view>

#include "dxf_tag.h"

namespace dxf {

class TagSink {
 public:
  virtual ~TagSink() = default;
  virtual void tag(int code, std::string_view value) = 0;

  void tag(const Tag& t) { tag(t.code, t.value); }
  void tags(const Tags& ts) {
    for (const Tag& t : ts) tag(t.code, t.value);
  }
  void text(int code, std::wstring_view value);
  void real(int code, double value);
  void integer(int code, long long value);
  void point(int code, const double xyz[3], bool with_z = true);
  void handle(int code, unsigned long long h);  // upper-case hexadecimal
};

// Where a writer's text goes a block at a time, in order (a file being written).
class TextDrain {
 public:
  virtual ~TextDrain() = default;
  virtual void write(std::string_view text) = 0;
  // Writes `text` over the text given before from byte `offset` on.
  virtual void overwrite(size_t offset, std::string_view text) = 0;
  // Drops all the text given so far.
  virtual void restart() = 0;
};

// ASCII DXF: the group code right-aligned in three columns, LF line ends. The text is kept
// whole, or with a drain sent on a block at a time: a large drawing's text is never all in
// memory at once.
class AsciiTagWriter : public TagSink {
 public:
  using TagSink::tag;
  AsciiTagWriter() = default;
  explicit AsciiTagWriter(TextDrain& drain) : out_(kBlock + kBlock / 4, '\0'), drain_(&drain) {}
  void tag(int code, std::string_view value) override;
  std::string_view result() const { return {out_.data(), size_}; }
  std::string take();
  // Sends what the drain has not been sent yet.
  void flush();

 private:
  static constexpr size_t kBlock = size_t{1} << 16;
  // Room for `n` more bytes at out_.data() + size_.
  char* room(size_t n);

  std::string out_;  // size_ bytes of text, then room for more
  size_t size_ = 0;
  TextDrain* drain_ = nullptr;
};

// Keeps the tags, for tests and for building records in memory.
class TagCollector : public TagSink {
 public:
  using TagSink::tag;
  void tag(int code, std::string_view value) override { tags_.emplace_back(code, std::string(value)); }
  Tags& tags() { return tags_; }
  const Tags& tags() const { return tags_; }

 private:
  Tags tags_;
};

}  // namespace dxf
