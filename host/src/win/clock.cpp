// The runtime's clock and local time, settable by tests.
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>

#include "hostcontrols.h"
#include "wtime.h"

#undef time
#undef localtime

namespace {

// When now is set, it replaces the wall clock; when offset (in seconds) is set, it replaces the
// system time zone. Both are read and written only under the mutex.
struct Clock {
  std::mutex mutex;
  std::optional<std::time_t> now;
  std::optional<long> offset;
};

Clock& clockState() {
  // The Clock is never deleted, so it stays valid for calls made during static destruction.
  static Clock* c = new Clock;
  return *c;
}

bool toLocal(std::time_t t, std::tm& out) {
  std::optional<long> offset;
  {
    Clock& c = clockState();
    std::lock_guard lock(c.mutex);
    offset = c.offset;
  }
  if (!offset) return ::localtime_r(&t, &out) != nullptr;
  // With an offset set, local time is UTC shifted by the offset, with no daylight saving. For
  // example, an offset of 3600 and t = 0 gives 01:00:00 on 1 January 1970.
  const std::time_t shifted = t + *offset;
  if (!::gmtime_r(&shifted, &out)) return false;
  out.tm_isdst = 0;
  return true;
}

}  // namespace

std::time_t hostTime(std::time_t* out) {
  std::optional<std::time_t> now;
  {
    Clock& c = clockState();
    std::lock_guard lock(c.mutex);
    now = c.now;
  }
  const std::time_t t = now ? *now : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  if (out) *out = t;
  return t;
}

std::tm* hostLocaltime(const std::time_t* t) {
  // Each thread has its own result, which that thread's next call overwrites.
  thread_local std::tm result;
  if (!t || !toLocal(*t, result)) return nullptr;
  return &result;
}

errno_t localtime_s(std::tm* out, const std::time_t* t) {
  if (!out || !t) return EINVAL;
  if (!toLocal(*t, *out)) return EINVAL;
  return 0;
}

errno_t _localtime64_s(std::tm* out, const __time64_t* t) {
  // Negative 64-bit times are rejected before conversion.
  if (!out || !t || *t < 0) return EINVAL;
  const std::time_t value = static_cast<std::time_t>(*t);
  return localtime_s(out, &value);
}

__time64_t _time64(__time64_t* out) {
  const __time64_t t = hostTime(nullptr);
  if (out) *out = t;
  return t;
}

namespace host::win {

void setClock(std::optional<std::time_t> now) {
  Clock& c = clockState();
  std::lock_guard lock(c.mutex);
  c.now = now;
}

void setUtcOffset(std::optional<long> seconds) {
  Clock& c = clockState();
  std::lock_guard lock(c.mutex);
  c.offset = seconds;
}

}  // namespace host::win
