#include "drawing_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "dxf_io.h"
#include "edtext.h"
#include "hostpath.h"

namespace host::ap {

namespace {

std::string thisMachine() {
  char name[256] = {};
  return ::gethostname(name, sizeof name - 1) == 0 && name[0] ? name : "localhost";
}

std::string thisUser() {
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "uid " + std::to_string(::getuid());
}

// Whether a process of this machine has ended.
bool processGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lock file's lines: user, machine, process.
struct Holder {
  std::string user, machine;
  long pid = 0;
};

bool printable(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// Nothing when the file does not hold the three lines (a folder, an empty file, other
// bytes): nobody can be named then, nor the lock be known as stale.
std::optional<Holder> readHolder(const std::string& path) {
  std::istringstream in(fileText(path));
  Holder h;
  std::string pid, more;
  if (!std::getline(in, h.user) || !std::getline(in, h.machine) || !std::getline(in, pid) || std::getline(in, more))
    return std::nullopt;
  if (!printable(h.user) || !printable(h.machine) || pid.empty() || pid.size() > 9 ||
      pid.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  h.pid = std::strtol(pid.c_str(), nullptr, 10);
  if (h.pid <= 0) return std::nullopt;
  return h;
}

// Whether the holder's process is gone: only a process of this machine can be asked.
bool isStale(const Holder& h) { return h.machine == thisMachine() && processGone(h.pid); }

std::wstring lockedBy(const Holder& h) {
  return ed::fromUtf8("the drawing is locked by " + h.user + " on " + h.machine + " (process " + std::to_string(h.pid) +
                      ")");
}

std::wstring unreadable(const std::string& lockPath) {
  const std::wstring shown = hostWindowsPath(lockPath);
  return L"the lock file " + (shown.empty() ? ed::fromUtf8(lockPath) : shown) + L" cannot be read";
}

}  // namespace

std::string drawingFile(const std::wstring& drawingPath) {
  const std::string real = hostRealPath(drawingPath);
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(real, ec);
  return ec ? real : file.string();
}

void removeTemporariesOfGoneSaves(const std::string& drawingFile) {
  const std::filesystem::path drawing(drawingFile);
  const std::string drawingName = drawing.filename().string();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(drawing.parent_path(), ec)) {
    const long pid = dxf::savingProcessOf(drawingName, entry.path().filename().string());
    if (pid > 0 && processGone(pid)) std::filesystem::remove(entry.path(), ec);
  }
}

std::unique_ptr<DrawingLock> DrawingLock::take(const std::wstring& drawingPath, std::wstring& refusal) {
  refusal.clear();
  const std::string path = drawingFile(drawingPath) + ".lock";
  const std::string content = thisUser() + "\n" + thisMachine() + "\n" + std::to_string(::getpid()) + "\n";
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
      ::close(fd);
      if (!written) {
        ::unlink(path.c_str());
        return nullptr;
      }
      return std::unique_ptr<DrawingLock>(new DrawingLock(path, content));
    }
    if (errno != EEXIST) return nullptr;
    const std::optional<Holder> h = readHolder(path);
    if (!h) {
      refusal = unreadable(path);
      return nullptr;
    }
    // A drawing this process holds already is open in another of its documents.
    if (h->machine == thisMachine() && h->pid == static_cast<long>(::getpid())) return nullptr;
    if (!isStale(*h)) {
      refusal = lockedBy(*h);
      return nullptr;
    }
    ::unlink(path.c_str());  // its process is gone: taken over
  }
  return nullptr;
}

DrawingLock::~DrawingLock() {
  // Only a lock that is still this process's own is removed.
  if (fileText(path_) == content_) ::unlink(path_.c_str());
}

}  // namespace host::ap
