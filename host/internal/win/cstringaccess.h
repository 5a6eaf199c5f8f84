#pragma once
// The host's own access to a CString's text as a std::wstring, which the framework's interface
// does not offer (the module reaches the text through GetString and GetLength).
#include <string>

#include "atlstr.h"

struct CStringAccess {
  static const std::wstring& str(const CString& s) { return s.s_; }
};

inline const std::wstring& cstringText(const CString& s) { return CStringAccess::str(s); }
