#include "rxdict.h"

#include "rxdlinkr.h"

ACRX_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxObject* AcRxDictionary::at(const ACHAR* key) const {
  if (!key) return nullptr;
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}

AcRxObject* AcRxDictionary::atPut(const ACHAR* key, AcRxObject* obj) {
  if (!key) return nullptr;
  if (!obj) return remove(key);
  AcRxObject*& slot = entries_[key];
  AcRxObject* old = slot;
  slot = obj;
  return old;
}

AcRxObject* AcRxDictionary::remove(const ACHAR* key) {
  if (!key) return nullptr;
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  AcRxObject* old = it->second;
  entries_.erase(it);
  return old;
}

AcRxDictionary* acrxSysRegistry() {
  // Built on first use and kept for the session: modules may look services up from their
  // static constructors and destructors.
  static AcRxDictionary* const registry = [] {
    auto* reg = new AcRxDictionary;
    reg->atPut(ACRX_DYNAMIC_LINKER, new AcRxDynamicLinker);
    return reg;
  }();
  return registry;
}
