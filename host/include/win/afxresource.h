#pragma once
// Module resources and the framework's resource chain.
//
// A module declares its string table, dialog templates and menus in C++ (HostResourceTable) and
// attaches them to its own module handle with a static HostModuleResources object, so that they
// are compiled with the module. A module handle (HINSTANCE) is the base address of the loaded
// object, as on Windows; hostModuleHandleFromAddress gives it for any address inside the object.
//
// Lookup rule (LoadString, dialogs, menus): the current resource handle (AfxGetResourceHandle)
// first, then each module of the CDynLinkLibrary chain in the order they joined it.
#include <map>
#include <string>
#include <vector>

#include "windef.h"

struct HostDialogItem {
  UINT id = 0;
  std::wstring className;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX", "SysTreeView32", ...
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

// A template's control, its style as given (WS_CHILD and WS_VISIBLE are not added).
inline HostDialogItem hostDialogItem(UINT id, const wchar_t* className, const wchar_t* text, DWORD style, short x,
                                     short y, short cx, short cy, DWORD exStyle = 0) {
  HostDialogItem item;
  item.id = id;
  item.className = className;
  item.text = text;
  item.style = style;
  item.exStyle = exStyle;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

struct HostDialogTemplate {
  std::wstring caption;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::wstring fontName;
  int fontSize = 8;
  std::vector<HostDialogItem> items;
};

struct HostMenuItem {
  UINT id = 0;                         // 0 for a popup or a separator
  std::wstring text;                   // empty for a separator
  UINT flags = 0;                      // MF_* values
  std::vector<HostMenuItem> children;  // a popup when not empty
};

struct HostMenuTemplate {
  std::vector<HostMenuItem> items;
};

struct HostResourceTable {
  std::map<UINT, std::wstring> strings;
  std::map<UINT, HostDialogTemplate> dialogs;
  std::map<UINT, HostMenuTemplate> menus;
};

// The module that contains `address` (its base address); null when none does.
HINSTANCE hostModuleHandleFromAddress(const void* address);
// The host's own module handle.
HINSTANCE hostOwnModuleHandle();

// Adds resources to a module (entries with an existing id replace the old ones) / drops them all.
void hostAddModuleResources(HINSTANCE module, HostResourceTable table);
void hostRemoveModuleResources(HINSTANCE module);

// Attaches a table to the module that defines this object, for its lifetime.
class HostModuleResources {
 public:
  explicit HostModuleResources(HostResourceTable table);
  ~HostModuleResources();
  HostModuleResources(const HostModuleResources&) = delete;
  HostModuleResources& operator=(const HostModuleResources&) = delete;
  HINSTANCE module() const { return module_; }

 private:
  HINSTANCE module_;
};

// Lookups by the rule above; the results stay valid while the module's resources stay attached.
// `foundIn` (optional) receives the module that had the entry.
const wchar_t* hostFindString(UINT id, HINSTANCE* foundIn = nullptr);
const HostDialogTemplate* hostFindDialogTemplate(UINT id, HINSTANCE* foundIn = nullptr);
const HostMenuTemplate* hostFindMenuTemplate(UINT id, HINSTANCE* foundIn = nullptr);
// Lookups in one module only.
const wchar_t* hostFindStringIn(HINSTANCE module, UINT id);
const HostDialogTemplate* hostFindDialogTemplateIn(HINSTANCE module, UINT id);
const HostMenuTemplate* hostFindMenuTemplateIn(HINSTANCE module, UINT id);

// --- The framework's names ---
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Takes the module's CDynLinkLibrary objects out of the chain and deletes them.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Puts a module into the resource chain while it exists.
class CDynLinkLibrary {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
  BOOL m_bSystem;
};

HINSTANCE AfxGetResourceHandle();  // the host's own handle until one is set
void AfxSetResourceHandle(HINSTANCE resource);
HINSTANCE AfxGetInstanceHandle();

// The modules of the chain, in search order after the current handle (host diagnostics).
std::vector<HINSTANCE> hostResourceChain();
