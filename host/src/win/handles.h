#pragma once
// Kernel objects behind HANDLE values, and the checks that a handle is live and of a kind.
#include <memory>
#include <string>

#include "windef.h"

namespace host::win {

struct KernelObject {
  virtual ~KernelObject() = default;
};

// Registers an object and returns its handle.
HANDLE addHandle(std::unique_ptr<KernelObject> object);
// The live object of a handle if it has type T; null otherwise.
template <typename T>
T* handleAs(HANDLE h);
KernelObject* findHandle(HANDLE h);
// Closes a handle: false when it is not live.
bool removeHandle(HANDLE h);
// Live handles whose object has type T (for audits).
std::size_t countHandles(bool (*isKind)(const KernelObject*));

// The text of a global block read as wchar_t up to its terminator or its end.
std::wstring globalBlockText(HGLOBAL block);

template <typename T>
T* handleAs(HANDLE h) {
  return dynamic_cast<T*>(findHandle(h));
}

}  // namespace host::win
