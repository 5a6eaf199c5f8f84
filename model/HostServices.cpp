/*
 * Reads and changes host state through the ADS system-variable, environment and command calls,
 * with small Windows path helpers. addFolderToSupportPath resolves the file's full path and takes
 * the folder before its last backslash. It appends that folder to the ACAD environment value only
 * when no existing entry already names it. isCommandActive copies the CMDNAMES string before
 * releasing it.
 */
#include "model/HostServices.h"

#include <cstdio>
#include <string>
#include <vector>

#include "acedads.h"
#include "dbads.h"
#include "model/TextUtil.h"
#include "windows.h"

namespace {

// The longest environment value Windows keeps.
constexpr size_t kEnvironmentCapacity = 32768;

std::wstring withoutTrailingSeparators(std::wstring folder) {
  trimValue(folder);
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  return folder;
}

// Whether one of the ';'-separated entries names the folder. Windows paths ignore case, and
// a folder is not present just because a longer one begins with its name.
bool supportPathHas(const std::wstring& supportPath, const std::wstring& folder) {
  std::vector<std::wstring> entries;
  tokenize(entries, supportPath, L";");
  // Both sides are normalised the same way, so "c:\data\" in the path matches the folder
  // "C:\Data", while "C:\Data2" does not.
  const std::wstring wanted = toLowerCopy(withoutTrailingSeparators(folder));
  for (const std::wstring& entry : entries)
    if (toLowerCopy(withoutTrailingSeparators(entry)) == wanted) return true;
  return false;
}

bool fullPathOf(const std::wstring& path, std::wstring& full) {
  std::vector<wchar_t> buffer(MAX_PATH);
  DWORD length =
      GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  // When MAX_PATH is too small, the call returns the size it needs including the terminator, so
  // the buffer grows to that size and the call is repeated.
  if (length >= buffer.size()) {
    buffer.resize(length);
    length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  }
  // A result of 0 means the call failed; a length not below the buffer size means the path still
  // did not fit.
  if (length == 0 || length >= buffer.size()) return false;
  full.assign(buffer.data(), length);
  return true;
}

}  // namespace

bool isCommandActive(const std::wstring& lowerCommandName) {
  resbuf rb{};
  if (acedGetVar(L"CMDNAMES", &rb) != RTNORM || rb.restype != RTSTR) return false;
  const std::wstring names = rb.resval.rstring != nullptr ? toLowerCopy(rb.resval.rstring) : L"";
  // The host-allocated string is released once its lowered copy is held in names.
  acutDelString(rb.resval.rstring);
  return names.find(lowerCommandName) != std::wstring::npos;
}

void ensureSortentsAll() {
  resbuf rb{};
  if (acedGetVar(L"SORTENTS", &rb) != RTNORM) return;
  // SORTENTS may arrive as a long or a short, so the union member matching restype is read.
  const int value = rb.restype == RTLONG ? rb.resval.rlong : rb.resval.rint;
  if ((value & 127) == 127) return;
  rb.restype = RTSHORT;
  // The OR keeps any higher bits: 1 becomes 127 and 128 becomes 255.
  rb.resval.rint = static_cast<short>(value | 127);
  acedSetVar(L"SORTENTS", &rb);
}

bool addFolderToSupportPath(const std::wstring& filePath) {
  if (!fileExists(filePath)) return false;
  std::vector<ACHAR> value(kEnvironmentCapacity, L'\0');
  if (acedGetEnv(L"ACAD", value.data(), value.size()) != RTNORM) return false;
  std::wstring supportPath(value.data());

  std::wstring full;
  if (!fullPathOf(filePath, full)) return false;
  const size_t separator = full.rfind(L'\\');
  if (separator == std::wstring::npos) return false;
  const std::wstring folder = full.substr(0, separator);

  // A folder already on the path counts as success, and the environment is not written.
  if (supportPathHas(supportPath, folder)) return true;
  // Adds a separator before the new folder when needed: "C:\A" with the folder "C:\Data" becomes
  // "C:\A;C:\Data;".
  if (!supportPath.empty() && supportPath.back() != L';') supportPath += L';';
  supportPath += folder + L';';
  return acedSetEnv(L"ACAD", supportPath.c_str()) == RTNORM;
}

bool fileExists(const std::wstring& path) {
  FILE* file = _wfopen(path.c_str(), L"r,ccs=UTF-8");
  if (file == nullptr) return false;
  fclose(file);
  return true;
}

int rotateInteractive(const ads_name entity, const ads_point basePoint) {
  // The backslash is the host's pause: the user gives the angle.
  return acedCommand(RTSTR, L"_.rotate", RTENAME, entity, RTSTR, L"", RT3DPOINT, basePoint, RTSTR,
                     L"\\", RTNONE);
}

int rotateInteractiveById(AcDbObjectId id, const ads_point basePoint) {
  ads_name entity;
  const Acad::ErrorStatus status = acdbGetAdsName(entity, id);
  // When the entity name cannot be obtained, the ErrorStatus number is returned in place of an
  // acedCommand result.
  if (status != Acad::eOk) return status;
  return rotateInteractive(entity, basePoint);
}

bool acceptAnyEntity(AcDbEntity* /*entity*/) { return true; }
