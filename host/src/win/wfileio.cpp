// Wide reading and writing of streams: UTF-8 on the byte level; text-mode files of _wfopen
// are written with CR LF line ends and read with LF.
#include <cstdio>
#include <string>
#include <string_view>

#include "hostutf8.h"
#include "wstdio.h"
#include "wstream.h"

// The C library's own positioning, under the names wstdio.h maps onto the host's.
#undef rewind
#undef fseek

namespace {

// Holds the stream's lock for a whole read, so that each byte is then read without taking it.
class StreamLock {
 public:
  explicit StreamLock(FILE* f) : f_(f) { flockfile(f_); }
  ~StreamLock() { funlockfile(f_); }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  FILE* f_;
};

// The rest of a UTF-8 encoded character whose lead byte (not ASCII) was read from a locked
// stream. An invalid sequence reads as U+FFFD; a byte that cannot continue it is read again as
// the next character's lead.
wint_t readUtf8Tail(FILE* f, int lead) {
  const int len = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
  if (len == 0) return 0xFFFD;
  char bytes[4] = {static_cast<char>(lead)};
  for (int k = 1; k < len; ++k) {
    const int c = getc_unlocked(f);
    if (c == EOF || (c & 0xC0) != 0x80) {
      if (c != EOF) std::ungetc(c, f);
      return 0xFFFD;
    }
    bytes[k] = static_cast<char>(c);
  }
  const std::wstring w = host::win::utf8ToWide(std::string_view(bytes, static_cast<std::size_t>(len)));
  return w.size() == 1 ? static_cast<wint_t>(w[0]) : 0xFFFD;
}

// Skips a UTF-8 byte-order mark when the stream stands at its start.
void skipMark(FILE* f) {
  if (std::ftell(f) != 0) return;
  int bytes[3];
  int n = 0;
  for (; n < 3; ++n) {
    bytes[n] = std::getc(f);
    if (bytes[n] == EOF) break;
  }
  if (n == 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) return;
  // Not a mark: go back to the start (a stream that cannot seek has no mark to skip).
  std::clearerr(f);
  std::fseek(f, 0, SEEK_SET);
}

// The character that begins with the byte read from a locked stream: CR LF reads as LF in
// text mode.
wint_t charFrom(int lead, FILE* f, const host::win::StreamMode& mode) {
  if (lead >= 0x80) return readUtf8Tail(f, lead);
  if (lead != '\r' || !mode.text) return static_cast<wint_t>(lead);
  const int next = getc_unlocked(f);
  if (next == '\n') return L'\n';
  if (next != EOF) std::ungetc(next, f);
  return L'\r';
}

// The next character of a locked stream; WEOF at the end or on an error (the stream's flags
// tell). Inline, as the reading of a line calls it for each character: an ASCII one costs a
// step of the stream's buffer and two comparisons.
inline wint_t readChar(FILE* f, const host::win::StreamMode& mode) {
  const int lead = getc_unlocked(f);
  return lead == EOF ? WEOF : charFrom(lead, f, mode);
}

// Each line feed as CR LF, as text mode writes it.
std::wstring withCrLf(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (const wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

int writeText(FILE* f, const std::wstring& text) {
  if (!f) return -1;
  const bool crlf = host::win::streamMode(f).crlf && text.find(L'\n') != std::wstring::npos;
  const std::string bytes = host::win::wideToUtf8(crlf ? withCrLf(text) : text);
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return -1;
  // Flushed now, so that a failing disk is reported by this call and not later.
  if (std::fflush(f) != 0) return -1;
  return static_cast<int>(text.size());
}

// Skips the mark once after the stream was opened or moved.
host::win::StreamMode readingMode(FILE* f) {
  const host::win::StreamMode mode = host::win::streamMode(f);
  if (mode.markPending) {
    skipMark(f);
    host::win::setMarkPending(f, false);
  }
  return mode;
}

}  // namespace

wchar_t* hostFgetws(wchar_t* buf, int n, FILE* f) {
  if (!buf || n <= 0 || !f) return nullptr;
  const StreamLock lock(f);
  const host::win::StreamMode mode = readingMode(f);
  int len = 0;
  while (len < n - 1) {
    const wint_t c = readChar(f, mode);
    if (c == WEOF) break;
    buf[len++] = static_cast<wchar_t>(c);
    if (c == L'\n') break;
  }
  buf[len] = L'\0';
  if (len == 0 || std::ferror(f)) return nullptr;
  return buf;
}

wint_t hostFgetwc(FILE* f) {
  if (!f) return WEOF;
  const StreamLock lock(f);
  return readChar(f, readingMode(f));
}

void hostRewind(FILE* f) {
  std::rewind(f);
  host::win::setMarkPending(f, true);
}

int hostFseek(FILE* f, long offset, int origin) {
  const int rc = std::fseek(f, offset, origin);
  host::win::setMarkPending(f, true);
  return rc;
}

int hostFputws(const wchar_t* s, FILE* f) { return s && writeText(f, s) >= 0 ? 0 : -1; }

wint_t hostFputwc(wchar_t c, FILE* f) { return writeText(f, std::wstring(1, c)) < 0 ? WEOF : static_cast<wint_t>(c); }

int hostVfwprintf(FILE* f, const wchar_t* fmt, va_list args) { return writeText(f, hostFormatV(fmt, args)); }

int hostFwprintfUnchecked(FILE* f, const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = hostVfwprintf(f, fmt, ap);
  va_end(ap);
  return n;
}
