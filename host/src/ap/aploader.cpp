// The module loader.
#include "aploader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>

#include "accmd.h"
#include "acdocman.h"
#include "aceditor.h"
#include "afxresource.h"
#include "dbhost.h"
#include "editor.h"
#include "edtext.h"
#include "rxdlinkr.h"

namespace host::ap {

namespace {

// These are the reason codes passed to a module's DllMain: attach at load, and detach at unload or
// after a failed start.
constexpr DWORD kProcessAttach = 1;
constexpr DWORD kProcessDetach = 0;

// Snapshots taken just before each module was loaded, for the audit after its unload.
std::vector<std::pair<const LoadedModule*, HostSnapshot>>& loadSnapshots() {
  // Entries are removed when their module unloads, so a LoadedModule address reused later cannot
  // pick up an old snapshot.
  static std::vector<std::pair<const LoadedModule*, HostSnapshot>> list;
  return list;
}

}  // namespace

// Reactors are recorded by pointer and command groups by name, but open objects only as a count,
// so the audit can name new reactors and groups but not which objects remain open.
HostSnapshot HostSnapshot::take() {
  HostSnapshot s;
  for (auto* r : acedEditor->reactors()) s.editorReactors.push_back(r);
  for (auto* r : acDocManager->reactors()) s.documentReactors.push_back(r);
  s.commandGroups = acedRegCmds->groups();
  s.openObjects = AcDbHost::openObjects().size();
  s.resourceDepth = acDocManager->resourceDepth();
  return s;
}

// Reactors and groups are leftovers when they are absent from before; open objects and resource
// depth are compared as numbers. For example, three reactors before, and the same three plus one
// after, gives "1 editor reactor(s) still registered".
std::vector<std::wstring> auditLeftovers(const HostSnapshot& before, const HostSnapshot& after) {
  std::vector<std::wstring> out;
  auto countNew = [](const std::vector<const void*>& b, const std::vector<const void*>& a) {
    return std::count_if(a.begin(), a.end(),
                         [&](const void* p) { return std::find(b.begin(), b.end(), p) == b.end(); });
  };
  if (auto n = countNew(before.editorReactors, after.editorReactors))
    out.push_back(std::to_wstring(n) + L" editor reactor(s) still registered");
  if (auto n = countNew(before.documentReactors, after.documentReactors))
    out.push_back(std::to_wstring(n) + L" document-manager reactor(s) still registered");
  for (const std::wstring& g : after.commandGroups)
    if (std::find(before.commandGroups.begin(), before.commandGroups.end(), g) == before.commandGroups.end())
      out.push_back(L"command group \"" + g + L"\" still registered");
  if (after.openObjects > before.openObjects)
    out.push_back(std::to_wstring(after.openObjects - before.openObjects) + L" object(s) still open");
  // Depth is reported when it differs in either direction, so an extra pop shows as well.
  if (after.resourceDepth != before.resourceDepth)
    out.push_back(L"resource handle stack at depth " + std::to_wstring(after.resourceDepth) + L" instead of " +
                  std::to_wstring(before.resourceDepth));
  return out;
}

// Reactors and commands of an unmapped module point into nothing: once reported, the host
// lets go of them so that the next notification or command cannot call into freed code.
void releaseLeftovers(const HostSnapshot& before) {
  auto known = [](const std::vector<const void*>& list, const void* p) {
    return std::find(list.begin(), list.end(), p) != list.end();
  };
  // Each list is copied before it is walked, because removeReactor changes it. Open objects and
  // the resource stack are only reported, never released here.
  for (AcEditorReactor* r : std::vector<AcEditorReactor*>(acedEditor->reactors()))
    if (!known(before.editorReactors, r)) acedEditor->removeReactor(r);
  for (AcApDocManagerReactor* r : std::vector<AcApDocManagerReactor*>(acDocManager->reactors()))
    if (!known(before.documentReactors, r)) acDocManager->removeReactor(r);
  for (const std::wstring& g : acedRegCmds->groups())
    if (std::find(before.commandGroups.begin(), before.commandGroups.end(), g) == before.commandGroups.end())
      acedRegCmds->removeGroup(g.c_str());
}

ModuleLoader& ModuleLoader::instance() {
  static ModuleLoader loader;
  return loader;
}

// The file name is matched ignoring case, the full path exactly, or the name without its extension
// ignoring case; for example, "Tool" finds "tool.arx". The first match in load order wins.
LoadedModule* ModuleLoader::find(const std::wstring& nameOrPath) const {
  for (const auto& m : modules_)
    if (ed::equalsNoCase(m->name, nameOrPath) || m->path == nameOrPath ||
        ed::equalsNoCase(std::filesystem::path(m->name).stem().wstring(), nameOrPath))
      return m.get();
  return nullptr;
}

std::vector<const LoadedModule*> ModuleLoader::modules() const {
  std::vector<const LoadedModule*> out;
  for (const auto& m : modules_) out.push_back(m.get());
  return out;
}

// Modules are kept unique by file name, so the same file name from another folder is refused.
bool ModuleLoader::load(const std::wstring& path, std::wstring& error) {
  std::wstring name = std::filesystem::path(path).filename().wstring();
  if (find(name)) {
    error = L"\"" + name + L"\" is already loaded.";
    return false;
  }
  // The snapshot is taken before dlopen, so anything the module registers from its static
  // initialisers or start-up counts as its own.
  HostSnapshot before = HostSnapshot::take();
  // RTLD_NOW resolves every symbol at once, so a missing one fails here rather than at a later
  // call. RTLD_LOCAL keeps the module's symbols out of the global namespace.
  void* handle = dlopen(ed::toUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = L"Unable to load " + path + L": " + ed::fromUtf8(dlerror());
    return false;
  }
  auto m = std::make_unique<LoadedModule>();
  m->path = path;
  m->name = name;
  m->handle = handle;
  m->entry = reinterpret_cast<AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*)>(dlsym(handle, "acrxEntryPoint"));
  if (!m->entry) {
    dlclose(handle);
    error = L"Unable to load " + path + L": it has no acrxEntryPoint.";
    return false;
  }
  m->dllMain = reinterpret_cast<BOOL (*)(HINSTANCE, DWORD, void*)>(dlsym(handle, "DllMain"));
  // The instance handle comes from the entry point's address, so it names the mapped file that
  // holds acrxEntryPoint.
  m->instance = hostModuleHandleFromAddress(reinterpret_cast<const void*>(m->entry));
  LoadedModule* loaded = m.get();
  // The module is listed before DllMain and kInitAppMsg run, so find already sees it during
  // start-up.
  modules_.push_back(std::move(m));
  if (loaded->dllMain && !loaded->dllMain(loaded->instance, kProcessAttach, nullptr)) {
    error = L"Unable to load " + path + L": its initialisation failed.";
    modules_.pop_back();
    dlclose(handle);
    return false;
  }
  // A refusal undoes the attach: DllMain hears detach, the linker forgets the app id, the entry is
  // removed and the library is closed, with no snapshot kept.
  if (loaded->entry(AcRx::kInitAppMsg, loaded->appId()) != AcRx::kRetOK) {
    error = L"Unable to load " + path + L": the module refused to start.";
    if (loaded->dllMain) loaded->dllMain(loaded->instance, kProcessDetach, nullptr);
    if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->forgetApplication(loaded->appId());
    modules_.pop_back();
    dlclose(handle);
    return false;
  }
  // Only a module that started keeps a snapshot for its unload audit.
  loadSnapshots().push_back({loaded, before});
  return true;
}

