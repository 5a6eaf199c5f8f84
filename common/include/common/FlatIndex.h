#pragma once
// Open addressing over one flat array: the hash tables of the host and of the module.
//
// A table is a power-of-two array of slots probed linearly from a home slot, kept at most a
// given number of quarters full and doubled beyond that. Taking a slot out moves the slots
// after it in its run back, so that no mark of it is left and a run only ever ends at a free
// slot. What a slot holds (a key with its value, a pointer, a position in the caller's array
// with part of its hash) and where a hash starts its run are the caller's: the table is told
// them by a traits class,
//
//   struct Traits {
//     static bool isFree(const Slot&);           // a default-made Slot is free
//     static std::uint64_t hashOf(const Slot&);  // the hash the slot was entered under
//     static std::size_t home(std::uint64_t hash, int bits);  // run start (masked to 2^bits)
//     static constexpr std::size_t kMaxQuarters = 2;          // at most 2/4 of the slots taken
//   };
//
// and every look-up says what it looks for by a test of the slots of the hash's run.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vtx {

// Fibonacci hashing: spreads string hashes as well as values that come one after another
// (object ids, handles) over the table.
inline std::size_t spreadHome(std::uint64_t hash, int bits) {
  return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - bits));
}

// For keys that come in runs (handles made one after another): runs of 16 keys share a block
// of slots, the low bits placing a key in its block, and spreadHome spreads the blocks, so
// that keys made one after another fill one cache line after another instead of a line each.
inline std::size_t blockedHome(std::uint64_t key, int bits) {
  constexpr int kBlockBits = 4;
  const std::size_t block =
      bits <= kBlockBits ? 0 : spreadHome(key >> kBlockBits, bits - kBlockBits);
  return (block << kBlockBits) | static_cast<std::size_t>(key & ((1u << kBlockBits) - 1));
}

template <class Slot, class Traits>
class FlatIndex {
 public:
  static constexpr std::size_t kMinCapacity = 16;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return slots_.size(); }

  // Room for `n` slots taken without growing.
  void reserve(std::size_t n) {
    const std::size_t wanted = capacityFor(n);
    if (wanted > slots_.size()) rehash(wanted);
  }

  void clear() {
    slots_.clear();
    size_ = 0;
    bits_ = 0;
  }

  // The first slot of the hash's run that passes the test, or nullptr.
  template <class Test>
  const Slot* find(std::uint64_t hash, Test&& test) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t at = homeOf(hash);; at = next(at)) {
      const Slot& slot = slots_[at];
      if (Traits::isFree(slot)) return nullptr;
      if (test(slot)) return &slot;
    }
  }
  template <class Test>
  Slot* find(std::uint64_t hash, Test&& test) {
    return const_cast<Slot*>(std::as_const(*this).find(hash, test));
  }

  // Calls visit with every slot of the hash's run (slots of other hashes among them), for
  // callers that list several slots under one hash.
  template <class Visit>
  void forEachInRun(std::uint64_t hash, Visit&& visit) const {
    if (slots_.empty()) return;
    for (std::size_t at = homeOf(hash); !Traits::isFree(slots_[at]); at = next(at))
      visit(slots_[at]);
  }

  // The first slot of the hash's run that passes the test, or else the free slot where the
  // hash goes (then `true`): the caller fills it so that its hash is `hash`. Makes room for
  // one more slot first.
  template <class Test>
  std::pair<Slot*, bool> findOrAdd(std::uint64_t hash, Test&& test) {
    reserve(size_ + 1);
    for (std::size_t at = homeOf(hash);; at = next(at)) {
      Slot& slot = slots_[at];
      if (Traits::isFree(slot)) {
        ++size_;
        return {&slot, true};
      }
      if (test(slot)) return {&slot, false};
    }
  }

  // Adds the slot beside any others of its hash.
  Slot& add(Slot slot) {
    reserve(size_ + 1);
    Slot& free = slots_[freeAt(Traits::hashOf(slot))];
    free = std::move(slot);
    ++size_;
    return free;
  }

  // Takes out the first slot of the hash's run that passes the test; false when none does.
  template <class Test>
  bool erase(std::uint64_t hash, Test&& test) {
    const Slot* found = find(hash, test);
    if (!found) return false;
    std::size_t hole = static_cast<std::size_t>(found - slots_.data());
    for (std::size_t at = next(hole); !Traits::isFree(slots_[at]); at = next(at)) {
      // A slot stays while its home lies after the hole in the run (the run may wrap).
      const std::size_t home = homeOf(Traits::hashOf(slots_[at]));
      const bool stays = hole <= at ? hole < home && home <= at : hole < home || home <= at;
      if (stays) continue;
      slots_[hole] = std::move(slots_[at]);
      hole = at;
    }
    slots_[hole] = Slot();
    --size_;
    return true;
  }

  // Calls f with every slot taken, in the order of the array.
  template <class F>
  void forEach(F&& f) const {
    for (const Slot& slot : slots_)
      if (!Traits::isFree(slot)) f(slot);
  }

 private:
  static std::size_t capacityFor(std::size_t n) {
    std::size_t capacity = kMinCapacity;
    while (capacity / 4 * Traits::kMaxQuarters < n) capacity *= 2;
    return capacity;
  }

  std::size_t homeOf(std::uint64_t hash) const {
    return Traits::home(hash, bits_) & (slots_.size() - 1);
  }
  std::size_t next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }
  std::size_t freeAt(std::uint64_t hash) const {
    std::size_t at = homeOf(hash);
    while (!Traits::isFree(slots_[at])) at = next(at);
    return at;
  }

  void rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    bits_ = std::countr_zero(capacity);
    for (Slot& slot : old)
      if (!Traits::isFree(slot)) slots_[freeAt(Traits::hashOf(slot))] = std::move(slot);
  }

  std::vector<Slot> slots_;  // empty, or 2^bits_ long
  std::size_t size_ = 0;
  int bits_ = 0;
};

