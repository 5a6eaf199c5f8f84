// The environment: values of the user's profile.
#include <cwchar>

#include "acedads.h"
#include "hostprofile.h"

namespace {
constexpr size_t kAssumedBuffer = 4096;  // what the two-argument form may write
}

int acedGetEnv(const ACHAR* name, ACHAR* value, size_t size) {
  // A value must fit with its terminator, so size has to exceed its length: "abc" needs size 4 or
  // more. A missing entry fails as well.
  if (!name || !value || size == 0) return RTERROR;
  std::optional<std::wstring> v = hostProfileGet(name);
  if (!v || v->size() >= size) return RTERROR;
  // Copies length plus one characters so the terminating null is included.
  std::wmemcpy(value, v->c_str(), v->size() + 1);
  return RTNORM;
}

// The caller's buffer is taken to hold kAssumedBuffer characters, since this form is given no
// size.
int acedGetEnv(const ACHAR* name, ACHAR* value) { return acedGetEnv(name, value, kAssumedBuffer); }

int acedSetEnv(const ACHAR* name, const ACHAR* value) {
  // An empty name is rejected, but an empty value is passed on.
  if (!name || !*name || !value) return RTERROR;
  return hostProfileSet(name, value) ? RTNORM : RTERROR;
}
