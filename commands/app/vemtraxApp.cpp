#include "commands/app/vemtraxApp.h"

#include <memory>

#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "engine/drawing/CommandWatcher.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "gui/GuiInstall.h"
#include "model/Description.h"

namespace {
// While the module is loaded, a description built from a path alone uses the drawing's
// Object Data store and imports its dependency files.
std::unique_ptr<InstalledEngineReaderDrawing> g_readerDrawing;
}  // namespace

AcRx::AppRetCode CvemtraxApp::On_kInitAppMsg(void* pkt) {
  AcRx::AppRetCode result = AcRxArxApp::On_kInitAppMsg(pkt);
  g_readerDrawing = std::make_unique<InstalledEngineReaderDrawing>();
  installGui();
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
  g_readerDrawing.reset();
  return AcRxArxApp::On_kUnloadAppMsg(pkt);
}

void CvemtraxApp::RegisterServerComponents() {}

IMPLEMENT_ARX_ENTRYPOINT(CvemtraxApp)
