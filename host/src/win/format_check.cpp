// Checks the arguments of the wide formatter's variadic entry points against their conversions.
#include <cstdio>
#include <mutex>

#include "format_conversion.h"
#include "hostcontrols.h"
#include "hostutf8.h"
#include "wformat.h"

namespace {

using host::format::Kind;

// Collects mismatch reports under the mutex; echo decides whether each one is also printed to
// stderr. The log is never deleted, so it outlives static destruction.
struct MismatchLog {
  std::mutex mutex;
  std::vector<host::win::FormatMismatch> entries;
  bool echo = true;
};

MismatchLog& mismatchLog() {
  static MismatchLog* log = new MismatchLog;
  return *log;
}

const wchar_t* kindName(Kind k) {
  switch (k) {
    case Kind::Int32: return L"a 32-bit integer";
    case Kind::Int64: return L"a 64-bit integer";
    case Kind::Double: return L"a double";
    case Kind::LongDouble: return L"a long double";
    case Kind::Wide: return L"a wide string";
    case Kind::Narrow: return L"a narrow string";
    case Kind::Pointer: return L"a pointer";
    case Kind::Null: return L"a null pointer";
    default: return L"an object";
  }
}

// The kind a conversion takes; Other for a conversion that takes no argument.
Kind expected(const host::win::Conversion& s) {
  using host::win::Length;
  switch (s.conv) {
    case L'd':
    case L'i':
    case L'u':
    case L'x':
    case L'X':
    case L'o':
      // The long, long long and size lengths all expect a 64-bit argument, so "%lu" wants Int64
      // while "%u" wants Int32.
      return s.length == Length::Long || s.length == Length::LongLong || s.length == Length::Size ? Kind::Int64
                                                                                                  : Kind::Int32;
    case L'c':
    case L'C': return Kind::Int32;
    case L'f':
    case L'F':
    case L'e':
    case L'E':
    case L'g':
    case L'G':
    case L'a':
    case L'A': return s.length == Length::LongDouble ? Kind::LongDouble : Kind::Double;
    case L's':
    case L'S': return host::win::narrowForm(s, s.conv == L'S') ? Kind::Narrow : Kind::Wide;
    case L'p':
    // %n is checked the same way as %p.
    case L'n': return Kind::Pointer;
    default: return Kind::Other;
  }
}

// Whether reading `got` as `want` stays within the argument: strings are followed as pointers.
bool readable(Kind want, Kind got) {
  // A mismatched number is only reinterpreted, but a string argument is followed as a pointer. So
  // for %s-type conversions, only the same string kind or a null is readable; for example, an
  // Int32 given to a wide %s is not.
  if (want != Kind::Wide && want != Kind::Narrow) return true;
  return got == want || got == Kind::Null;
}

bool fits(Kind want, Kind got) {
  if (want == got) return true;
  // A null suits any string or pointer conversion, and a string passed to %p is accepted.
  if (got == Kind::Null) return want == Kind::Wide || want == Kind::Narrow || want == Kind::Pointer;
  return want == Kind::Pointer && (got == Kind::Wide || got == Kind::Narrow);
}

void report(const wchar_t* fmt, std::wstring problem) {
  MismatchLog& log = mismatchLog();
  std::lock_guard lock(log.mutex);
  // The report is printed while the lock is held, so lines from different threads do not
  // interleave.
  if (log.echo)
    std::fprintf(stderr, "host: format \"%s\": %s\n", host::win::wideToUtf8(fmt).c_str(),
                 host::win::wideToUtf8(problem).c_str());
  log.entries.push_back({fmt, std::move(problem)});
}

}  // namespace

namespace host::format {

// Walks each '%' in turn and parses its spec. A '*' width or precision consumes an Int32 argument
// through the callback before the conversion's own argument, and conversions that take no argument
// consume nothing. Arguments left over at the end are not reported. For example, check(L"%d %p",
// {Int64}) reports argument 1 as a 64-bit integer but keeps it readable, then reports argument 2
// as missing, so it returns false.
bool check(const wchar_t* fmt, std::initializer_list<Kind> kinds) {
  if (!fmt) return true;
  bool safe = true;
  const Kind* arg = kinds.begin();
  int index = 0;
  auto take = [&](Kind want, const std::wstring& conversion) {
    // The index is one-based and also counts '*' arguments.
    ++index;
    if (arg == kinds.end()) {
      report(fmt,
             hostFormatUnchecked(L"argument %i is missing; %s takes %s", index, conversion.c_str(), kindName(want)));
      safe = false;
      return;
    }
    if (!fits(want, *arg)) {
      report(fmt, hostFormatUnchecked(L"argument %i is %s; %s takes %s", index, kindName(*arg), conversion.c_str(),
                                      kindName(want)));
      // Once safe is false, it stays false; a mismatch that is only reinterpreted keeps it true.
      safe = safe && readable(want, *arg);
    }
    ++arg;
  };
  for (const wchar_t* p = std::wcschr(fmt, L'%'); p; p = std::wcschr(p, L'%')) {
    const wchar_t* start = p;
    host::win::Conversion s;
    // parseSpec returns the position just past the spec, so the next search for '%' starts after
    // it.
    p = host::win::parseSpec(p + 1, s, [&] {
      take(Kind::Int32, L"'*'");
      return 0;
    });
    const Kind want = expected(s);
    if (want != Kind::Other) take(want, std::wstring(start, p));
  }
  return safe;
}

}  // namespace host::format

namespace host::win {

std::vector<FormatMismatch> formatMismatches() {
  MismatchLog& log = mismatchLog();
  std::lock_guard lock(log.mutex);
  // Returns a copy, so callers can read it without holding the lock.
  return log.entries;
}

void clearFormatMismatches() {
  MismatchLog& log = mismatchLog();
  std::lock_guard lock(log.mutex);
  log.entries.clear();
}

void setFormatMismatchEcho(bool toStderr) {
  MismatchLog& log = mismatchLog();
  std::lock_guard lock(log.mutex);
  log.echo = toStderr;
}

}  // namespace host::win
