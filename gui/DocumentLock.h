#pragma once
// A write lock of the active document for the palettes' own reads and writes, which happen
// outside any command: released on every way out; a refused lock is seen by the caller.
#include "acdocman.h"

class DocumentLock {
 public:
  explicit DocumentLock(AcApDocument* document) : document_(document) {
    if (document_ && acDocManager->lockDocument(document_, AcAp::kWrite, nullptr, nullptr, true) != Acad::eOk)
      document_ = nullptr;
  }
  ~DocumentLock() {
    if (document_) acDocManager->unlockDocument(document_);
  }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

  bool locked() const { return document_ != nullptr; }

 private:
  AcApDocument* document_;
};
