#pragma once
// A text of one pointer, for the text values a description keeps by the thousand: copies share
// one immutable text, and the unset value "*", which most properties hold, takes no memory.
// It reads as the std::wstring it holds.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

class SharedText {
 public:
  SharedText() = default;
  SharedText(const std::wstring& text) { set(text); }  // NOLINT: reads as a text
  SharedText(const wchar_t* text) { set(text); }       // NOLINT: reads as a text
  SharedText(const SharedText& other) : held_(other.held_) {
    if (held_ != nullptr) ++held_->refs;
  }
  SharedText(SharedText&& other) noexcept : held_(other.held_) { other.held_ = nullptr; }
  SharedText& operator=(const SharedText& other) {
    SharedText copy(other);
    swap(copy);
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    swap(other);
    return *this;
  }
  SharedText& operator=(const std::wstring& text) { return *this = SharedText(text); }
  SharedText& operator=(const wchar_t* text) { return *this = SharedText(text); }
  ~SharedText() { release(); }

  const std::wstring& str() const { return held_ != nullptr ? held_->text : unset(); }
  operator const std::wstring&() const { return str(); }  // NOLINT: reads as a text
  const wchar_t* c_str() const { return str().c_str(); }
  bool empty() const { return str().empty(); }
  std::size_t size() const { return str().size(); }

  friend bool operator==(const SharedText& a, const SharedText& b) { return a.str() == b.str(); }
  friend bool operator==(const SharedText& a, const std::wstring& b) { return a.str() == b; }
  friend bool operator==(const SharedText& a, const wchar_t* b) { return a.str() == b; }
  friend bool operator<(const SharedText& a, const SharedText& b) { return a.str() < b.str(); }
  friend std::wstring operator+(const SharedText& a, const std::wstring& b) { return a.str() + b; }
  friend std::wstring operator+(const std::wstring& a, const SharedText& b) { return a + b.str(); }
  friend std::wstring operator+(const SharedText& a, const wchar_t* b) { return a.str() + b; }
  friend std::wstring operator+(const wchar_t* a, const SharedText& b) { return a + b.str(); }
  // Written to a byte stream (a diagnostic) in UTF-8.
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

 private:
  struct Held {
    std::size_t refs;
    std::wstring text;
  };
  // The text that takes no memory: the unset property value.
  static const std::wstring& unset() {
    static const std::wstring star = L"*";
    return star;
  }
  void set(const std::wstring& text) {
    if (text != unset()) held_ = new Held{1, text};
  }
  void release() {
    if (held_ != nullptr && --held_->refs == 0) delete held_;
    held_ = nullptr;
  }
  void swap(SharedText& other) noexcept {
    Held* held = held_;
    held_ = other.held_;
    other.held_ = held;
  }

  Held* held_ = nullptr;
};

inline std::ostream& operator<<(std::ostream& out, const SharedText& text) {
  for (const wchar_t c : text.str()) {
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
  return out;
}
