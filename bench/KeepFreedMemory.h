#pragma once
// Memory a run frees stays with the process for the runs after it, as the benches' way of
// leaving a first run out assumes: the C library otherwise hands large blocks back to the
// system, and every run pays again for faulting their pages in.
#include <malloc.h>

inline void keepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the library takes
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}
