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

FileReplacement::FileReplacement(const wchar_t* path) : path_(path ? path : L"") {
  if (path_.empty()) {
    fail(ENOENT);
    return;
  }
  // A read-only file is not replaced, even by a user whom the system would let: the
  // rename at the end would go through where a write to the file would not.
  struct stat target {};
  realTarget_ = realPathOf(path_);
  if (::stat(realTarget_.c_str(), &target) == 0 && S_ISREG(target.st_mode) &&
      ((target.st_mode & 0222) == 0 || ::access(realTarget_.c_str(), W_OK) != 0)) {
    cause_ = "the file is read-only";
    return;
  }
  temp_ = temporaryBeside(path);
  realTemp_ = realPathOf(temp_);
  openTemporary();
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::openTemporary() {
  errno = 0;
  file_ = openFile(temp_.c_str(), L"wb");
  if (!file_) fail(errno ? errno : EACCES);
}

void FileReplacement::fail(int err) {
  if (ok()) cause_ = causeOf(err);
  discard();
}

// Closes and removes the temporary file.
void FileReplacement::discard() {
  file_.reset();
  if (!realTemp_.empty()) std::remove(realTemp_.c_str());
  realTemp_.clear();
}

void FileReplacement::write(std::string_view text) {
  if (!file_) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) fail(errno ? errno : EIO);
}

void FileReplacement::overwrite(size_t offset, std::string_view text) {
  if (!file_) return;
  errno = 0;
  if (std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0) return fail(errno ? errno : EIO);
  write(text);
  if (file_ && std::fseek(file_.get(), 0, SEEK_END) != 0) fail(errno ? errno : EIO);
}

void FileReplacement::restart() {
  if (!file_) return;
  file_.reset();
  openTemporary();
}

bool FileReplacement::commit() {
  if (!file_) return false;
  errno = 0;
  const bool flushed = std::fflush(file_.get()) == 0;
  const int err = errno ? errno : EIO;
  const bool closed = std::fclose(file_.release()) == 0;
  if (!flushed || !closed) {
    fail(flushed ? (errno ? errno : EIO) : err);
    return false;
  }
  errno = 0;
  if (!syncToDisk(realTemp_)) {
    fail(errno ? errno : EIO);
    return false;
  }
  // The new file takes the permissions of the one it replaces, and its owner and group where
  // the process may set them (a privileged user saving another's drawing leaves it theirs).
  struct stat old {};
  if (::stat(realTarget_.c_str(), &old) == 0) {
    const int refused = ::chown(realTemp_.c_str(), old.st_uid, old.st_gid);
    static_cast<void>(refused);
    ::chmod(realTemp_.c_str(), old.st_mode & 07777);
  }
  errno = 0;
  if (renameFile(temp_, path_.c_str()) != 0) {
    fail(errno ? errno : EACCES);
    return false;
  }
  realTemp_.clear();  // it is the target now
  return true;
}

}  // namespace dxf
