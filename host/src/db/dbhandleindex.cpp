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

// Pages anyone may have: the first 4 Mi handles cost at most 64 KiB of page list.
constexpr std::size_t kFreePages = 8192;
}  // namespace

bool StubsByHandle::mayPage(Adesk::UInt64 handle) const {
  const Adesk::UInt64 page = handle >> kPageBits;
  const std::size_t listed = size() + 1;
  // The page list grows with the stubs listed (one entry for every stub at most), and the
  // pages made beyond the first 64 hold at least one stub in four of their slots.
  return page < kFreePages + listed && (pagesMade_ + 1) * kPageSize <= 4 * listed + 64 * kPageSize;
}

AcDbStub* StubsByHandle::find(Adesk::UInt64 handle) const {
  const Adesk::UInt64 page = handle >> kPageBits;
  if (page < pages_.size() && pages_[page]) {
    if (AcDbStub* stub = pages_[page][handle & (kPageSize - 1)]) return stub;
  }
  return scattered_.find(handle);
}

void StubsByHandle::insert(AcDbStub* stub) {
  const Adesk::UInt64 handle = stub->handle.value();
  const Adesk::UInt64 page = handle >> kPageBits;
  const bool paged = page < pages_.size() && pages_[page];
  if (!paged && !mayPage(handle)) {
    scattered_.insert(stub);
    return;
  }
  if (!paged) {
    if (page >= pages_.size()) pages_.resize(static_cast<std::size_t>(page) + 1);
    pages_[page] = std::make_unique<AcDbStub*[]>(kPageSize);  // all null
    ++pagesMade_;
  }
  pages_[page][handle & (kPageSize - 1)] = stub;
  ++pagedCount_;
}

void StubsByHandle::reserve(std::size_t count) { pages_.reserve((count >> kPageBits) + 1); }

// Runs of 16 handles share a block of slots (the low bits place a handle in its block), and
// the multiplicative hash spreads the blocks: handles made one after another fill one cache
// line after another instead of a line each.
std::size_t StubsByHandle::Scattered::slotOf(Adesk::UInt64 handle) const {
  const std::size_t mask = slots_.size() - 1;
  const int blockShift = shift_ + kBlockBits;
  const std::size_t block =
      blockShift >= 64 ? 0 : static_cast<std::size_t>(((handle >> kBlockBits) * 0x9E3779B97F4A7C15ull) >> blockShift);
  return ((block << kBlockBits) | static_cast<std::size_t>(handle & ((1u << kBlockBits) - 1))) & mask;
}

AcDbStub* StubsByHandle::Scattered::find(Adesk::UInt64 handle) const {
  if (slots_.empty() || handle > highest_) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slotOf(handle);; i = (i + 1) & mask) {
    AcDbStub* stub = slots_[i];
    if (!stub || stub->handle.value() == handle) return stub;
  }
}

void StubsByHandle::Scattered::insert(AcDbStub* stub) {
  if (capacityFor(count_ + 1) > slots_.size()) rehash(capacityFor(count_ + 1));
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = slotOf(stub->handle.value());
  while (slots_[i]) i = (i + 1) & mask;
  slots_[i] = stub;
  ++count_;
  highest_ = std::max(highest_, stub->handle.value());
}

void StubsByHandle::Scattered::rehash(std::size_t capacity) {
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
