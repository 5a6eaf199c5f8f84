#pragma once
// Runs number formatting and parsing in the "C" locale for the current thread, whatever the
// program's global locale is, and restores the thread's previous choice afterwards.
#include <locale.h>
#include <clocale>

namespace host::win {

locale_t cLocale();

class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(cLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace host::win
