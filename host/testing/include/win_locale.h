#pragma once
// A locale whose decimal separator is a comma, so tests can check that the host's number
// formatting and parsing ignore the program's locale.

#include <string>

namespace host::testing {

// Name of a comma-decimal locale usable with setlocale, or nullptr when this machine cannot
// provide one. Builds it once into a cache folder (and points LOCPATH there) when it is missing.
const char* commaDecimalLocale();
// The locale's name, and building it into a folder for LOCPATH. Processes may build into one
// folder at the same time: each sees either no locale or a complete one. False on failure.
const char* commaDecimalLocaleName();
bool buildCommaDecimalLocale(const std::string& folder);

// Sets the program's locale for a scope and restores "C" afterwards.
class ScopedProgramLocale {
 public:
  explicit ScopedProgramLocale(const char* name);
  ~ScopedProgramLocale();
  ScopedProgramLocale(const ScopedProgramLocale&) = delete;
  ScopedProgramLocale& operator=(const ScopedProgramLocale&) = delete;
  bool active() const { return active_; }

 private:
  bool active_;
};

}  // namespace host::testing
