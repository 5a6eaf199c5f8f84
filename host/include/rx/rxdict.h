#pragma once
// A dictionary of run-time objects by name, and the host's system registry.
#include <map>
#include <string>

#include "rxobject.h"

class AcRxDictionary : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcRxDictionary);

 public:
  // The entry under an exact key, or nullptr.
  AcRxObject* at(const ACHAR* key) const;
  // Stores the object under the key and returns the one it replaces (or nullptr).
  // The dictionary does not own its entries: their owners register and remove them.
  AcRxObject* atPut(const ACHAR* key, AcRxObject* obj);
  // Removes the entry and returns it (or nullptr).
  AcRxObject* remove(const ACHAR* key);
  bool has(const ACHAR* key) const { return at(key) != nullptr; }
  int numEntries() const { return static_cast<int>(entries_.size()); }

 private:
  std::map<std::wstring, AcRxObject*> entries_;
};

// Registry keys of the host's services.
#define ACRX_DYNAMIC_LINKER L"DynamicLinker"
#define ACAD_REGISTERED_COMMANDS L"ACAD_REGISTERED_COMMANDS"
#define ACRX_EDITOR L"AcEditor"

// The host's system registry. It lives for the whole session.
AcRxDictionary* acrxSysRegistry();
