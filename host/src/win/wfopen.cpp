// _wfopen: the runtime's modes over streams of the C library whose I/O goes through cookie
// functions, so that tests can inject read and write failures.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include "hostcontrols.h"
#include "hostpath.h"
#include "wstdio.h"
#include "wstream.h"

namespace host::win {

namespace {

// The three bytes written at the start of a new or emptied Unicode-mode file.
constexpr char kUtf8Mark[] = {'\xEF', '\xBB', '\xBF'};

// Owns fd, which cookieClose closes. stream is filled in after fopencookie returns, so that the
// close can remove this stream's mode entry.
struct Cookie {
  int fd = -1;
  FILE* stream = nullptr;
};

// Shared by all streams of this file under one mutex: modes maps each open stream to its text and
// mark settings, faults holds the test injections, and seeks counts every cookieSeek call.
struct Streams {
  std::mutex mutex;
  std::map<FILE*, StreamMode> modes;
  FileFaults faults;
  std::size_t seeks = 0;
};

Streams& streams() {
  static Streams* s = new Streams;  // never destroyed: files may be closed during teardown
  return *s;
}

// Faults are read on every call, so a test can make a stream that is already open start failing.
ssize_t cookieRead(void* c, char* buf, size_t size) {
  if (fileFaults().read) {
    errno = EIO;
    return -1;
  }
  return ::read(static_cast<Cookie*>(c)->fd, buf, size);
}

// Retries after EINTR and after short writes. If some bytes were written before an error, it
// reports that count instead of -1.
ssize_t cookieWrite(void* c, const char* buf, size_t size) {
  if (fileFaults().write) {
    errno = EIO;
    return -1;  // the C library sets the stream's error flag
  }
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(static_cast<Cookie*>(c)->fd, buf + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return done ? static_cast<ssize_t>(done) : -1;
    }
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Counted before lseek runs, so failing seeks count too. The lock is released before the system
// call.
int cookieSeek(void* c, off64_t* offset, int whence) {
  {
    Streams& s = streams();
    std::lock_guard lock(s.mutex);
    ++s.seeks;
  }
  const off_t pos = ::lseek(static_cast<Cookie*>(c)->fd, static_cast<off_t>(*offset), whence);
  if (pos < 0) return -1;
  *offset = pos;
  return 0;
}

// The mode entry is removed before the descriptor closes, so a later stream given the same FILE*
// address starts with no stale mode.
int cookieClose(void* c) {
  auto* cookie = static_cast<Cookie*>(c);
  {
    Streams& s = streams();
    std::lock_guard lock(s.mutex);
    s.modes.erase(cookie->stream);
  }
  const int rc = ::close(cookie->fd);
  delete cookie;
  return rc;
}

// valid starts false, so every early return from parseMode yields an invalid mode.
struct ParsedMode {
  int flags = 0;
  const char* stdioMode = "r";
  bool writes = false;
  bool truncates = false;
  StreamMode stream;
  bool valid = false;
};

std::wstring lowerAscii(std::wstring s) {
  for (auto& c : s)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 32);
  return s;
}

// Example: L"w, ccs=UTF-8" is lowered and trimmed to "ccs=utf-8" and leaves base "w". That gives a
// truncating write-only open in text mode with CR LF and a mark. Any other option, or trailing
// spaces after utf-8, makes the mode invalid. Only the first letter, '+' and 'b' are looked at.
ParsedMode parseMode(const wchar_t* mode) {
  ParsedMode m;
  if (!mode) return m;
  std::wstring base(mode), ccs;
  const auto comma = base.find(L',');
  if (comma != std::wstring::npos) {
    std::wstring option = lowerAscii(base.substr(comma + 1));
    option.erase(0, option.find_first_not_of(L' '));
    if (option.rfind(L"ccs=", 0) != 0) return m;
    ccs = option.substr(4);
    if (ccs != L"utf-8") return m;  // the only encoding module files use
    base.resize(comma);
  }
  if (base.empty()) return m;
  const bool plus = base.find(L'+') != std::wstring::npos;
  switch (base[0]) {
    case L'r':
      m.flags = plus ? O_RDWR : O_RDONLY;
      m.stdioMode = plus ? "r+" : "r";
      break;
    case L'w':
      m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      m.stdioMode = plus ? "w+" : "w";
      m.writes = m.truncates = true;
      break;
    case L'a':
      m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      m.stdioMode = plus ? "a+" : "a";
      m.writes = true;
      break;
    default: return m;
  }
  // A ccs option forces text mode even when 'b' is present.
  m.stream.text = base.find(L'b') == std::wstring::npos || !ccs.empty();
  m.stream.crlf = m.stream.text;
  m.stream.utf8Bom = !ccs.empty();
  // A fresh Unicode stream skips one leading mark on its first read.
  m.stream.markPending = m.stream.utf8Bom;
  m.valid = true;
  return m;
}

}  // namespace

// Streams not opened by _wfopen, such as stdout, get a default StreamMode.
StreamMode streamMode(FILE* f) {
  Streams& s = streams();
  std::lock_guard lock(s.mutex);
  const auto it = s.modes.find(f);
  return it == s.modes.end() ? StreamMode{} : it->second;
}

// Ignored for streams without the Unicode flag, so rewinding or seeking them never arms mark
// skipping.
void setMarkPending(FILE* f, bool pending) {
  Streams& s = streams();
  std::lock_guard lock(s.mutex);
  const auto it = s.modes.find(f);
  if (it != s.modes.end() && it->second.utf8Bom) it->second.markPending = pending;
}

std::size_t fileSeeks() {
  Streams& s = streams();
  std::lock_guard lock(s.mutex);
  return s.seeks;
}

void setFileFaults(const FileFaults& faults) {
  Streams& s = streams();
  std::lock_guard lock(s.mutex);
  s.faults = faults;
}

FileFaults fileFaults() {
  Streams& s = streams();
  std::lock_guard lock(s.mutex);
  return s.faults;
}

}  // namespace host::win

