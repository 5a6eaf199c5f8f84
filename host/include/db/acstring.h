#pragma once
// The host's wide string as filers and symbol-table records hand it over.
#include <string>

#include "adesk.h"

class AcString {
 public:
  AcString() = default;
  AcString(const ACHAR* text) : text_(text ? text : L"") {}  // NOLINT: implicit as on the host
  AcString(const std::wstring& text) : text_(text) {}        // NOLINT

  const ACHAR* kACharPtr() const { return text_.c_str(); }
  const ACHAR* constPtr() const { return text_.c_str(); }
  operator const ACHAR*() const { return text_.c_str(); }  // NOLINT
  int length() const { return static_cast<int>(text_.size()); }
  bool isEmpty() const { return text_.empty(); }
  AcString& assign(const ACHAR* text) {
    text_ = text ? text : L"";
    return *this;
  }
  AcString& operator=(const ACHAR* text) { return assign(text); }
  bool operator==(const AcString& other) const { return text_ == other.text_; }
  bool operator==(const ACHAR* other) const { return text_ == (other ? other : L""); }

 private:
  friend struct AcStringAccess;  // the host's own access (host/internal/db/entaccess.h)
  std::wstring text_;
};
