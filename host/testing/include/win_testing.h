#pragma once
// Test fixtures of the host's Win32 layer: a private sandbox, a private profile file and the
// layer's knobs (see hostcontrols.h, hostpath.h, hostprofile.h) reset around a test.
#include <string>
#include <string_view>

#include "hostcontrols.h"

namespace host::testing {

// A fresh sandbox folder for the scope's lifetime, current directory "C:\"; removed afterwards
// and the previous sandbox root restored.
class ScopedSandbox {
 public:
  ScopedSandbox();
  ~ScopedSandbox();
  ScopedSandbox(const ScopedSandbox&) = delete;
  ScopedSandbox& operator=(const ScopedSandbox&) = delete;

  const std::string& root() const { return root_; }
  // Files and folders by Windows path (parents are created); bytes are written as given.
  void writeFile(std::wstring_view windowsPath, std::string_view bytes) const;
  std::string readFile(std::wstring_view windowsPath) const;  // empty when missing
  void makeFolder(std::wstring_view windowsPath) const;
  bool exists(std::wstring_view windowsPath) const;

 private:
  std::string root_;
  std::string previousRoot_;
  std::wstring previousCurrent_;
};

// A private, empty profile file for the scope's lifetime.
class ScopedProfile {
 public:
  ScopedProfile();
  ~ScopedProfile();
  ScopedProfile(const ScopedProfile&) = delete;
  ScopedProfile& operator=(const ScopedProfile&) = delete;
  const std::string& file() const { return file_; }

 private:
  std::string folder_;
  std::string file_;
  std::string previousFile_;
};

// Resets the layer's knobs on entry and on exit (faults, clock, names, message boxes,
// clipboard, keys, cursor, resource handle).
class ScopedWinControls {
 public:
  ScopedWinControls();
  ~ScopedWinControls();
  ScopedWinControls(const ScopedWinControls&) = delete;
  ScopedWinControls& operator=(const ScopedWinControls&) = delete;
};

}  // namespace host::testing
