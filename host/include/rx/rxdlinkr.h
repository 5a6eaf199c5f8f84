#pragma once
// The host's module linker: what it knows about each loaded application.
#include <map>

#include "rxdict.h"

class AcRxDynamicLinker : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

 public:
  // appId is the opaque value the loader passes with kInitAppMsg.
  bool unlockApplication(void* appId);
  bool lockApplication(void* appId);
  bool isApplicationLocked(void* appId) const;
  bool registerAppMDIAware(void* appId);
  bool isAppMDIAware(void* appId) const;
  // Called by the loader when a module is gone, so a later module may reuse the id.
  void forgetApplication(void* appId);

 private:
  struct AppFlags {
    bool unlocked = false;
    bool mdiAware = false;
  };
  std::map<void*, AppFlags> apps_;
};

// The linker registered under "DynamicLinker" in the system registry.
#define acrxDynamicLinker AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))
