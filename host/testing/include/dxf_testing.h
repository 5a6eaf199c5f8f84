#pragma once
// Test helpers for the drawing-file layer: where the shared DXF drawings are, and file bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace dxftest {

// The folder of the shared DXF drawings ("" when absent: tests that need it skip).
inline std::string testDataDir() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("VTX_DXF_TESTDATA")) candidates.emplace_back(env);
  if (const char* src = std::getenv("VTX_SOURCE_DIR"))
    candidates.push_back(fs::path(src) / ".." / "shared" / "testdata" / "dxf");
  for (const fs::path& p : candidates) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) return fs::canonical(p, ec).string();
  }
  return {};
}

// The files of the folder whose names start with `prefix`, sorted.
inline std::vector<std::string> testFiles(const std::string& prefix) {
  std::vector<std::string> out;
  const std::string dir = testDataDir();
  if (dir.empty()) return out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && e.path().extension() == ".dxf") out.push_back(e.path().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The value of a handle written as hexadecimal text ("1A", blanks around it allowed); 0 for
// text that is no handle.
inline std::uint64_t handleValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::string t(text);
  char* end = nullptr;
  const std::uint64_t h = std::strtoull(t.c_str(), &end, 16);
  return !t.empty() && end && *end == 0 ? h : 0;
}

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace dxftest

#if __has_include("hostpath.h")
#include "hostpath.h"
namespace dxftest {
// Copies a real file into the host's file sandbox and gives its Windows path there.
inline std::wstring toSandbox(const std::string& realPath, const std::string& folder = "dxftest") {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(hostSandboxRoot()) / "C" / folder;
  fs::create_directories(dir);
  const fs::path name = fs::path(realPath).filename();
  fs::copy_file(realPath, dir / name, fs::copy_options::overwrite_existing);
  const std::string n = name.string();
  return L"C:\\" + std::wstring(folder.begin(), folder.end()) + L"\\" + std::wstring(n.begin(), n.end());
}
// The Windows path of a file in the test folder of the sandbox (the folder is made).
inline std::wstring sandboxPath(const std::string& name, const std::string& folder = "dxftest") {
  std::filesystem::create_directories(std::filesystem::path(hostSandboxRoot()) / "C" / folder);
  const std::string p = "C:\\" + folder + "\\" + name;
  return std::wstring(p.begin(), p.end());
}
// Writes a text file into the sandbox and gives its Windows path.
inline std::wstring sandboxFile(const std::string& name, const std::string& text) {
  const std::wstring path = sandboxPath(name);
  writeBytes(hostRealPath(path), text);
  return path;
}
// The real bytes of a file given by its Windows path in the sandbox.
inline std::string sandboxBytes(const std::wstring& windowsPath) { return readBytes(hostRealPath(windowsPath)); }
}  // namespace dxftest
#endif