// Parses and checks the mode, applies the open fault to modes that write, then maps the path and
// opens it. It refuses folders, wraps the descriptor in cookie I/O, records the mode, and writes
// the mark when one is due. A failing open returns null with errno as open set it.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  using namespace host::win;
  const ParsedMode m = parseMode(mode);
  if (!path || !*path || !m.valid) {
    errno = EINVAL;
    return nullptr;
  }
  if (m.writes && fileFaults().openForWrite) {
    errno = EACCES;
    return nullptr;
  }
  const std::string real = hostRealPath(path);
  const int fd = ::open(real.c_str(), m.flags | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  // open can succeed on a folder in read mode, so fstat is what turns it away.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EACCES;  // as the runtime answers for a folder
    return nullptr;
  }
  auto* cookie = new Cookie{fd, nullptr};
  FILE* f = fopencookie(cookie, m.stdioMode, cookie_io_functions_t{cookieRead, cookieWrite, cookieSeek, cookieClose});
  // cookieClose never runs for a stream that was not created, so both the descriptor and the
  // cookie are released here.
  if (!f) {
    ::close(fd);
    delete cookie;
    return nullptr;
  }
  cookie->stream = f;
  {
    Streams& s = streams();
    std::lock_guard lock(s.mutex);
    s.modes[f] = m.stream;
  }
  // The runtime marks every file it writes in Unicode mode: a new or emptied file starts with
  // the byte-order mark, while an append to a file that holds something adds none.
  if (m.writes && m.stream.utf8Bom && (m.truncates || st.st_size == 0)) std::fwrite(kUtf8Mark, 1, sizeof kUtf8Mark, f);
  return f;
}

// On failure *stream is set to null and errno is returned.
errno_t _wfopen_s(FILE** stream, const wchar_t* path, const wchar_t* mode) {
  if (!stream) return EINVAL;
  *stream = _wfopen(path, mode);
  return *stream ? 0 : errno;
}

// Files only, as the runtime's: a folder stays (the C library's remove would delete an empty one).
int _wremove(const wchar_t* path) { return path ? ::unlink(hostRealPath(path).c_str()) : -1; }

int _wrename(const wchar_t* from, const wchar_t* to) {
  if (!from || !to) return -1;
  // Both paths go through hostRealPath; the result is std::rename's.
  return std::rename(hostRealPath(from).c_str(), hostRealPath(to).c_str());
}
