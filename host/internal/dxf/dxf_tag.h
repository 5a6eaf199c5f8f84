#pragma once
// The group-code/value pairs a DXF file is made of. A tag keeps its value as the file
// spelled it (UTF-8, code page already decoded), so that content the host does not model
// is written back byte for byte.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

// What the value of a group code holds, by the code ranges of the format.
enum class TagType { String, Double, Int16, Int32, Int64, Bool, Binary, Handle };
TagType tagTypeOf(int code);

// The largest group code the format defines; anything outside 0..kMaxGroupCode (or -5..-1,
// which only programs use) is not a group code.
constexpr int kMaxGroupCode = 1071;
bool isValidGroupCode(int code);

// The text of a tag's value. Read from a file it is a view into the file's bytes, which
// whoever keeps the tags keeps alive (the parsed file, then the drawing's store): reading
// allocates nothing per tag. A value that was decoded, made in memory or copied owns its
// text, so a copy never depends on the file's bytes; a move keeps what it was.
class TagText {
 public:
  TagText() = default;
  explicit TagText(std::string_view text) { own(text); }
  TagText(const std::string& text) { own(text); }  // NOLINT
  TagText(const char* text) { own(text); }         // NOLINT
  // A view of bytes that outlive the value.
  static TagText viewOf(std::string_view bytes) {
    TagText t;
    t.p_ = bytes.data();
    t.n_ = static_cast<std::uint32_t>(bytes.size());
    return t;
  }
  TagText(const TagText& o) { own(o.view()); }
  TagText(TagText&& o) noexcept : p_(o.p_), n_(o.n_), owned_(o.owned_) { o.release(); }
  TagText& operator=(const TagText& o) {
    if (this != &o) {
      TagText copy(o);
      swap(copy);
    }
    return *this;
  }
  TagText& operator=(TagText&& o) noexcept {
    TagText moved(std::move(o));
    swap(moved);
    return *this;
  }
  ~TagText() { clear(); }

  std::string_view view() const { return {p_, n_}; }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(view()); }
  const char* data() const { return p_; }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  char back() const { return p_[n_ - 1]; }
  size_t find(std::string_view what, size_t pos = 0) const { return view().find(what, pos); }
  size_t find(char c, size_t pos = 0) const { return view().find(c, pos); }
  std::string_view substr(size_t pos, size_t n = std::string_view::npos) const { return view().substr(pos, n); }
  bool isView() const { return !owned_ && n_ > 0; }
  bool ownsText() const { return owned_; }

  friend bool operator==(const TagText& a, const TagText& b) { return a.view() == b.view(); }
  friend bool operator==(const TagText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TagText& a, const char* b) { return a.view() == b; }
  friend bool operator==(const TagText& a, const std::string& b) { return a.view() == b; }
  friend std::string operator+(const std::string& a, const TagText& b) { return a + b.str(); }
  friend std::string operator+(const char* a, const TagText& b) { return a + b.str(); }
  friend std::string operator+(const TagText& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const TagText& a, const char* b) { return a.str() + b; }
  friend std::ostream& operator<<(std::ostream& os, const TagText& t) { return os.write(t.p_, t.n_); }

 private:
  void own(std::string_view text) {
    if (text.empty()) return;
    char* p = new char[text.size()];
    text.copy(p, text.size());
    p_ = p;
    n_ = static_cast<std::uint32_t>(text.size());
    owned_ = true;
  }
  void clear() {
    if (owned_) delete[] p_;
    release();
  }
  void release() {
    p_ = "";
    n_ = 0;
    owned_ = false;
  }
  void swap(TagText& o) noexcept {
    std::swap(p_, o.p_);
    std::swap(n_, o.n_);
    std::swap(owned_, o.owned_);
  }

  const char* p_ = "";
  std::uint32_t n_ = 0;
  bool owned_ = false;
};

// Says that a tag views bytes that outlive it (as TagText::viewOf): the tokenizer makes
// millions, each made in place without a text to move.
struct ViewingBytes {};

struct Tag {
  TagText value;  // UTF-8
  int code = 0;
  std::int32_t line = 0;  // line of the group code (ASCII) or byte offset (binary); 0 when made

  Tag() = default;
  Tag(int c, TagText v, long l = 0) : value(std::move(v)), code(c), line(static_cast<std::int32_t>(l)) {}
  Tag(int c, std::string_view v, long l = 0) : value(v), code(c), line(static_cast<std::int32_t>(l)) {}
  Tag(int c, const std::string& v, long l = 0) : value(v), code(c), line(static_cast<std::int32_t>(l)) {}
  Tag(int c, const char* v, long l = 0) : value(v), code(c), line(static_cast<std::int32_t>(l)) {}
  Tag(ViewingBytes, int c, std::string_view bytes, long l)
      : value(TagText::viewOf(bytes)), code(c), line(static_cast<std::int32_t>(l)) {}

  // Typed views; a value that does not parse gives the fallback.
  double toDouble(double fallback = 0.0) const;
  long long toInt(long long fallback = 0) const;
  std::wstring toWide() const;
  // The value without surrounding blanks (structure names, handles, numbers).
  std::string_view trimmed() const;
  bool is(int c, std::string_view v) const { return code == c && trimmed() == v; }

  bool operator==(const Tag& o) const { return code == o.code && value == o.value; }
};

using Tags = std::vector<Tag>;

// Number parsing and formatting in the "C" locale, shared by reader and writer.
bool parseDouble(std::string_view text, double& out);
bool parseInt(std::string_view text, long long& out);
std::string formatDouble(double v);         // shortest text that reads back to the same double
std::string formatHandle(std::uint64_t h);  // upper-case hexadecimal, "0" for 0
// Inline: every number, handle and name read is trimmed.
inline std::string_view trimBlanks(std::string_view t) {
  size_t b = 0, e = t.size();
  while (b < e && (t[b] == ' ' || t[b] == '\t' || t[b] == '\r' || t[b] == '\n')) ++b;
  while (e > b && (t[e - 1] == ' ' || t[e - 1] == '\t' || t[e - 1] == '\r' || t[e - 1] == '\n')) --e;
  return t.substr(b, e - b);
}

inline std::string_view Tag::trimmed() const { return trimBlanks(value); }

}  // namespace dxf
