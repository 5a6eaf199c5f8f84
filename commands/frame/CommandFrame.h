#pragma once
// The frame around every command handler: the module's resources current while it runs,
// the test for a loaded description, and a clean end when a value conversion fails inside.
#include <functional>

#include "windef.h"

class Description;

// The module's instance handle, recorded when the module is initialised as an extension
// module; the frame makes it the current resource handle while a command runs.
void setModuleResourceHandle(HINSTANCE module);
HINSTANCE moduleResourceHandle();

// Makes the module's resources current for its lifetime and restores the previous ones when
// it goes, on every way out.
class ResourceScope {
 public:
  ResourceScope();
  ~ResourceScope();
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;
};

struct FrameOptions {
  bool resourceScope = true;     // all commands but the auxiliary placement ones
  bool needsDescription = true;  // prints "Error: no file loaded.\n" and ends when none
};

// Runs one command body inside the frame. A failed value conversion (AcMap::EErrCode thrown
// by the body) ends the command there, without a message; whatever the body holds is
// released and the resource scope is left as on a normal end.
void runCommand(const FrameOptions& options, const Description* description,
                const std::function<void()>& body);
