/*
 * Asks the kernel to back the part of a buffer chosen by largePagesWithin with huge pages where
 * MADV_HUGEPAGE exists, and does nothing elsewhere.
 */
#include "large_pages.h"

#include <sys/mman.h>

namespace host {

void preferLargePages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto [begin, end] = largePagesWithin(reinterpret_cast<std::uintptr_t>(p), bytes);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace host
