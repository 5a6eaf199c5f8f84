#include "dxf_files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "dxf_io.h"
#include "dxf_memory.h"
#include "dxf_text.h"

#if __has_include("wstdio.h")
#include "hostpath.h"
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
  // One read of the size the file has; a file that grows meanwhile is read to its end.
  long end = -1;
  if (std::fseek(f.get(), 0, SEEK_END) == 0) {
    end = std::ftell(f.get());
    if (std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
  }
  const size_t size = end > 0 ? static_cast<size_t>(end) : 0;
  bytes.reserve(size);
  preferLargePages(bytes.data(), size);
  bytes.resize(size);
  size_t got = size ? std::fread(bytes.data(), 1, size, f.get()) : 0;
  bytes.resize(got);
  if (got == size) {
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) bytes.append(buf, n);
  }
  return !std::ferror(f.get());
}

namespace {

std::string causeOf(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return "the folder does not exist";
    case EACCES:
    case EPERM:
    case EROFS: return "no permission to write there";
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "the disk is full";
    case EISDIR: return "the name is a folder";
    default: return std::strerror(err);
  }
}

// A name beside the target that no other save of this process or another one uses.
std::wstring temporaryBeside(const wchar_t* path) {
  static std::atomic<unsigned> counter{0};
  return std::wstring(path) + L".~" + std::to_wstring(static_cast<long>(::getpid())) + L"-" +
         std::to_wstring(counter++) + L".tmp";
}

}  // namespace

long savingProcessOf(std::string_view drawingName, std::string_view fileName) {
  // "<drawing>.~PID-N.tmp", the drawing's name in any letter case.
  const size_t head = drawingName.size() + 2;
  if (fileName.size() <= head || !fileName.ends_with(".tmp") ||
      ::strncasecmp(fileName.data(), drawingName.data(), drawingName.size()) != 0 ||
      fileName.substr(drawingName.size(), 2) != ".~")
    return 0;
  const std::string rest(fileName.substr(head));
  char* end = nullptr;
  const long pid = std::strtol(rest.c_str(), &end, 10);
  return *end == '-' && pid > 0 ? pid : 0;
}

namespace {

#ifdef VTX_HAVE_WFOPEN
std::string realPathOf(const std::wstring& path) { return hostRealPath(path); }
int renameFile(const std::wstring& from, const wchar_t* to) { return _wrename(from.c_str(), to); }
#else
std::string realPathOf(const std::wstring& path) {
  std::string p = toUtf8(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}
int renameFile(const std::wstring& from, const wchar_t* to) {
  return std::rename(realPathOf(from).c_str(), realPathOf(to).c_str());
}
#endif

// Writes the data through to the disk; the rename that follows must not publish a file
// whose blocks are still in the cache.
bool syncToDisk(const std::string& realPath) {
  const int fd = ::open(realPath.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool writeFileBytes(const wchar_t* path, const std::string& bytes, std::string* cause) {
  auto fail = [&](int err) {
    if (cause) *cause = causeOf(err);
    return false;
  };
  if (!path || !*path) return fail(ENOENT);
  // A read-only file is not replaced, even by a user whom the system would let: the
  // rename below would go through where a write to the file would not.
  struct stat target {};
  const std::string realTarget = realPathOf(path);
  if (::stat(realTarget.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
      ((target.st_mode & 0222) == 0 || ::access(realTarget.c_str(), W_OK) != 0)) {
    if (cause) *cause = "the file is read-only";
    return false;
  }
  const std::wstring temp = temporaryBeside(path);
  const std::string realTemp = realPathOf(temp);
  {
    errno = 0;
    FilePtr f = openFile(temp.c_str(), L"wb");
    if (!f) return fail(errno ? errno : EACCES);
    errno = 0;
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() && std::fflush(f.get()) == 0;
    const int err = errno ? errno : EIO;
    if (!written || std::fclose(f.release()) != 0) {
      std::remove(realTemp.c_str());
      return fail(written ? (errno ? errno : EIO) : err);
    }
  }
  errno = 0;
  if (!syncToDisk(realTemp)) {
    const int err = errno ? errno : EIO;
    std::remove(realTemp.c_str());
    return fail(err);
  }
  // The new file takes the permissions of the one it replaces, and its owner and group where
  // the process may set them (a privileged user saving another's drawing leaves it theirs).
  struct stat old {};
  if (::stat(realTarget.c_str(), &old) == 0) {
    const int refused = ::chown(realTemp.c_str(), old.st_uid, old.st_gid);
    static_cast<void>(refused);
    ::chmod(realTemp.c_str(), old.st_mode & 07777);
  }
  errno = 0;
  if (renameFile(temp, path) != 0) {
    const int err = errno ? errno : EACCES;
    std::remove(realTemp.c_str());
    return fail(err);
  }
  return true;
}

}  // namespace dxf
