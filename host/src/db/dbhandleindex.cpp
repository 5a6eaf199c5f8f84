#include "dbhandleindex.h"

#include <algorithm>

#include "dbimpl.h"

namespace {
// Filled to three quarters at most: handles are mostly consecutive, runs of them fill their
// blocks without collisions, and the blocks are spread evenly, so probes stay short.
std::size_t capacityFor(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity / 4 * 3 < count) capacity *= 2;
  return capacity;
}
}  // namespace

// Runs of 16 handles share a block of slots (the low bits place a handle in its block), and
// the multiplicative hash spreads the blocks: handles made one after another fill one cache
// line after another instead of a line each.
std::size_t StubsByHandle::slotOf(Adesk::UInt64 handle) const {
  const std::size_t mask = slots_.size() - 1;
  const int blockShift = shift_ + kBlockBits;
  const std::size_t block =
      blockShift >= 64 ? 0 : static_cast<std::size_t>(((handle >> kBlockBits) * 0x9E3779B97F4A7C15ull) >> blockShift);
  return ((block << kBlockBits) | static_cast<std::size_t>(handle & ((1u << kBlockBits) - 1))) & mask;
}

AcDbStub* StubsByHandle::find(Adesk::UInt64 handle) const {
  if (slots_.empty() || handle > highest_) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slotOf(handle);; i = (i + 1) & mask) {
    AcDbStub* stub = slots_[i];
    if (!stub || stub->handle.value() == handle) return stub;
  }
}

void StubsByHandle::insert(AcDbStub* stub) {
  if (capacityFor(count_ + 1) > slots_.size()) rehash(capacityFor(count_ + 1));
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slotOf(stub->handle.value());
  while (slots_[i]) i = (i + 1) & mask;
  slots_[i] = stub;
  ++count_;
  highest_ = std::max(highest_, stub->handle.value());
}

void StubsByHandle::reserve(std::size_t count) {
  if (capacityFor(count) > slots_.size()) rehash(capacityFor(count));
}

void StubsByHandle::rehash(std::size_t capacity) {
  std::vector<AcDbStub*> old(capacity, nullptr);
  old.swap(slots_);
  shift_ = 64;
  for (std::size_t c = capacity; c > 1; c /= 2) --shift_;
  const std::size_t mask = capacity - 1;
  for (AcDbStub* stub : old) {
    if (!stub) continue;
    std::size_t i = slotOf(stub->handle.value());
    while (slots_[i]) i = (i + 1) & mask;
    slots_[i] = stub;
  }
}
