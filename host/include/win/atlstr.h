/*
 * CString holds one std::wstring, and every member reads or edits that value alone. Null wide
 * pointers count as empty wherever the class takes one: construction, assignment and +=. The typed
 * Format forms check the arguments against the format first, then pass them through the unchecked
 * variadic forms. Comparisons between two CStrings compare the stored wstrings directly, while
 * those with a raw pointer go through Compare. The std::hash specialization lets CString key
 * unordered containers.
 */
#pragma once
// CString: the framework's wide string (CStringW). Ordinal comparisons; the no-case forms use the
// host's one folding rule (wcrt.h). Format and AppendFormat use the host's formatter (%s wide).
// LoadString searches the resource chain (afxresource.h).
#include <cstdarg>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "wcrt.h"
#include "wformat.h"
#include "windef.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  // A null pointer becomes an empty string, since std::wstring cannot be built from null.
  CString(const wchar_t* s) : s_(s ? s : L"") {}
  CString(const wchar_t* s, int length);
  CString(const char* s);  // UTF-8
  CString(wchar_t ch, int repeat = 1);
  CString(const std::wstring& s) : s_(s) {}
  CString(std::wstring_view s) : s_(s) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const wchar_t* s) {
    s_ = s ? s : L"";
    return *this;
  }
  CString& operator=(wchar_t ch) {
    s_.assign(1, ch);
    return *this;
  }
  // Goes through the UTF-8 constructor, so narrow text is decoded the same way on assignment as on
  // construction.
  CString& operator=(const char* s) { return *this = CString(s); }

  // The pointer stays valid only until the string is next changed or destroyed, as with
  // std::wstring::c_str.
  operator const wchar_t*() const { return s_.c_str(); }
  const wchar_t* GetString() const { return s_.c_str(); }

  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  // Uses at(), so an index outside 0 to GetLength()-1 throws std::out_of_range rather than reading
  // past the text; SetAt and operator[] share this check.
  wchar_t GetAt(int i) const { return s_.at(static_cast<std::size_t>(i)); }
  void SetAt(int i, wchar_t ch) { s_.at(static_cast<std::size_t>(i)) = ch; }
  wchar_t operator[](int i) const { return GetAt(i); }

  CString& operator+=(const CString& s) {
    s_ += s.s_;
    return *this;
  }
  // A null pointer appends nothing.
  CString& operator+=(const wchar_t* s) {
    if (s) s_ += s;
    return *this;
  }
  CString& operator+=(wchar_t ch) {
    s_ += ch;
    return *this;
  }
  void Append(const wchar_t* s) { *this += s; }
  void Append(const wchar_t* s, int length);
  void AppendChar(wchar_t ch) { s_ += ch; }

  int Compare(const wchar_t* s) const;
  int CompareNoCase(const wchar_t* s) const;

  CString& MakeLower();
  CString& MakeUpper();
  CString& MakeReverse();

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const wchar_t* set) const;
  CString SpanExcluding(const wchar_t* set) const;
  CString Tokenize(const wchar_t* tokens, int& start) const;

  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* set) const;

  int Replace(wchar_t oldCh, wchar_t newCh);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* s);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(const wchar_t* set);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(const wchar_t* set);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(const wchar_t* set);

  // Checked against the arguments' types (wformat.h); a CString argument passes its text.
  template <typename... A>
  void Format(const wchar_t* fmt, const A&... args) {
    // When checkArgs rejects the format for these argument types, the format text itself is
    // written through "%s", so no argument is read with a wrong type.
    if (!host::format::checkArgs<A...>(fmt)) return FormatUnchecked(L"%s", fmt);
    FormatUnchecked(fmt, host::format::passable(args)...);
  }
  template <typename... A>
  void Format(UINT formatId, const A&... args) {  // the format is a string resource
    // The format comes from a string resource found through the resource chain, then it is checked
    // like a literal format.
    CString fmt;
    fmt.LoadString(formatId);
    Format(fmt.GetString(), args...);
  }
  template <typename... A>
  void AppendFormat(const wchar_t* fmt, const A&... args) {
    // Same check and fallback as Format, but the result is added after the existing text.
    if (!host::format::checkArgs<A...>(fmt)) return AppendFormatUnchecked(L"%s", fmt);
    AppendFormatUnchecked(fmt, host::format::passable(args)...);
  }
  // These take C varargs with no type check, so each argument must already match its conversion.
  void FormatUnchecked(const wchar_t* fmt, ...);
  void AppendFormatUnchecked(const wchar_t* fmt, ...);
  void FormatV(const wchar_t* fmt, va_list args);
  void AppendFormatV(const wchar_t* fmt, va_list args);

  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE instance, UINT id);

  // Direct access: the buffer holds at least minLength characters plus a terminator until
  // ReleaseBuffer, which takes the length given or, with -1, up to the first terminator.
  wchar_t* GetBuffer();
  wchar_t* GetBuffer(int minLength);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
  // Zero or negative lengths reserve nothing; only the capacity changes, never the length.
  void Preallocate(int length) { s_.reserve(length > 0 ? static_cast<std::size_t>(length) : 0); }
  void Truncate(int length);

 private:
  friend struct CStringAccess;  // the host's own access (host/internal/win/cstringaccess.h)
  friend bool operator==(const CString& a, const CString& b) { return a.s_ == b.s_; }
  friend bool operator<(const CString& a, const CString& b) { return a.s_ < b.s_; }
  // Needs the stored text, so the hash agrees with operator==.
  friend struct std::hash<CString>;

  // The only state; all members read or write it.
  std::wstring s_;
};

// Both names are one type and can be mixed freely.
typedef CString CStringW;

// Each mixed operator is written through Compare, with the sign reversed when the CString is on
// the right.
inline bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
inline bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
inline bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
// For example, L"a" < s becomes s.Compare(L"a") > 0.
inline bool operator<(const wchar_t* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return b < a; }
inline bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }
inline bool operator>(const wchar_t* a, const CString& b) { return b.Compare(a) < 0; }
// Derived from operator<, so these agree with its ordinal order.
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator<=(const CString& a, const wchar_t* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const wchar_t* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }
inline bool operator>=(const CString& a, const wchar_t* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const wchar_t* a, const CString& b) { return b.Compare(a) <= 0; }

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

// Prints as UTF-8 (test diagnostics).
std::ostream& operator<<(std::ostream& os, const CString& s);

template <>
struct std::hash<CString> {
  // Hashes the held wstring, so CStrings that compare equal hash equally.
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.s_); }
};
