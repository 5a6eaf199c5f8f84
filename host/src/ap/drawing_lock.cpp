#include "drawing_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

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

// The lock file's lines: user, machine, process.
struct Holder {
  std::string user, machine;
  long pid = 0;
};

Holder readHolder(const std::string& path) {
  Holder h;
  std::ifstream in(path);
  std::string pid;
  std::getline(in, h.user);
  std::getline(in, h.machine);
  std::getline(in, pid);
  h.pid = std::strtol(pid.c_str(), nullptr, 10);
  return h;
}

// Whether the holder's process is gone: only a process of this machine can be asked.
bool isStale(const Holder& h) {
  if (h.machine != thisMachine()) return false;
  if (h.pid <= 0) return true;
  return ::kill(static_cast<pid_t>(h.pid), 0) != 0 && errno == ESRCH;
}

std::wstring describe(const Holder& h) {
  const std::string text = (h.user.empty() ? "another user" : h.user) + " on " +
                           (h.machine.empty() ? "another machine" : h.machine) + " (process " + std::to_string(h.pid) +
                           ")";
  return std::wstring(text.begin(), text.end());
}

}  // namespace

std::unique_ptr<DrawingLock> DrawingLock::take(const std::wstring& drawingPath, std::wstring& holder) {
  holder.clear();
  const std::string path = hostRealPath(drawingPath) + ".lock";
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
    const Holder h = readHolder(path);
    // A drawing this process holds already is open in another of its documents.
    if (h.machine == thisMachine() && h.pid == static_cast<long>(::getpid())) return nullptr;
    if (!isStale(h)) {
      holder = describe(h);
      return nullptr;
    }
    ::unlink(path.c_str());  // its process is gone: taken over
  }
  return nullptr;
}

DrawingLock::~DrawingLock() {
  // Only a lock that is still this process's own is removed.
  std::ifstream in(path_);
  std::stringstream now;
  now << in.rdbuf();
  if (now.str() == content_) ::unlink(path_.c_str());
}

}  // namespace host::ap
