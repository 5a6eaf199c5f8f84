#include "win_locale.h"

#include <sys/stat.h>

#include <clocale>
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

std::string cacheFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/vtx-test-locales";
}
}  // namespace

const char* commaDecimalLocale() {
  static const bool available = [] {
    if (usable()) return true;
    const std::string folder = cacheFolder();
    struct stat st {};
    if (stat((folder + "/" + kName).c_str(), &st) != 0) {
      ::mkdir(folder.c_str(), 0755);
      const std::string cmd = "localedef -i de_DE -f UTF-8 '" + folder + "/" + kName + "' >/dev/null 2>&1";
      if (std::system(cmd.c_str()) != 0) return false;
    }
    ::setenv("LOCPATH", folder.c_str(), 1);
    return usable();
  }();
  return available ? kName : nullptr;
}

ScopedProgramLocale::ScopedProgramLocale(const char* name)
    : active_(name && std::setlocale(LC_ALL, name) != nullptr) {}

ScopedProgramLocale::~ScopedProgramLocale() { std::setlocale(LC_ALL, "C"); }

}  // namespace host::testing
