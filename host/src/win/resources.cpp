// Resource tables of the modules and the framework's resource chain.
#include <dlfcn.h>

#include <algorithm>
#include <mutex>

#include "afxresource.h"

namespace {

// The mutex is recursive because searchChain calls AfxGetResourceHandle while holding it, and that
// function locks it again.
struct Registry {
  std::recursive_mutex mutex;
  std::map<HINSTANCE, HostResourceTable> tables;
  std::vector<CDynLinkLibrary*> chain;  // in the order the libraries joined
  HINSTANCE current = nullptr;          // null: the host's own handle
};

// Never destroyed: modules register and unregister during static initialisation and teardown.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

template <typename T>
const T* findIn(const std::map<UINT, T>& entries, UINT id) {
  const auto it = entries.find(id);
  return it == entries.end() ? nullptr : &it->second;
}

// Applies `find(table)` to the current handle's table, then to each library of the chain.
template <typename T, typename Find>
const T* searchChain(HINSTANCE* foundIn, Find find) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<HINSTANCE> order{AfxGetResourceHandle()};
  for (const CDynLinkLibrary* lib : r.chain) order.push_back(lib->m_hResource);
  for (HINSTANCE module : order) {
    const auto t = r.tables.find(module);
    if (t == r.tables.end()) continue;
    if (const T* hit = find(t->second)) {
      if (foundIn) *foundIn = module;
      return hit;
    }
  }
  return nullptr;
}

template <typename T, typename Find>
const T* searchModule(HINSTANCE module, Find find) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto t = r.tables.find(module);
  return t == r.tables.end() ? nullptr : find(t->second);
}

const std::wstring* strings(const HostResourceTable& t, UINT id) { return findIn(t.strings, id); }

}  // namespace

// dladdr gives the base of the loaded object that contains the address, so any address inside a
// module maps to that module's handle. A null or unknown address gives null.
HINSTANCE hostModuleHandleFromAddress(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

HINSTANCE hostOwnModuleHandle() {
  // Computed once from this function's own address, so it names the module this code is loaded in.
  static const HINSTANCE self = hostModuleHandleFromAddress(reinterpret_cast<const void*>(&hostOwnModuleHandle));
  return self;
}

void hostAddModuleResources(HINSTANCE module, HostResourceTable table) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Merges into any existing table for the module: a repeated id is overwritten and the other ids
  // are kept.
  HostResourceTable& t = r.tables[module];
  for (auto& [id, s] : table.strings) t.strings[id] = std::move(s);
  for (auto& [id, d] : table.dialogs) t.dialogs[id] = std::move(d);
  for (auto& [id, m] : table.menus) t.menus[id] = std::move(m);
}

void hostRemoveModuleResources(HINSTANCE module) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Drops the whole table; chain entries that name the module remain.
  r.tables.erase(module);
}

// Uses the object's own address, so a static instance inside a library registers under that
// library's handle and unregisters when the library's statics are destroyed.
HostModuleResources::HostModuleResources(HostResourceTable table) : module_(hostModuleHandleFromAddress(this)) {
  hostAddModuleResources(module_, std::move(table));
}

HostModuleResources::~HostModuleResources() { hostRemoveModuleResources(module_); }

const wchar_t* hostFindString(UINT id, HINSTANCE* foundIn) {
  const std::wstring* s =
      searchChain<std::wstring>(foundIn, [id](const HostResourceTable& t) { return strings(t, id); });
  return s ? s->c_str() : nullptr;
}

const HostDialogTemplate* hostFindDialogTemplate(UINT id, HINSTANCE* foundIn) {
  return searchChain<HostDialogTemplate>(foundIn, [id](const HostResourceTable& t) { return findIn(t.dialogs, id); });
}

const HostMenuTemplate* hostFindMenuTemplate(UINT id, HINSTANCE* foundIn) {
  return searchChain<HostMenuTemplate>(foundIn, [id](const HostResourceTable& t) { return findIn(t.menus, id); });
}

const wchar_t* hostFindStringIn(HINSTANCE module, UINT id) {
  const std::wstring* s =
      searchModule<std::wstring>(module, [id](const HostResourceTable& t) { return strings(t, id); });
  return s ? s->c_str() : nullptr;
}

const HostDialogTemplate* hostFindDialogTemplateIn(HINSTANCE module, UINT id) {
  return searchModule<HostDialogTemplate>(module, [id](const HostResourceTable& t) { return findIn(t.dialogs, id); });
}

const HostMenuTemplate* hostFindMenuTemplateIn(HINSTANCE module, UINT id) {
  return searchModule<HostMenuTemplate>(module, [id](const HostResourceTable& t) { return findIn(t.menus, id); });
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  state.hModule = module;
  // Resources are looked up in the module itself.
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL /*all*/) {
  std::vector<CDynLinkLibrary*> mine;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (CDynLinkLibrary* lib : r.chain)
      if (lib->m_hModule == state.hModule) mine.push_back(lib);
  }
  // Libraries are collected first and deleted afterwards, because each destructor erases itself
  // from `chain`, which would invalidate a loop still walking it.
  for (CDynLinkLibrary* lib : mine) delete lib;  // each destructor leaves the chain
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system)
    : CDynLinkLibrary(state.hModule, state.hResource) {
  // Set after the delegated constructor has already added the library to the chain.
  m_bSystem = system;
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource)
    : m_hModule(module), m_hResource(resource), m_bSystem(FALSE) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Joins the end of the chain, so later libraries are searched after earlier ones.
  r.chain.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.chain.erase(std::remove(r.chain.begin(), r.chain.end(), this), r.chain.end());
}

HINSTANCE AfxGetResourceHandle() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // A null current handle means the host's own module, so AfxSetResourceHandle(nullptr) restores
  // the default.
  return r.current ? r.current : hostOwnModuleHandle();
}

void AfxSetResourceHandle(HINSTANCE resource) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.current = resource;
}

HINSTANCE AfxGetInstanceHandle() { return hostOwnModuleHandle(); }

std::vector<HINSTANCE> hostResourceChain() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<HINSTANCE> out;
  // The list holds the chain's resource handles in join order, without the current handle that
  // searchChain puts first.
  for (const CDynLinkLibrary* lib : r.chain) out.push_back(lib->m_hResource);
  return out;
}
