#pragma once
// The application framework a module derives its application class from: one virtual
// handler per message code, and the exported entry point that dispatches to them.
#include "acrx.h"
#include "windef.h"

class AcRxDbxApp {
 public:
  AcRxDbxApp() = default;
  virtual ~AcRxDbxApp() = default;
  AcRxDbxApp(const AcRxDbxApp&) = delete;
  AcRxDbxApp& operator=(const AcRxDbxApp&) = delete;

  // Keeps the module handle, unlocks the application, registers it as MDI-aware, calls
  // RegisterServerComponents and registers the (empty) class section.
  virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt);
  virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
  virtual AcRx::AppRetCode On_kLoadDwgMsg(void* pkt);
  virtual AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt);
  virtual AcRx::AppRetCode On_kInvkSubrMsg(void* pkt);
  virtual AcRx::AppRetCode On_kCfgMsg(void* pkt);
  virtual AcRx::AppRetCode On_kEndMsg(void* pkt);
  virtual AcRx::AppRetCode On_kQuitMsg(void* pkt);
  virtual AcRx::AppRetCode On_kSaveMsg(void* pkt);
  virtual AcRx::AppRetCode On_kDependencyMsg(void* pkt);
  virtual AcRx::AppRetCode On_kNoDependencyMsg(void* pkt);
  virtual AcRx::AppRetCode On_kOleUnloadAppMsg(void* pkt);
  virtual AcRx::AppRetCode On_kPreQuitMsg(void* pkt);
  virtual AcRx::AppRetCode On_kInitDialogMsg(void* pkt);
  virtual AcRx::AppRetCode On_kEndDialogMsg(void* pkt);
  virtual AcRx::AppRetCode On_kNullMsg(void* pkt);
  virtual void RegisterServerComponents() = 0;

  // Codes 1 to 15 call the handler of that code, 0 the null handler; any other code
  // gives kRetOK without calling anything.
  AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

  HINSTANCE GetModuleInstance() const { return m_hdllInstance; }

 protected:
  HINSTANCE m_hdllInstance = nullptr;
  int m_registeredClasses = 0;  // the class section (empty here)
};

class AcRxArxApp : public AcRxDbxApp {
 public:
  // The framework's initialisation first, then the (empty) command and ADS-function
  // sections.
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  // Removes the entries of those sections.
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  // Define, undefine and invoke the functions of the ADS-function table.
  AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) override;
  AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) override;
  AcRx::AppRetCode On_kInvkSubrMsg(void* pkt) override;

 protected:
  int m_registeredCommands = 0;  // the command section (empty here)
  int m_adsFunctions = 0;        // the ADS-function table (empty here)
  int m_definedAdsFunctions = 0;
};

// The module's entry point, exported with C linkage.
#define ACRX_EXPORT_ENTRY extern "C" __attribute__((visibility("default")))

// Defines the application object and the exported entry point.
#define IMPLEMENT_ARX_ENTRYPOINT(classname)                                            \
  classname theArxApp;                                                                 \
  ACRX_EXPORT_ENTRY AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) { \
    return theArxApp.acrxEntryPoint(msg, pkt);                                         \
  }
