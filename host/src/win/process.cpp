// Last error, mutexes and global memory blocks.
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "handles.h"
#include "hostcontrols.h"
#include "winbase.h"

namespace {

// Each thread keeps its own last error.
thread_local DWORD lastError = ERROR_SUCCESS;

// Recursive, so the owning thread can wait again. `depth` counts nested acquisitions so releases
// can be matched. `owner` is atomic because other threads read it without holding the mutex.
struct Mutex : host::win::KernelObject {
  std::recursive_timed_mutex mutex;
  std::atomic<std::thread::id> owner;
  int depth = 0;  // changed only by the owning thread while it holds the mutex

  ~Mutex() override {
    // A mutex closed while its own thread holds it is released first.
    if (owner == std::this_thread::get_id())
      while (depth-- > 0) mutex.unlock();
  }
};

// `locks` counts GlobalLock calls not yet matched by GlobalUnlock.
struct GlobalBlock : host::win::KernelObject {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR) {
  auto m = std::make_unique<Mutex>();
  if (initialOwner) {
    m->mutex.lock();
    m->owner = std::this_thread::get_id();
    m->depth = 1;
  }
  // The name argument is ignored, so creation always reports success.
  SetLastError(ERROR_SUCCESS);
  return host::win::addHandle(std::move(m));
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  Mutex* m = host::win::handleAs<Mutex>(handle);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  bool got;
  if (milliseconds == INFINITE) {
    m->mutex.lock();
    got = true;
  } else {
    // A timeout of 0 tries once and returns at once.
    got = m->mutex.try_lock_for(std::chrono::milliseconds(milliseconds));
  }
  // A timeout leaves `owner` and `depth` untouched; only the thread that acquired the lock changes
  // them.
  if (!got) return WAIT_TIMEOUT;
  m->owner = std::this_thread::get_id();
  ++m->depth;
  return WAIT_OBJECT_0;
}

BOOL ReleaseMutex(HANDLE handle) {
  Mutex* m = host::win::handleAs<Mutex>(handle);
  if (!m) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (m->depth == 0 || m->owner != std::this_thread::get_id()) {
    SetLastError(ERROR_NOT_OWNER);
    return FALSE;
  }
  // `owner` is cleared before unlocking, so the next thread to acquire the mutex records its own
  // id.
  if (--m->depth == 0) m->owner = std::thread::id{};
  m->mutex.unlock();
  return TRUE;
}

// Only mutex handles close here; a global block's handle fails with ERROR_INVALID_HANDLE and stays
// live.
BOOL CloseHandle(HANDLE handle) {
  // Global blocks are released with GlobalFree, not here.
  if (!host::win::handleAs<Mutex>(handle) || !host::win::removeHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  auto block = std::make_unique<GlobalBlock>();
  // The flags are ignored and every block starts zero-filled.
  block->bytes.assign(bytes, 0);
  return host::win::addHandle(std::move(block));
}

LPVOID GlobalLock(HGLOBAL handle) {
  GlobalBlock* b = host::win::handleAs<GlobalBlock>(handle);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++b->locks;
  // A block of size 0 still gives a distinct address.
  return b->bytes.empty() ? static_cast<void*>(b) : b->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle) {
  GlobalBlock* b = host::win::handleAs<GlobalBlock>(handle);
  if (!b || b->locks == 0) {
    SetLastError(b ? ERROR_NOT_LOCKED : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  // TRUE while locks remain. The last unlock returns FALSE with ERROR_SUCCESS, which tells it
  // apart from a failure: after two locks, the first unlock gives TRUE and the second gives FALSE.
  return --b->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
  if (!host::win::handleAs<GlobalBlock>(handle) || !host::win::removeHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    // Failure returns the handle itself, while success returns null.
    return handle;
  }
  return nullptr;
}

SIZE_T GlobalSize(HGLOBAL handle) {
  GlobalBlock* b = host::win::handleAs<GlobalBlock>(handle);
  // An unknown handle gives 0, the same as an empty block.
  return b ? b->bytes.size() : 0;
}

namespace host::win {

std::size_t liveGlobalBlocks() {
  return countHandles([](const KernelObject* o) { return dynamic_cast<const GlobalBlock*>(o) != nullptr; });
}

std::wstring globalBlockText(HGLOBAL handle) {
  GlobalBlock* b = handleAs<GlobalBlock>(handle);
  if (!b) return {};
  // Only whole wchar_t units are read and leftover bytes are ignored. With a 4-byte wchar_t, a
  // 7-byte block yields one unit.
  const std::size_t units = b->bytes.size() / sizeof(wchar_t);
  std::wstring text(units, L'\0');
  std::memcpy(text.data(), b->bytes.data(), units * sizeof(wchar_t));
  const auto end = text.find(L'\0');
  if (end != std::wstring::npos) text.resize(end);
  return text;
}

}  // namespace host::win
