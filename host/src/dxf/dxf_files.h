#pragma once
// Files of the drawing layer, reached through the host's file access (sandbox paths,
// "\" or "/" separators, case-insensitive fallback).
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dxf_writer.h"

namespace dxf {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

bool readFileBytes(const wchar_t* path, std::string& bytes);

// A file replaced whole or not at all: the text goes to a temporary file in the same
// folder, which commit() flushes to the disk and renames over the target. Until then the
// target stays as it was; a replacement not committed removes its temporary file.
class FileReplacement : public TextDrain {
 public:
  explicit FileReplacement(const wchar_t* path);
  ~FileReplacement() override;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Whether everything went through so far; else cause() says why, e.g. "the folder does
  // not exist". A replacement that failed writes nothing more.
  bool ok() const { return cause_.empty(); }
  const std::string& cause() const { return cause_; }
  void write(std::string_view text) override;
  void overwrite(size_t offset, std::string_view text) override;
  void restart() override;
  // Puts the file in the target's place; false (with the cause) when it could not.
  bool commit();

 private:
  void openTemporary();
  void fail(int err);
  void discard();

  std::wstring path_, temp_;
  std::string realTarget_, realTemp_;
  FilePtr file_;
  std::string cause_;
};

}  // namespace dxf
