// User and computer names, settable by tests.
#include <mutex>
#include <optional>
#include <string>

#include "hostcontrols.h"
#include "winbase.h"

namespace {

// An empty optional makes the matching getter fail with ERROR_ACCESS_DENIED.
struct Names {
  std::mutex mutex;
  std::optional<std::wstring> user = L"user";
  std::optional<std::wstring> computer = L"WORKSTATION";
};

Names& names() {
  static Names* n = new Names;
  return *n;
}

// The pointer to member picks the field, which is copied out under the lock so copyName works on a
// snapshot.
std::optional<std::wstring> read(std::optional<std::wstring> Names::*which) {
  Names& n = names();
  std::lock_guard lock(n.mutex);
  return n.*which;
}

// Copies `value` with the length rules of the two calls; `countTerminator` tells whether the
// length reported on success includes the terminator.
BOOL copyName(const std::optional<std::wstring>& value, LPWSTR buffer, LPDWORD length, bool countTerminator,
              DWORD tooSmallError) {
  // Checks run in order: missing length pointer, missing name, then buffer size.
  if (!length) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!value) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // "user" needs 5. On success, GetUserNameW reports 5 and GetComputerNameW reports 4.
  const DWORD needed = static_cast<DWORD>(value->size() + 1);
  // A null or short buffer is left untouched, and both calls report the size including the
  // terminator.
  if (!buffer || *length < needed) {
    *length = needed;
    SetLastError(tooSmallError);
    return FALSE;
  }
  value->copy(buffer, value->size());
  buffer[value->size()] = L'\0';
  *length = countTerminator ? needed : needed - 1;
  return TRUE;
}

}  // namespace

BOOL GetUserNameW(LPWSTR buffer, LPDWORD length) {
  return copyName(read(&Names::user), buffer, length, true, ERROR_INSUFFICIENT_BUFFER);
}

BOOL GetComputerNameW(LPWSTR buffer, LPDWORD length) {
  return copyName(read(&Names::computer), buffer, length, false, ERROR_BUFFER_OVERFLOW);
}

namespace host::win {

void setUserName(std::optional<std::wstring> name) {
  Names& n = names();
  std::lock_guard lock(n.mutex);
  n.user = std::move(name);
}

void setComputerName(std::optional<std::wstring> name) {
  Names& n = names();
  std::lock_guard lock(n.mutex);
  n.computer = std::move(name);
}

}  // namespace host::win
