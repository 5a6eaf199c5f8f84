// The host's one case-folding rule: the Unicode simple case mapping, from a generated table of runs.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "wcrt.h"

namespace {

// A run of code points [first, last] in which every stride-th point counting from first maps by
// adding delta. For example, a run with first 200, last 210, stride 2 and delta 5 maps 204 to 209
// and leaves 205 unchanged.
struct CaseRun {
  char32_t first;
  char32_t last;
  int delta;
  int stride;
};

#include "casemap_table.inc"

template <std::size_t N>
wint_t mapThrough(const CaseRun (&runs)[N], wint_t c) {
  if (c < 0x80) return c;  // ASCII is handled by the callers' fast path
  // upper_bound finds the first run that starts after c, and stepping back gives the last run
  // starting at or before c. This relies on the runs being sorted by first.
  const auto* it = std::upper_bound(std::begin(runs), std::end(runs), static_cast<char32_t>(c),
                                    [](char32_t v, const CaseRun& r) { return v < r.first; });
  if (it == std::begin(runs)) return c;
  --it;
  // A c that lies between runs, or off the run's stride, maps to itself.
  if (c > it->last || (c - it->first) % static_cast<char32_t>(it->stride) != 0) return c;
  return static_cast<wint_t>(static_cast<long>(c) + it->delta);
}

}  // namespace

wint_t hostTowlower(wint_t c) {
  if (c < 0x80) return (c >= L'A' && c <= L'Z') ? c + 32 : c;
  return mapThrough(kLowerRuns, c);
}

wint_t hostTowupper(wint_t c) {
  if (c < 0x80) return (c >= L'a' && c <= L'z') ? c - 32 : c;
  return mapThrough(kUpperRuns, c);
}

std::wstring hostToLower(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out) c = static_cast<wchar_t>(hostTowlower(static_cast<wint_t>(c)));
  return out;
}

std::wstring hostToUpper(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out) c = static_cast<wchar_t>(hostTowupper(static_cast<wint_t>(c)));
  return out;
}

// Compares the lower-case forms and returns -1, 0 or 1. Because the mismatch test comes before the
// null test, a string that ends early differs unless the other one ends at the same place.
// _wcsicmp passes the largest size, so only a terminator stops it.
int _wcsnicmp(const wchar_t* a, const wchar_t* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<long>(hostTowlower(static_cast<wint_t>(a[i])));
    const auto cb = static_cast<long>(hostTowlower(static_cast<wint_t>(b[i])));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return _wcsnicmp(a, b, static_cast<std::size_t>(-1)); }

// Folds only ASCII A–Z. Bytes are compared unsigned, so bytes of 0x80 and above sort after all
// ASCII.
int _stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    int ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

wchar_t* _wcslwr(wchar_t* s) {
  // A null pointer fails the loop test at once and is returned as is.
  for (wchar_t* p = s; p && *p; ++p) *p = static_cast<wchar_t>(hostTowlower(static_cast<wint_t>(*p)));
  return s;
}

wchar_t* _wcsupr(wchar_t* s) {
  for (wchar_t* p = s; p && *p; ++p) *p = static_cast<wchar_t>(hostTowupper(static_cast<wint_t>(*p)));
  return s;
}

namespace {
// Gives EINVAL for a null pointer, a size of 0, or no terminator within the first size characters.
// The _s variants change the text only when this gives 0.
errno_t checkedTerminated(const wchar_t* s, std::size_t size) {
  if (!s || size == 0) return EINVAL;
  return wmemchr(s, L'\0', size) ? 0 : EINVAL;
}
}  // namespace

errno_t _wcslwr_s(wchar_t* s, std::size_t size) {
  const errno_t e = checkedTerminated(s, size);
  if (e == 0) _wcslwr(s);
  return e;
}

errno_t _wcsupr_s(wchar_t* s, std::size_t size) {
  const errno_t e = checkedTerminated(s, size);
  if (e == 0) _wcsupr(s);
  return e;
}
