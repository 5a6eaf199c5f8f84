#pragma once
// A lock of a document for one scope: released on every way out. A refused lock is seen by the
// caller and never released; no document, no lock.
#include "acdocman.h"

class DocumentLock {
 public:
  // prompt: whether the host may ask the user when the lock cannot be had at once.
  explicit DocumentLock(AcApDocument* document, AcAp::DocLockMode mode = AcAp::kWrite,
                        bool prompt = true)
      : document_(document) {
    if (document_ &&
        acDocManager->lockDocument(document_, mode, nullptr, nullptr, prompt) != Acad::eOk)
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
