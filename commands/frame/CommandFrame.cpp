/*
 * Runs command bodies inside a frame: when asked, the handle recorded by setModuleResourceHandle
 * is pushed for the body's duration, a missing required description prints kNoFileLoaded, and an
 * AcMap::EErrCode from the body ends it quietly.
 */
#include "commands/frame/CommandFrame.h"

#include <optional>

#include "acdocman.h"
#include "acedads.h"
#include "acmap.h"
#include "commands/frame/FrameTexts.h"

namespace {
HINSTANCE g_moduleResourceHandle = nullptr;
}

void setModuleResourceHandle(HINSTANCE module) { g_moduleResourceHandle = module; }

HINSTANCE moduleResourceHandle() { return g_moduleResourceHandle; }

ResourceScope::ResourceScope() { acDocManager->pushResourceHandle(g_moduleResourceHandle); }

ResourceScope::~ResourceScope() { acDocManager->popResourceHandle(); }

void runCommand(const FrameOptions& options, const Description* description,
                const std::function<void()>& body) {
  // Emplaced before the description check, so the scope also covers the error message and pops on
  // every return.
  std::optional<ResourceScope> scope;
  if (options.resourceScope) scope.emplace();
  if (options.needsDescription && !description) {
    acutPrintf(kNoFileLoaded);
    return;
  }
  try {
    body();
  } catch (AcMap::EErrCode) {
    // The command ends here; the drawing keeps what was done before the failure.
  }
}
