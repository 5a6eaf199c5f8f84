// The module's entry routine: before the host's first message the module becomes an
// extension module, so its string table, dialogs and menus can be found, and starts the
// host's user-interface library; at detach it leaves the resource chain again.
#include "acui.h"
#include "afxresource.h"
#include "commands/frame/CommandFrame.h"

namespace {
AFX_EXTENSION_MODULE g_extensionModule;
}

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               void*) {
  if (reason == 1) {  // process attach
    if (!AfxInitExtensionModule(g_extensionModule, instance)) return FALSE;
    new CDynLinkLibrary(g_extensionModule);  // owned by the resource chain
    InitAcUiDLL();
    setModuleResourceHandle(instance);
  } else if (reason == 0) {  // process detach
    AfxTermExtensionModule(g_extensionModule);
  }
  return TRUE;
}
