#include "win_locale.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace host::testing {

namespace {
constexpr const char* kName = "de_DE.UTF-8";

bool usable() {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  const bool ok = std::setlocale(LC_NUMERIC, kName) != nullptr;
  std::setlocale(LC_NUMERIC, saved.c_str());
  return ok;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string cacheFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/vtx-test-locales";
}
}  // namespace

const char* commaDecimalLocaleName() { return kName; }

bool buildCommaDecimalLocale(const std::string& folder) {
  const std::string target = folder + "/" + kName;
  if (exists(target)) return true;
  ::mkdir(folder.c_str(), 0755);  // another process may have made it already
  std::string staging = folder + "/building-XXXXXX";
  if (::mkdtemp(staging.data()) == nullptr) return false;
  const std::string built = staging + "/" + kName;
  const std::string make = "localedef -i de_DE -f UTF-8 '" + built + "' >/dev/null 2>&1";
  bool ok = std::system(make.c_str()) == 0;
  // Renaming the finished folder into place is atomic: a parallel process sees no locale or a
  // whole one. When another process was first, its locale is as good as ours.
  if (ok && std::rename(built.c_str(), target.c_str()) != 0) ok = exists(target);
  const std::string cleanup = "rm -rf '" + staging + "'";
  if (std::system(cleanup.c_str()) != 0) ok = ok && exists(target);
  return ok;
}

const char* commaDecimalLocale() {
  static const bool available = [] {
    // scripts/setup installs the locale; a machine without it gets one built for the tests.
    if (usable()) return true;
    const std::string folder = cacheFolder();
    if (!buildCommaDecimalLocale(folder)) return false;
    ::setenv("LOCPATH", folder.c_str(), 1);
    return usable();
  }();
  return available ? kName : nullptr;
}

ScopedProgramLocale::ScopedProgramLocale(const char* name) : active_(name && std::setlocale(LC_ALL, name) != nullptr) {}

ScopedProgramLocale::~ScopedProgramLocale() { std::setlocale(LC_ALL, "C"); }

}  // namespace host::testing
