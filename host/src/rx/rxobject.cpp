#include "rxobject.h"

#include <map>
#include <mutex>

namespace {
// Every class description of the session by exact name. Descriptions are never freed, so
// ids and objects may still ask for their class while the host shuts down.
struct ClassRegistry {
  std::mutex mutex;
  std::map<std::wstring, AcRxClass*> byName;
};
ClassRegistry& classRegistry() {
  static ClassRegistry* const registry = new ClassRegistry;
  return *registry;
}
}  // namespace

AcRxClass::AcRxClass(const ACHAR* name, AcRxClass* parent, Factory factory)
    : name_(name ? name : L""), parent_(parent), factory_(factory) {
  ClassRegistry& reg = classRegistry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  // A module loaded again registers its classes again: the newest description wins.
  reg.byName[name_] = this;
}

bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  for (const AcRxClass* c = this; c; c = c->parent_)
    if (c == other) return true;
  return false;
}

AcRxClass* AcRxClass::find(const ACHAR* name) {
  if (!name) return nullptr;
  ClassRegistry& reg = classRegistry();
  std::lock_guard<std::mutex> lock(reg.mutex);
  auto it = reg.byName.find(name);
  return it == reg.byName.end() ? nullptr : it->second;
}

AcRxClass* acrx_detail::makeClass(const ACHAR* name, AcRxClass* parent, AcRxClass::Factory factory) {
  return new AcRxClass(name, parent, factory);
}

AcRxClass* AcRxObject::desc() {
  static AcRxClass* const cls = acrx_detail::makeClass(L"AcRxObject", nullptr, nullptr);
  return cls;
}

AcRxClass* AcRxObject::isA() const { return AcRxObject::desc(); }
