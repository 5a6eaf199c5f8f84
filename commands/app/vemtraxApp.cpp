#include "commands/app/vemtraxApp.h"

#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "engine/CommandWatcher.h"
#include "model/Description.h"

AcRx::AppRetCode CvemtraxApp::On_kInitAppMsg(void* pkt) {
  AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
  registerCommands();
  return result;
}

AcRx::AppRetCode CvemtraxApp::On_kUnloadAppMsg(void* pkt) {
  // First, while the host is intact: no reactor of the module may outlive it, and no
  // finishing callback may reach the description deleted below.
  g_commandWatcher.endDraw();
  // The palettes write their lists while the description still exists, and their pages
  // take their reactors with them.
  runPaletteStep(paletteUi().unload);
  delete g_currentDescription;
  g_currentDescription = nullptr;
  removeCommands();
  return AcRxArxApp::On_kUnloadAppMsg(pkt);
}

void CvemtraxApp::RegisterServerComponents() {}

IMPLEMENT_ARX_ENTRYPOINT(CvemtraxApp)
