#pragma once
// Memory a read fills at once: the file's bytes and the lists of its records. Each page of
// new memory costs a fault when it is first written, and a drawing's read writes several
// times its file's size of new memory: such a buffer asks the system for large pages, so that
// one fault fills two megabytes rather than four kilobytes. Where the system gives none, the
// advice changes nothing.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dxf {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

// The large pages that lie wholly inside [at, at + bytes): their first and end address
// (equal when none does).
constexpr std::pair<std::uintptr_t, std::uintptr_t> largePagesWithin(std::uintptr_t at, std::size_t bytes) {
  const std::uintptr_t begin = (at + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (at + bytes) & ~(kLargePage - 1);
  return end > begin ? std::pair{begin, end} : std::pair{begin, begin};
}

// Advises the large pages that lie wholly inside [p, p + bytes), before they are written.
void preferLargePages(void* p, std::size_t bytes);

// Room for `n` items, in large pages where a page lies wholly inside it.
template <class T>
void reserveInLargePages(std::vector<T>& v, std::size_t n) {
  v.reserve(n);
  preferLargePages(v.data(), v.capacity() * sizeof(T));
}

}  // namespace dxf
