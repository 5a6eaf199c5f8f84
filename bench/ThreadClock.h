#pragma once
// The CPU time this thread has run: loads and commands measured on one thread, so that other
// work on a shared machine shifts neither them nor the floor they are compared with.
#include <time.h>

inline double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
