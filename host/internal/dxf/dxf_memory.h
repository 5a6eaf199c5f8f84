#pragma once
// Memory a read fills at once: the file's bytes and the lists of its records. A drawing's
// read writes several times its file's size of new memory, so such a buffer asks for large
// pages.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "large_pages.h"

namespace dxf {

using host::kLargePage;
using host::largePagesWithin;
using host::preferLargePages;

// Room for `n` items, in large pages where a page lies wholly inside it.
template <class T>
void reserveInLargePages(std::vector<T>& v, std::size_t n) {
  v.reserve(n);
  preferLargePages(v.data(), v.capacity() * sizeof(T));
}

// A list that only grows and whose items never move: segments of doubling size, those of a
// large page or more aligned to large pages and advised. Items are written one after
// another, so a list of hundreds of thousands costs a few faults rather than one a page.
template <class T>
class SegmentedList {
 public:
  SegmentedList() = default;
  SegmentedList(const SegmentedList&) = delete;
  SegmentedList& operator=(const SegmentedList&) = delete;
  ~SegmentedList() { clear(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return *slot(i); }
  const T& operator[](std::size_t i) const { return *slot(i); }
  T& back() { return *slot(size_ - 1); }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    const auto [k, at] = place(size_);
    if (k == segments_.size()) segments_.push_back(allocate(k));
    T* made = new (segments_[k] + at) T(std::forward<Args>(args)...);
    ++size_;
    return *made;
  }
  // Destroys every item and gives the memory back.
  void clear() {
    for (std::size_t i = size_; i-- > 0;) slot(i)->~T();
    for (std::size_t k = 0; k < segments_.size(); ++k) ::operator delete(segments_[k], alignmentOf(k));
    segments_ = {};
    size_ = 0;
  }

 private:
  static constexpr std::size_t kFirst = 256;  // items of the first segment
  // Segment k holds kFirst << k items, from item kFirst * (2^k - 1) on.
  static std::pair<std::size_t, std::size_t> place(std::size_t i) {
    const std::size_t k = static_cast<std::size_t>(std::bit_width(i / kFirst + 1)) - 1;
    return {k, i - kFirst * ((std::size_t{1} << k) - 1)};
  }
  static std::size_t bytesOf(std::size_t k) { return (kFirst << k) * sizeof(T); }
  static std::align_val_t alignmentOf(std::size_t k) {
    return std::align_val_t{bytesOf(k) >= kLargePage ? kLargePage : alignof(T)};
  }
  static T* allocate(std::size_t k) {
    void* p = ::operator new(bytesOf(k), alignmentOf(k));
    preferLargePages(p, bytesOf(k));
    return static_cast<T*>(p);
  }
  T* slot(std::size_t i) const {
    const auto [k, at] = place(i);
    return segments_[k] + at;
  }

  std::vector<T*> segments_;
  std::size_t size_ = 0;
};

}  // namespace dxf