// Positions in the caller's array, found by a hash of what each holds. Several positions
// may be listed under one hash (equal hashes, or several entries of one key): the caller's
// test settles what the hash leaves open. A slot keeps 32 bits of the hash, from which its
// home is found too, so that it fills 8 bytes and a probe passes over other hashes without
// reading the caller's entries.
class FlatPositions {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  std::size_t size() const { return index_.size(); }
  void reserve(std::size_t n) { index_.reserve(n); }
  void clear() { index_.clear(); }

  // The first position listed under the hash that passes the test; kNone when none does.
  template <class Test>
  std::uint32_t find(std::uint64_t hash, Test&& test) const {
    const std::uint32_t tag = tagOf(hash);
    const Slot* slot =
        index_.find(tag, [&](const Slot& s) { return s.tag == tag && test(s.position); });
    return slot ? slot->position : kNone;
  }

  // Calls visit with every position listed under the hash (and now and then one of another
  // hash with the same 32 bits), in no particular order.
  template <class Visit>
  void forEach(std::uint64_t hash, Visit&& visit) const {
    const std::uint32_t tag = tagOf(hash);
    index_.forEachInRun(tag, [&](const Slot& s) {
      if (s.tag == tag) visit(s.position);
    });
  }

  void add(std::uint64_t hash, std::uint32_t position) { index_.add({tagOf(hash), position}); }

  // Takes out the position listed under the hash; false when it is not listed so.
  bool erase(std::uint64_t hash, std::uint32_t position) {
    return index_.erase(tagOf(hash), samePlace(hash, position));
  }

  // The position listed under the hash is now called another.
  void renumber(std::uint64_t hash, std::uint32_t from, std::uint32_t to) {
    if (Slot* slot = index_.find(tagOf(hash), samePlace(hash, from))) slot->position = to;
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t position = kNone;
  };
  struct Traits {
    static bool isFree(const Slot& slot) { return slot.position == kNone; }
    static std::uint64_t hashOf(const Slot& slot) { return slot.tag; }
    static std::size_t home(std::uint64_t hash, int bits) { return spreadHome(hash, bits); }
    static constexpr std::size_t kMaxQuarters = 2;
  };

