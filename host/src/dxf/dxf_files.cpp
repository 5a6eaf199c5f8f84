#include "dxf_files.h"

#include <cstdio>
#include <memory>

#include "dxf_text.h"

#if __has_include("wstdio.h")
#include "wstdio.h"
#define VTX_HAVE_WFOPEN 1
#endif

namespace dxf {

namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

FilePtr openFile(const wchar_t* path, const wchar_t* mode) {
#ifdef VTX_HAVE_WFOPEN
  return FilePtr(_wfopen(path, mode));
#else
  std::string p = toUtf8(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return FilePtr(std::fopen(p.c_str(), toUtf8(mode).c_str()));
#endif
}

}  // namespace

bool readFileBytes(const wchar_t* path, std::string& bytes) {
  FilePtr f = openFile(path, L"rb");
  if (!f) return false;
  bytes.clear();
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
  return !std::ferror(f.get());
}

bool writeFileBytes(const wchar_t* path, const std::string& bytes) {
  FilePtr f = openFile(path, L"wb");
  if (!f) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) return false;
  return std::fflush(f.get()) == 0;
}

}  // namespace dxf
