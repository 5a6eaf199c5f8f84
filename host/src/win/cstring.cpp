/*
 * Implements CString's methods on top of the wrapped std::wstring s_. Positions and counts are
 * ints that are clamped to the string's bounds or ignored when out of range, and searches return
 * -1 when nothing is found. Case operations go through the host's case-mapping functions and
 * formatting goes through hostFormatV. Narrow input is read as UTF-8, and operator<< writes UTF-8
 * back out. The free operator+ overloads copy their left operand and append the right one, while
 * the buffer methods hand out s_'s own storage for direct writing.
 */
#include <algorithm>
#include <cwchar>
#include <ostream>

#include "afxresource.h"
#include "atlstr.h"
#include "cstringaccess.h"
#include "hostutf8.h"

namespace {

// Clamps [first, first + count) to the string as the framework does.
std::wstring substring(const std::wstring& s, int first, int count) {
  // Clamps the start first and then the count to what remains after it. For example, on "hello",
  // Mid(3, 10) gives first 3 and count min(10, 2) = 2, so the result is "lo"; Left(-1) gives count
  // 0, so the result is "".
  const int len = static_cast<int>(s.size());
  first = std::clamp(first, 0, len);
  count = std::clamp(count, 0, len - first);
  return s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

// The explicit '\0' test is needed because wcschr also finds the set's terminator, which would
// otherwise count as a member. A null set matches nothing.
bool inSet(const wchar_t* set, wchar_t c) { return c != L'\0' && set && std::wcschr(set, c); }
// Counts space and the control characters tab through carriage return (\t \n \v \f \r) as white
// space.
bool isSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

template <typename Pred>
void trimLeft(std::wstring& s, Pred p) {
  std::size_t i = 0;
  while (i < s.size() && p(s[i])) ++i;
  s.erase(0, i);
}

template <typename Pred>
void trimRight(std::wstring& s, Pred p) {
  std::size_t n = s.size();
  while (n > 0 && p(s[n - 1])) --n;
  s.resize(n);
}

}  // namespace

// A null pointer or a length of zero or less leaves the string empty.
CString::CString(const wchar_t* s, int length) {
  if (s && length > 0) s_.assign(s, static_cast<std::size_t>(length));
}

CString::CString(const char* s) {
  if (s) s_ = host::win::utf8ToWide(s);
}

CString::CString(wchar_t ch, int repeat) {
  if (repeat > 0) s_.assign(static_cast<std::size_t>(repeat), ch);
}

void CString::Append(const wchar_t* s, int length) {
  if (s && length > 0) s_.append(s, static_cast<std::size_t>(length));
}

int CString::Compare(const wchar_t* s) const {
  // Collapses wcscmp's result to -1, 0 or 1 and treats a null argument as empty. Because it goes
  // through c_str(), the comparison ends at the first embedded null.
  const int r = std::wcscmp(s_.c_str(), s ? s : L"");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const wchar_t* s) const { return _wcsicmp(s_.c_str(), s ? s : L""); }

CString& CString::MakeLower() {
  s_ = hostToLower(s_);
  return *this;
}

CString& CString::MakeUpper() {
  s_ = hostToUpper(s_);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

CString CString::Left(int count) const { return substring(s_, 0, count); }
CString CString::Mid(int first) const { return substring(s_, first, GetLength()); }
CString CString::Mid(int first, int count) const { return substring(s_, first, count); }
// Clamping here keeps the start GetLength() - count from going negative: on "abc", Right(5)
// becomes count 3 and start 0, so it returns the whole string.
CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return substring(s_, GetLength() - count, count);
}

CString CString::SpanIncluding(const wchar_t* set) const {
  std::size_t n = 0;
  while (n < s_.size() && inSet(set, s_[n])) ++n;
  return CString(s_.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* set) const {
  std::size_t n = 0;
  while (n < s_.size() && !inSet(set, s_[n])) ++n;
  return CString(s_.substr(0, n));
}

// Skips leading delimiters, takes the run up to the next delimiter, and leaves start just past
// that delimiter; -1 with an empty result means there are no more tokens. For example, with
// "a,,b", "," and start 0, the first call returns "a" with start 2, the second skips position 2
// and returns "b" with start 4, and the third returns empty with start -1.
CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CString();
  }
  std::size_t i = static_cast<std::size_t>(start);
  while (i < s_.size() && inSet(tokens, s_[i])) ++i;
  if (i >= s_.size()) {
    start = -1;
    return CString();
  }
  std::size_t end = i;
  while (end < s_.size() && !inSet(tokens, s_[end])) ++end;
  start = static_cast<int>(end < s_.size() ? end + 1 : end);
  return CString(s_.substr(i, end - i));
}

