/*
 * Scoped helpers for tests. ScopedSandbox creates a temporary folder, makes it the host's sandbox
 * root with a folder for drive C, and sets the current directory to C:\. When it ends, it restores
 * the previous root and directory and deletes the folder. Its file helpers map Windows paths to
 * real ones through hostRealPath. ScopedProfile points the host's profile file at profile.ini in a
 * fresh temporary folder. ScopedWinControls resets controls and clears the resource handle at both
 * ends.
 */
#include "win_testing.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "afxresource.h"
#include "hostpath.h"
#include "hostprofile.h"

namespace host::testing {

namespace fs = std::filesystem;

namespace {
std::string makeTempFolder(const char* stem) {
  const char* tmp = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp; mkdtemp replaces the XXXXXX in place with a
  // unique suffix.
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot create a temporary folder");
  return templ;
}
}  // namespace

ScopedSandbox::ScopedSandbox()
    : root_(makeTempFolder("vtx-test-sandbox")),
      previousRoot_(hostSandboxRoot()),
      previousCurrent_(hostCurrentDirectory()) {
  // Gives C:\, the current directory set below, a real folder.
  fs::create_directory(root_ + "/C");  // drive C always exists
  hostSetSandboxRoot(root_);
  hostSetCurrentDirectory(L"C:\\");
}

ScopedSandbox::~ScopedSandbox() {
  hostSetSandboxRoot(previousRoot_);
  hostSetCurrentDirectory(previousCurrent_);
  std::error_code ec;
  // Owner permissions are added first, so that entries a test made read-only can still be removed;
  // errors are ignored through ec.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

void ScopedSandbox::writeFile(std::wstring_view windowsPath, std::string_view bytes) const {
  const fs::path real = hostRealPath(windowsPath);
  // Missing parent folders are created, and an existing file is replaced.
  fs::create_directories(real.parent_path());
  std::ofstream out(real, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScopedSandbox::readFile(std::wstring_view windowsPath) const {
  std::ifstream in(hostRealPath(windowsPath), std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ScopedSandbox::makeFolder(std::wstring_view windowsPath) const {
  fs::create_directories(hostRealPath(windowsPath));
}

bool ScopedSandbox::exists(std::wstring_view windowsPath) const {
  std::error_code ec;
  // An error while checking counts as not existing.
  return fs::exists(hostRealPath(windowsPath), ec);
}

ScopedProfile::ScopedProfile()
    : folder_(makeTempFolder("vtx-test-profile")), file_(folder_ + "/profile.ini"), previousFile_(hostProfileFile()) {
  hostSetProfileFile(file_);
}

ScopedProfile::~ScopedProfile() {
  hostSetProfileFile(previousFile_);
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

ScopedWinControls::ScopedWinControls() {
  win::resetControls();
  AfxSetResourceHandle(nullptr);
}

ScopedWinControls::~ScopedWinControls() {
  win::resetControls();
  AfxSetResourceHandle(nullptr);
}

}  // namespace host::testing
