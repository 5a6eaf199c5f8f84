#pragma once
// Large pages for memory filled at once. Each page of new memory costs a fault when it is
// first written; a buffer that asks the system for large pages takes one fault for two
// megabytes rather than one for four kilobytes. Where the system gives none, the advice
// changes nothing.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace host {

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

}  // namespace host
