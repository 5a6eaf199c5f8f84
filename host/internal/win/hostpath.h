#pragma once
// The host's Windows path model (its own API, used by the other host layers, the shell and tests).
//
// Module paths are Windows paths: "X:\dir\f", "\\server\share\f", "\rooted" (on the current
// drive), "X:rel" or relative (to the current directory); '/' is accepted as a separator.
// They live in a sandbox: a real folder holding one folder per drive ("C", "D", ...) and "UNC"
// for shares ("UNC/server/share/..."). Every component is matched without regard to case
// against the real folders, so a path the module lower-cased still finds its file.
#include <string>
#include <string_view>

// The sandbox's real folder. Unless set, $VTX_SANDBOX_ROOT, or else a private temporary
// folder made on first use and removed at exit.
std::string hostSandboxRoot();
void hostSetSandboxRoot(const std::string& realFolder);

// The current directory, a full Windows path; "C:\" at start.
std::wstring hostCurrentDirectory();
void hostSetCurrentDirectory(std::wstring_view windowsPath);

// The full, normalised Windows form of a path ('\' separators, "." and ".." applied, a trailing
// separator kept); empty for an empty path.
std::wstring hostFullPath(std::wstring_view windowsPath);

// The real path (UTF-8) of a Windows path in the sandbox. Existing components are found
// without regard to case; the first missing one and all after it are kept as written.
std::string hostRealPath(std::wstring_view windowsPath);

// The Windows path of a real path inside the sandbox; empty when it lies outside.
std::wstring hostWindowsPath(const std::string& realPath);