int CString::Find(wchar_t ch, int start) const {
  // A start equal to the length is allowed; the search simply finds nothing there and returns -1.
  if (start < 0 || start > GetLength()) return -1;
  const auto pos = s_.find(ch, static_cast<std::size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* sub, int start) const {
  if (!sub || start < 0 || start > GetLength()) return -1;
  const auto pos = s_.find(sub, static_cast<std::size_t>(start));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
  const auto pos = s_.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const wchar_t* set) const {
  if (!set) return -1;
  const auto pos = s_.find_first_of(set);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
  int n = 0;
  for (auto& c : s_)
    if (c == oldCh) {
      c = newCh;
      ++n;
    }
  return n;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  // An empty or null search text replaces nothing, and a null replacement deletes each match. The
  // scan resumes after each match, so matches never overlap: on "aaa", replacing "aa" with "b"
  // gives "ba" and returns 1.
  if (!oldText || !*oldText) return 0;
  const std::wstring from(oldText), to(newText ? newText : L"");
  int n = 0;
  std::wstring out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = s_.find(from, pos)) != std::wstring::npos; pos = hit + from.size(), ++n)
    out.append(s_, pos, hit - pos).append(to);
  // With no match, s_ is left untouched rather than being rebuilt.
  if (n == 0) return 0;
  out.append(s_, pos, std::wstring::npos);
  s_ = std::move(out);
  return n;
}

int CString::Remove(wchar_t ch) {
  const auto before = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
  return static_cast<int>(before - s_.size());
}

int CString::Insert(int index, wchar_t ch) { return Insert(index, std::wstring(1, ch).c_str()); }

int CString::Insert(int index, const wchar_t* s) {
  // The index is clamped into [0, length]. A null text changes nothing, and either way the new
  // length is returned.
  if (s) s_.insert(static_cast<std::size_t>(std::clamp(index, 0, GetLength())), s);
  return GetLength();
}

// std::wstring::erase cuts the count off at the end, so Delete(1, 100) on "abc" leaves "a". A bad
// index or a count of zero or less leaves the string as it is.
int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0)
    s_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  return GetLength();
}

// The right side is trimmed first and then the left; each form with an argument uses the same
// order.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }
CString& CString::TrimLeft() {
  trimLeft(s_, isSpace);
  return *this;
}
CString& CString::TrimLeft(wchar_t ch) {
  trimLeft(s_, [ch](wchar_t c) { return c == ch; });
  return *this;
}
CString& CString::TrimLeft(const wchar_t* set) {
  trimLeft(s_, [set](wchar_t c) { return inSet(set, c); });
  return *this;
}
CString& CString::TrimRight() {
  trimRight(s_, isSpace);
  return *this;
}
CString& CString::TrimRight(wchar_t ch) {
  trimRight(s_, [ch](wchar_t c) { return c == ch; });
  return *this;
}
CString& CString::TrimRight(const wchar_t* set) {
  trimRight(s_, [set](wchar_t c) { return inSet(set, c); });
  return *this;
}

void CString::FormatV(const wchar_t* fmt, va_list args) { s_ = hostFormatV(fmt, args); }
void CString::AppendFormatV(const wchar_t* fmt, va_list args) { s_ += hostFormatV(fmt, args); }

void CString::FormatUnchecked(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  FormatV(fmt, ap);
  va_end(ap);
}

void CString::AppendFormatUnchecked(const wchar_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  AppendFormatV(fmt, ap);
  va_end(ap);
}

BOOL CString::LoadString(UINT id) {
  const wchar_t* text = hostFindString(id);
  s_ = text ? text : L"";
  return text != nullptr;
}

BOOL CString::LoadString(HINSTANCE instance, UINT id) {
  const wchar_t* text = hostFindStringIn(instance, id);
  s_ = text ? text : L"";
  return text != nullptr;
}

// The pointer is into s_ itself, so any later change to the string can invalidate it.
wchar_t* CString::GetBuffer() { return s_.data(); }

wchar_t* CString::GetBuffer(int minLength) {
  // Grows the string by padding with null characters; it never shrinks it.
  if (minLength > GetLength()) s_.resize(static_cast<std::size_t>(minLength));
  return s_.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  s_.resize(static_cast<std::size_t>(std::max(length, 0)));
  return s_.data();
}

// A negative length means "measure up to the first null". For example, after GetBuffer(10) and
// writing "ab\0", the length becomes 2. The min keeps the string from ever growing here.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = static_cast<int>(std::wcslen(s_.c_str()));  // c_str: terminated
  s_.resize(static_cast<std::size_t>(std::min(newLength, GetLength())));
}

void CString::Truncate(int length) {
  // Only shortens the string; a negative length or one at or beyond the current length is ignored.
  if (length >= 0 && length < GetLength()) s_.resize(static_cast<std::size_t>(length));
}

CString operator+(const CString& a, const CString& b) { return CString(cstringText(a) + cstringText(b)); }
CString operator+(const CString& a, const wchar_t* b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const wchar_t* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(const CString& a, wchar_t b) {
  CString r(a);
  r += b;
  return r;
}
CString operator+(wchar_t a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

// Narrow streams receive the text as UTF-8.
std::ostream& operator<<(std::ostream& os, const CString& s) { return os << host::win::wideToUtf8(cstringText(s)); }