// The module hears kUnloadAppMsg and detach while its code is still mapped; only then is it
// closed, its resources dropped and its app id forgotten. The audit and release follow, and the
// LoadedModule is destroyed last, so m stays valid until then.
bool ModuleLoader::unload(const std::wstring& nameOrPath, std::wstring& error, std::vector<std::wstring>* leftovers) {
  LoadedModule* m = find(nameOrPath);
  if (!m) {
    error = L"\"" + nameOrPath + L"\" is not loaded.";
    return false;
  }
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // A locked module is refused before it hears any message.
  if (linker && linker->isApplicationLocked(m->appId())) {
    error = L"\"" + m->name + L"\" is locked and cannot be unloaded.";
    return false;
  }
  m->entry(AcRx::kUnloadAppMsg, m->appId());
  if (m->dllMain) m->dllMain(m->instance, kProcessDetach, nullptr);
  HINSTANCE instance = m->instance;
  dlclose(m->handle);
  hostRemoveModuleResources(instance);
  if (linker) linker->forgetApplication(m->appId());
  HostSnapshot before;
  auto& snaps = loadSnapshots();
  auto it = std::find_if(snaps.begin(), snaps.end(), [&](auto& p) { return p.first == m; });
  if (it != snaps.end()) {
    before = it->second;
    snaps.erase(it);
  }
  // The new snapshot is taken after the library is closed, so anything the module failed to remove
  // during kUnloadAppMsg shows up here.
  std::vector<std::wstring> found = auditLeftovers(before, HostSnapshot::take());
  for (const std::wstring& line : found) ed::print(L"Audit after unloading " + m->name + L": " + line + L"\n");
  releaseLeftovers(before);
  if (leftovers) *leftovers = found;
  std::erase_if(modules_, [&](auto& p) { return p.get() == m; });
  return true;
}

// Each module is unlocked first, so unload's lock check cannot refuse it, and modules go newest
// first.
void ModuleLoader::unloadAll() {
  while (!modules_.empty()) {
    LoadedModule* m = modules_.back().get();
    std::wstring name = m->name, error;
    if (AcRxDynamicLinker* linker = acrxDynamicLinker) linker->unlockApplication(m->appId());
    if (unload(name, error))
      ed::print(L"Module " + name + L" unloaded.\n");
    else
      ed::print(error + L"\n");
  }
}

// The result is kRetError when no module matches; otherwise it is the module's own reply.
AcRx::AppRetCode ModuleLoader::send(const std::wstring& nameOrPath, AcRx::AppMsgCode msg) {
  LoadedModule* m = find(nameOrPath);
  return m ? m->entry(msg, m->appId()) : AcRx::kRetError;
}

}  // namespace host::ap
