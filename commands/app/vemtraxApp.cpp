#include "commands/app/vemtraxApp.h"

#include "commands/app/Commands.h"

AcRx::AppRetCode CvemtraxApp::On_kInitAppMsg(void* pkt) {
  AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
  registerCommands();
  return result;
}

AcRx::AppRetCode CvemtraxApp::On_kUnloadAppMsg(void* pkt) {
  removeCommands();
  return AcRxArxApp::On_kUnloadAppMsg(pkt);
}

void CvemtraxApp::RegisterServerComponents() {}

IMPLEMENT_ARX_ENTRYPOINT(CvemtraxApp)
