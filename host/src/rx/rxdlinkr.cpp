/*
 * Tracks two flags per application, keyed by the pointer passed in: unlocked and MDI-aware.
 * Setting either flag creates the record, and a null id is refused. An application never seen
 * counts as locked and not MDI-aware, and forgetApplication drops both flags at once.
 */
#include "rxdlinkr.h"

ACRX_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

bool AcRxDynamicLinker::unlockApplication(void* appId) {
  if (!appId) return false;
  apps_[appId].unlocked = true;
  return true;
}

bool AcRxDynamicLinker::lockApplication(void* appId) {
  if (!appId) return false;
  apps_[appId].unlocked = false;
  return true;
}

bool AcRxDynamicLinker::isApplicationLocked(void* appId) const {
  auto it = apps_.find(appId);
  return it == apps_.end() || !it->second.unlocked;
}

bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
  if (!appId) return false;
  apps_[appId].mdiAware = true;
  return true;
}

bool AcRxDynamicLinker::isAppMDIAware(void* appId) const {
  auto it = apps_.find(appId);
  return it != apps_.end() && it->second.mdiAware;
}

void AcRxDynamicLinker::forgetApplication(void* appId) { apps_.erase(appId); }
