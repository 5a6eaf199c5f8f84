#pragma once
// Values by handle for the hundreds of thousands of handles of a large drawing: one array
// probed from the handle, sized once from a count, instead of a heap node per handle.
// Handles of a file run mostly one after another, so neighbours take neighbouring slots
// and a look-up seldom misses the cache.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/FlatIndex.h"

namespace dxf {

template <class V>
class HandleTable {
 public:
  // Room for `n` values without growing.
  void reserve(size_t n) { slots_.reserve(n); }

  const V* find(std::uint64_t handle) const {
    if (handle == 0) return hasZero_ ? &zero_ : nullptr;
    const Slot* slot = slots_.find(handle, holds(handle));
    return slot ? &slot->second : nullptr;
  }
  V* find(std::uint64_t handle) { return const_cast<V*>(static_cast<const HandleTable&>(*this).find(handle)); }
  bool contains(std::uint64_t handle) const { return find(handle) != nullptr; }

  V& operator[](std::uint64_t handle) { return *insert(handle).first; }
  // The value of the handle, made when it had none (then `true`).
  std::pair<V*, bool> insert(std::uint64_t handle) {
    if (handle == 0) {
      const bool made = !hasZero_;
      hasZero_ = true;
      return {&zero_, made};
    }
    auto [slot, made] = slots_.findOrAdd(handle, holds(handle));
    if (made) slot->first = handle;
    return {&slot->second, made};
  }

  size_t size() const { return slots_.size() + hasZero_; }
  template <class F>
  void forEach(F&& f) const {
    if (hasZero_) f(std::uint64_t{0}, zero_);
    slots_.forEach([&](const Slot& slot) { f(slot.first, slot.second); });
  }

 private:
  using Slot = std::pair<std::uint64_t, V>;  // handle 0: free
  struct Traits {
    static bool isFree(const Slot& slot) { return slot.first == 0; }
    static std::uint64_t hashOf(const Slot& slot) { return slot.first; }
    // The handle itself, so that consecutive handles take consecutive slots; the high bits
    // folded in spread handles that are multiples of the size.
    static std::size_t home(std::uint64_t handle, int bits) {
      return static_cast<std::size_t>(handle ^ (handle >> bits) ^ (bits < 32 ? handle >> (2 * bits) : 0));
    }
    static constexpr std::size_t kMaxQuarters = 3;
  };
  static auto holds(std::uint64_t handle) {
    return [handle](const Slot& slot) { return slot.first == handle; };
  }

  vtx::FlatIndex<Slot, Traits> slots_;
  bool hasZero_ = false;
  V zero_{};
};

}  // namespace dxf
