#pragma once
// Values by handle for the hundreds of thousands of handles of a large drawing: one array
// probed from the handle, sized once from a count, instead of a heap node per handle.
// Handles of a file run mostly one after another, so neighbours take neighbouring slots
// and a look-up seldom misses the cache.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dxf {

template <class V>
class HandleTable {
 public:
  // Room for `n` values without growing.
  void reserve(size_t n) {
    size_t want = 16;
    int bits = 4;
    while (want - want / 4 < n) want *= 2, ++bits;  // at most three of four slots taken
    if (want <= slots_.size()) return;
    std::vector<std::pair<std::uint64_t, V>> old(want);
    old.swap(slots_);
    bits_ = bits;
    for (auto& [h, v] : old)
      if (h) slots_[slotOf(h)] = {h, std::move(v)};
  }

  const V* find(std::uint64_t handle) const {
    if (handle == 0) return hasZero_ ? &zero_ : nullptr;
    if (slots_.empty()) return nullptr;
    const auto& slot = slots_[slotOf(handle)];
    return slot.first == handle ? &slot.second : nullptr;
  }
  V* find(std::uint64_t handle) { return const_cast<V*>(static_cast<const HandleTable&>(*this).find(handle)); }
  bool contains(std::uint64_t handle) const { return find(handle) != nullptr; }

  V& operator[](std::uint64_t handle) { return *insert(handle).first; }
  // The value of the handle, made when it had none (then `true`).
  std::pair<V*, bool> insert(std::uint64_t handle) {
    if (handle == 0) {
      const bool made = !hasZero_;
      hasZero_ = true;
      size_ += made;
      return {&zero_, made};
    }
    reserve(size_ + 1);
    auto& slot = slots_[slotOf(handle)];
    const bool made = slot.first != handle;
    if (made) {
      slot.first = handle;
      ++size_;
    }
    return {&slot.second, made};
  }

  size_t size() const { return size_; }
  template <class F>
  void forEach(F&& f) const {
    if (hasZero_) f(std::uint64_t{0}, zero_);
    for (const auto& [h, v] : slots_)
      if (h) f(h, v);
  }

 private:
  // Where the handle is, or the free slot it would take (never called for 0, the mark of
  // a free slot).
  size_t slotOf(std::uint64_t handle) const {
    const size_t mask = slots_.size() - 1;
    // The high bits folded in spread handles that are multiples of the size.
    const std::uint64_t folded = handle ^ (handle >> bits_) ^ (bits_ < 32 ? handle >> (2 * bits_) : 0);
    size_t i = static_cast<size_t>(folded) & mask;
    while (slots_[i].first != 0 && slots_[i].first != handle) i = (i + 1) & mask;
    return i;
  }

  std::vector<std::pair<std::uint64_t, V>> slots_;  // handle 0: free
  size_t size_ = 0;
  int bits_ = 0;  // slots_.size() == 1 << bits_
  bool hasZero_ = false;
  V zero_{};
};

}  // namespace dxf
