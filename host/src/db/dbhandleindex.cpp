#include "dbhandleindex.h"

#include <algorithm>

#include "dbimpl.h"

namespace {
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

// Handles made one after another fill one cache line after another.
std::size_t StubsByHandle::Scattered::Traits::home(std::uint64_t handle, int bits) {
  return vtx::blockedHome(handle, bits);
}

std::uint64_t StubsByHandle::Scattered::Traits::hashOf(AcDbStub* stub) { return stub->handle.value(); }

AcDbStub* StubsByHandle::Scattered::find(Adesk::UInt64 handle) const {
  if (handle > highest_) return nullptr;
  AcDbStub* const* slot = slots_.find(handle, [handle](AcDbStub* stub) { return stub->handle.value() == handle; });
  return slot ? *slot : nullptr;
}

void StubsByHandle::Scattered::insert(AcDbStub* stub) {
  slots_.add(stub);
  highest_ = std::max(highest_, stub->handle.value());
}
