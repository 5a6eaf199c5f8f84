#pragma once
// A text of one pointer, for the text values a description keeps by the thousand: copies share
// one immutable text, and one text given by the type, the one most values hold, takes no
// memory. It reads as the std::wstring it holds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "model/SharedValue.h"

// The texts that take no memory: the unset property value, and the empty text.
inline constexpr wchar_t kUnsetStarText[] = L"*";
inline constexpr wchar_t kEmptyText[] = L"";

// Written to a byte stream (a diagnostic) in UTF-8.
inline void writeUtf8(std::ostream& out, const std::wstring& text) {
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code < 0x80) {
      out << static_cast<char>(code);
    } else if (code < 0x800) {
      out << static_cast<char>(0xC0 | (code >> 6)) << static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out << static_cast<char>(0xE0 | (code >> 12))
          << static_cast<char>(0x80 | ((code >> 6) & 0x3F))
          << static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out << static_cast<char>(0xF0 | (code >> 18))
          << static_cast<char>(0x80 | ((code >> 12) & 0x3F))
          << static_cast<char>(0x80 | ((code >> 6) & 0x3F))
          << static_cast<char>(0x80 | (code & 0x3F));
    }
  }
}

template <const wchar_t* Unheld>
class BasicSharedText {
 public:
  BasicSharedText() = default;
  BasicSharedText(const std::wstring& text) { set(text); }  // NOLINT: reads as a text
  // A text made for the value is taken, not copied.
  BasicSharedText(std::wstring&& text) { set(std::move(text)); }  // NOLINT: reads as a text
  BasicSharedText(const wchar_t* text) { set(text); }             // NOLINT: reads as a text
  BasicSharedText& operator=(const std::wstring& text) { return *this = BasicSharedText(text); }
  BasicSharedText& operator=(std::wstring&& text) {
    return *this = BasicSharedText(std::move(text));
  }
  BasicSharedText& operator=(const wchar_t* text) { return *this = BasicSharedText(text); }

  const std::wstring& str() const {
    const std::wstring* text = held_.get();
    return text != nullptr ? *text : unheld();
  }
  operator const std::wstring&() const { return str(); }  // NOLINT: reads as a text
  const wchar_t* c_str() const { return str().c_str(); }
  bool empty() const { return str().empty(); }
  std::size_t size() const { return str().size(); }

  friend bool operator==(const BasicSharedText& a, const BasicSharedText& b) {
    return a.str() == b.str();
  }
  friend bool operator==(const BasicSharedText& a, const std::wstring& b) { return a.str() == b; }
  friend bool operator==(const BasicSharedText& a, const wchar_t* b) { return a.str() == b; }
  friend bool operator<(const BasicSharedText& a, const BasicSharedText& b) {
    return a.str() < b.str();
  }
  // Ordered against a plain text without making a shared one of it (a map keyed by shared
  // texts is searched with plain ones).
  friend bool operator<(const BasicSharedText& a, const std::wstring& b) { return a.str() < b; }
  friend bool operator<(const std::wstring& a, const BasicSharedText& b) { return a < b.str(); }
  friend bool operator<(const BasicSharedText& a, const wchar_t* b) {
    return a.str().compare(b) < 0;
  }
  friend bool operator<(const wchar_t* a, const BasicSharedText& b) {
    return b.str().compare(a) > 0;
  }
  friend std::wstring operator+(const BasicSharedText& a, const std::wstring& b) {
    return a.str() + b;
  }
  friend std::wstring operator+(const std::wstring& a, const BasicSharedText& b) {
    return a + b.str();
  }
  friend std::wstring operator+(const BasicSharedText& a, const wchar_t* b) { return a.str() + b; }
  friend std::wstring operator+(const wchar_t* a, const BasicSharedText& b) { return a + b.str(); }
  // Holds the same text as the other, the same held text or none at all.
  bool sharesWith(const BasicSharedText& other) const { return held_.sharesWith(other.held_); }
  // Written to a byte stream (a diagnostic) in UTF-8.
  friend std::ostream& operator<<(std::ostream& out, const BasicSharedText& text) {
    writeUtf8(out, text.str());
    return out;
  }

 private:
  static const std::wstring& unheld() {
    static const std::wstring text = Unheld;
    return text;
  }
  void set(std::wstring text) {
    if (text != unheld()) held_ = SharedValue<std::wstring>(std::move(text));
  }

  SharedValue<std::wstring> held_;
};

// Property values: most are unset.
using SharedText = BasicSharedText<kUnsetStarText>;
// Names, labels and defaults of Object Data fields: copies of a few texts, some empty.
using FieldText = BasicSharedText<kEmptyText>;

// Hashes a text as std::wstring hashes the text it holds, so that a set of shared texts is
// searched with a plain text.
template <const wchar_t* Unheld>
struct std::hash<BasicSharedText<Unheld>> {
  using is_transparent = void;
  std::size_t operator()(const std::wstring& text) const noexcept {
    return std::hash<std::wstring>()(text);
  }
  std::size_t operator()(const BasicSharedText<Unheld>& text) const noexcept {
    return (*this)(text.str());
  }
};
