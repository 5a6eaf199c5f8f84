#pragma once
// The stubs of one database by handle.
#include <cstddef>
#include <vector>

#include "adesk.h"

struct AcDbStub;

// An open-addressing table of stub pointers, keyed by the handle each stub holds: a drawing
// of many objects costs one pointer a slot, with no node per object. A stub's handle must not
// change while the stub is listed, and stubs are never taken out (a database keeps its stubs
// until it dies).
class StubsByHandle {
 public:
  // The stub listed under the handle, or nullptr.
  AcDbStub* find(Adesk::UInt64 handle) const;
  bool contains(Adesk::UInt64 handle) const { return find(handle) != nullptr; }
  // Lists a stub under its handle, which no listed stub holds.
  void insert(AcDbStub* stub);
  // Room for `count` stubs in all without growing.
  void reserve(std::size_t count);
  std::size_t size() const { return count_; }

 private:
  static constexpr int kBlockBits = 4;
  std::size_t slotOf(Adesk::UInt64 handle) const;
  void rehash(std::size_t capacity);

  std::vector<AcDbStub*> slots_;  // a power of two long, or empty
  std::size_t count_ = 0;
  // Above every handle listed: new objects take handles above it, so that looking one up
  // (to find it free) costs no probe.
  Adesk::UInt64 highest_ = 0;
  int shift_ = 64;
};
