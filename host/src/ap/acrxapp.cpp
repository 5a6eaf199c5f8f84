// The application framework.
#include "acrxapp.h"

#include "afxresource.h"
#include "rxdlinkr.h"

// The module handle is found from this object's address. When a dynamic linker exists, the app is
// unlocked, so ModuleLoader::unload's lock check passes, and it is registered as MDI-aware before
// its server components are registered.
AcRx::AppRetCode AcRxDbxApp::On_kInitAppMsg(void* pkt) {
  m_hdllInstance = hostModuleHandleFromAddress(this);
  if (AcRxDynamicLinker* linker = acrxDynamicLinker) {
    linker->unlockApplication(pkt);
    linker->registerAppMDIAware(pkt);
  }
  RegisterServerComponents();
  m_registeredClasses = 0;
  return AcRx::kRetOK;
}

// Unloading here only clears the class count.
AcRx::AppRetCode AcRxDbxApp::On_kUnloadAppMsg(void*) {
  m_registeredClasses = 0;
  return AcRx::kRetOK;
}

// These handlers accept their message and do nothing; AcRxArxApp overrides some of them.
AcRx::AppRetCode AcRxDbxApp::On_kLoadDwgMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kUnloadDwgMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kInvkSubrMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kCfgMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kEndMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kQuitMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kSaveMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kDependencyMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kNoDependencyMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kOleUnloadAppMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kPreQuitMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kInitDialogMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kEndDialogMsg(void*) { return AcRx::kRetOK; }
AcRx::AppRetCode AcRxDbxApp::On_kNullMsg(void*) { return AcRx::kRetOK; }

// Each known message code goes to its handler, and codes without a case are accepted with kRetOK
// rather than refused.
AcRx::AppRetCode AcRxDbxApp::acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) {
  switch (static_cast<int>(msg)) {
    case AcRx::kNullMsg: return On_kNullMsg(pkt);
    case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
    case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
    case AcRx::kLoadDwgMsg: return On_kLoadDwgMsg(pkt);
    case AcRx::kUnloadDwgMsg: return On_kUnloadDwgMsg(pkt);
    case AcRx::kInvkSubrMsg: return On_kInvkSubrMsg(pkt);
    case AcRx::kCfgMsg: return On_kCfgMsg(pkt);
    case AcRx::kEndMsg: return On_kEndMsg(pkt);
    case AcRx::kQuitMsg: return On_kQuitMsg(pkt);
    case AcRx::kSaveMsg: return On_kSaveMsg(pkt);
    case AcRx::kDependencyMsg: return On_kDependencyMsg(pkt);
    case AcRx::kNoDependencyMsg: return On_kNoDependencyMsg(pkt);
    case AcRx::kOleUnloadAppMsg: return On_kOleUnloadAppMsg(pkt);
    case AcRx::kPreQuitMsg: return On_kPreQuitMsg(pkt);
    case AcRx::kInitDialogMsg: return On_kInitDialogMsg(pkt);
    case AcRx::kEndDialogMsg: return On_kEndDialogMsg(pkt);
    default: return AcRx::kRetOK;
  }
}

// The base start-up runs first, then the command and function counts are cleared; the base's
// result is passed on unchanged.
AcRx::AppRetCode AcRxArxApp::On_kInitAppMsg(void* pkt) {
  AcRx::AppRetCode result = AcRxDbxApp::On_kInitAppMsg(pkt);
  m_registeredCommands = 0;
  m_adsFunctions = 0;
  return result;
}

// The derived counts are cleared before the base handler runs.
AcRx::AppRetCode AcRxArxApp::On_kUnloadAppMsg(void* pkt) {
  m_registeredCommands = 0;
  m_adsFunctions = 0;
  m_definedAdsFunctions = 0;
  return AcRxDbxApp::On_kUnloadAppMsg(pkt);
}

// Loading a drawing marks all of the module's functions as defined, and unloading the drawing
// clears that.
AcRx::AppRetCode AcRxArxApp::On_kLoadDwgMsg(void*) {
  m_definedAdsFunctions = m_adsFunctions;
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxArxApp::On_kUnloadDwgMsg(void*) {
  m_definedAdsFunctions = 0;
  return AcRx::kRetOK;
}

AcRx::AppRetCode AcRxArxApp::On_kInvkSubrMsg(void*) {
  return AcRx::kRetOK;  // no function of the (empty) table can be asked for
}
