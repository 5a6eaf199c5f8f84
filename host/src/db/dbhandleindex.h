#pragma once
// The stubs of one database by handle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "adesk.h"
#include "common/FlatIndex.h"

struct AcDbStub;

// Stub pointers keyed by the handle each stub holds. Handles are mostly small and dense (a
// database hands them out one after another, a file numbers its objects so), so most stubs
// sit in pages of consecutive handles, found by two indexed loads and filled without
// rehashing; handles far from the others go to an open-addressing table, so that a few huge
// handles cost no pages. A stub's handle must not change while the stub is listed, and stubs
// are never taken out (a database keeps its stubs until it dies).
class StubsByHandle {
 public:
  // The stub listed under the handle, or nullptr.
  AcDbStub* find(Adesk::UInt64 handle) const;
  bool contains(Adesk::UInt64 handle) const { return find(handle) != nullptr; }
  // Lists a stub under its handle, which no listed stub holds.
  void insert(AcDbStub* stub);
  // Room in the list of pages for `count` handles from 0 on.
  void reserve(std::size_t count);
  std::size_t size() const { return pagedCount_ + scattered_.size(); }

 private:
  static constexpr int kPageBits = 9;  // 512 handles a page: 4 KiB
  static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
  using Page = std::unique_ptr<AcDbStub*[]>;
  // Whether a page for the handle may be made: pages stay at least a quarter full on the
  // whole, beyond a small start.
  bool mayPage(Adesk::UInt64 handle) const;

  // The handles no page holds.
  class Scattered {
   public:
    AcDbStub* find(Adesk::UInt64 handle) const;
    void insert(AcDbStub* stub);
    std::size_t size() const { return slots_.size(); }

   private:
    struct Traits {
      static bool isFree(AcDbStub* stub) { return stub == nullptr; }
      static std::uint64_t hashOf(AcDbStub* stub);
      static std::size_t home(std::uint64_t handle, int bits);
      // Three quarters full at most: handles are mostly consecutive, runs of them fill their
      // blocks without collisions, and the blocks are spread evenly, so probes stay short.
      static constexpr std::size_t kMaxQuarters = 3;
    };

    vtx::FlatIndex<AcDbStub*, Traits> slots_;
    // Above every handle listed: looking up a new object's handle (to find it free) costs
    // no probe.
    Adesk::UInt64 highest_ = 0;
  };

  std::vector<Page> pages_;  // page i holds handles i * kPageSize ...; null where none is
  std::size_t pagesMade_ = 0;
  std::size_t pagedCount_ = 0;
  Scattered scattered_;
};
