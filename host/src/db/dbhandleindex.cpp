#include "dbhandleindex.h"

#include <algorithm>

#include "dbimpl.h"

namespace {
// Filled to three quarters at most: handles are mostly consecutive, and the multiplicative
// hash spreads consecutive keys evenly, so probes stay short.
std::size_t capacityFor(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity / 4 * 3 < count) capacity *= 2;
  return capacity;
}
}  // namespace

std::size_t StubsByHandle::slotOf(Adesk::UInt64 handle) const {
  return static_cast<std::size_t>((handle * 0x9E3779B97F4A7C15ull) >> shift_);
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