  static std::uint32_t tagOf(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
  }
  // The slot of the position listed under the hash.
  struct SamePlace {
    std::uint32_t tag;
    std::uint32_t position;
    bool operator()(const Slot& s) const { return s.tag == tag && s.position == position; }
  };
  static SamePlace samePlace(std::uint64_t hash, std::uint32_t position) {
    return {tagOf(hash), position};
  }

  FlatIndex<Slot, Traits> index_;
};

// A hash of the text as it is spelled.
inline std::uint64_t hashOfText(std::wstring_view text) {
  return std::hash<std::wstring_view>()(text);
}

// Texts kept side by side, one per position, each listed under a hash of the caller's (of the
// text as spelled, or folded) through a flat index. A look-up reads a slot and a text, not the
// nodes of a map and a string of each key.
class TextPositions {
 public:
  std::size_t size() const { return spans_.size(); }

  // Keeps the text at the next position, listed under the hash; that position.
  std::uint32_t add(std::uint64_t hash, std::wstring_view text) {
    const auto at = static_cast<std::uint32_t>(spans_.size());
    spans_.emplace_back();
    list(at, hash, text);
    return at;
  }

  // The position now keeps this text, listed under this hash; the text it kept before stays
  // behind, unread.
  void replace(std::uint32_t at, std::uint64_t hash, std::wstring_view text) {
    index_.erase(spans_[at].hash, at);
    list(at, hash, text);
  }

  std::wstring_view text(std::uint32_t at) const {
    return std::wstring_view(texts_).substr(spans_[at].offset, spans_[at].length);
  }

  // The first position listed under the hash that passes the test; FlatPositions::kNone when
  // none does.
  template <class Test>
  std::uint32_t find(std::uint64_t hash, Test&& test) const {
    return index_.find(hash, test);
  }

  // Calls visit with every position listed under the hash (and now and then one of another
  // hash), in no particular order: the caller compares the texts.
  template <class Visit>
  void forEach(std::uint64_t hash, Visit&& visit) const {
    index_.forEach(hash, visit);
  }

 private:
  struct Span {
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };

  void list(std::uint32_t at, std::uint64_t hash, std::wstring_view text) {
    Span& span = spans_[at];
    span.hash = hash;
    span.offset = static_cast<std::uint32_t>(texts_.size());
    span.length = static_cast<std::uint32_t>(text.size());
    texts_ += text;
    index_.add(hash, at);
  }

  std::wstring texts_;
  std::vector<Span> spans_;
  FlatPositions index_;
};

// Values kept side by side in the order first asked for, each found by an address (of an
// object of the caller's that outlives the table) through a flat index of their positions.
// A run over many objects then touches a slot, an address and its value for each, not the
// nodes of a map.
template <class Value>
class ByAddress {
 public:
  // The position of the address's value, and whether it was made now (default-made, for the
  // caller to fill).
  std::pair<std::uint32_t, bool> findOrAdd(const void* address) {
    const std::uint64_t hash = hashOf(address);
    const std::uint32_t known =
        index_.find(hash, [&](std::uint32_t at) { return addresses_[at] == address; });
    if (known != FlatPositions::kNone) return {known, false};
    const auto at = static_cast<std::uint32_t>(values_.size());
    index_.add(hash, at);
    addresses_.push_back(address);
    values_.emplace_back();
    return {at, true};
  }

  Value& operator[](std::uint32_t at) { return values_[at]; }
  const Value& operator[](std::uint32_t at) const { return values_[at]; }
  std::size_t size() const { return values_.size(); }
  // The values in the order first asked for.
  std::vector<Value>& values() { return values_; }
  const std::vector<Value>& values() const { return values_; }

 private:
  static std::uint64_t hashOf(const void* address) {
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
  }

  std::vector<const void*> addresses_;
  std::vector<Value> values_;
  FlatPositions index_;
};

}  // namespace vtx
