#pragma once
// Loading and unloading modules: dlopen, the module's DllMain and acrxEntryPoint, and the
// audit of what a module left behind after its unload.
#include <memory>
#include <string>
#include <vector>

#include "acrx.h"
#include "windef.h"

namespace host::ap {

struct LoadedModule {
  std::wstring path;
  std::wstring name;  // the file name, e.g. "vemtrax.arx"
  void* handle = nullptr;
  HINSTANCE instance = nullptr;
  AcRx::AppRetCode (*entry)(AcRx::AppMsgCode, void*) = nullptr;
  BOOL (*dllMain)(HINSTANCE, DWORD, void*) = nullptr;
  void* appId() { return this; }
};

class ModuleLoader {
 public:
  static ModuleLoader& instance();

  // Maps the module, calls its DllMain (attach) and sends kInitAppMsg. False with a
  // message when the module cannot be loaded or refuses to start.
  bool load(const std::wstring& path, std::wstring& error);
  // Sends kUnloadAppMsg, calls DllMain (detach) and unmaps the module; refused while the
  // module keeps itself locked. `leftovers` receives what the audit found.
  bool unload(const std::wstring& nameOrPath, std::wstring& error, std::vector<std::wstring>* leftovers = nullptr);
  // Unloads every module, last loaded first (the end of the session); prints the audits.
  void unloadAll();
  // Sends any message code to a loaded module.
  AcRx::AppRetCode send(const std::wstring& nameOrPath, AcRx::AppMsgCode msg);

  std::vector<const LoadedModule*> modules() const;
  LoadedModule* find(const std::wstring& nameOrPath) const;

 private:
  std::vector<std::unique_ptr<LoadedModule>> modules_;
};

// What the host holds that a module may have left behind: reactors, command groups,
// open objects, pushed resource handles.
struct HostSnapshot {
  std::vector<const void*> editorReactors;
  std::vector<const void*> documentReactors;
  std::vector<std::wstring> commandGroups;
  size_t openObjects = 0;
  int resourceDepth = 0;
  static HostSnapshot take();
};
// Lines describing what `after` holds that `before` did not.
std::vector<std::wstring> auditLeftovers(const HostSnapshot& before, const HostSnapshot& after);
// Drops the reactors and command groups that appeared since `before`.
void releaseLeftovers(const HostSnapshot& before);

}  // namespace host::ap
