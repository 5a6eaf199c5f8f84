// A module whose commands are built on the command frame, for the frame's transcript tests:
// the resource scope on every way out, the description test, selection gathering with its
// filters, and option prompts with remembered answers.
#include "accmd.h"
#include "acdocman.h"
#include "acedads.h"
#include "acmap.h"
#include "acrxapp.h"
#include "afxresource.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/Prompts.h"
#include "commands/frame/Report.h"
#include "commands/frame/Selection.h"
#include "dbmain.h"
#include "ent_curves.h"
#include "model/Description.h"

namespace {

Description g_description;
int g_remembered = 1;

// FRAME_THROW: a value conversion fails halfway through the command.
void cmdThrow() {
  runCommand({}, &g_description, [] {
    acutPrintf(L"Converting...\n");
    throw AcMap::kErrTypeMismatch;
  });
  acutPrintf(L"Resources restored: %s\n",
             AfxGetResourceHandle() != moduleResourceHandle() ? L"yes" : L"no");
}

// FRAME_NOFILE: a command that needs a description when none is loaded.
void cmdNoFile() {
  runCommand({}, nullptr, [] { acutPrintf(L"This is never printed.\n"); });
}

AcDbObjectId addLayer(AcDbDatabase* db, const wchar_t* name, bool frozen, bool locked, bool off) {
  AcDbLayerTable* table = nullptr;
  db->getSymbolTable(table, AcDb::kForWrite);
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(name);
  layer->setIsFrozen(frozen);
  layer->setIsLocked(locked);
  layer->setIsOff(off);
  AcDbObjectId id;
  table->add(id, layer);
  layer->close();
  table->close();
  return id;
}

// FRAME_LAYERS: one line on each of the layers Frozen, Locked, Off and Usable.
void cmdLayers() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId layers[] = {
      addLayer(db, L"Frozen", true, false, false), addLayer(db, L"Locked", false, true, false),
      addLayer(db, L"Off", false, false, true), addLayer(db, L"Usable", false, false, false)};
  AcDbBlockTableRecord* space = nullptr;
  acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
  for (AcDbObjectId layer : layers) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    line->setLayer(layer);
    space->appendAcDbEntity(line);
    line->close();
  }
  space->close();
}

// FRAME_SEL: implied, interactive or model space, the filters, and the result.
void cmdSel() {
  runCommand({}, &g_description, [] {
    EntityIdList ids;
    if (!gatherSelection(SelectionSource::ImpliedInteractiveOrModelSpace, ids)) return;
    if (ids.empty()) {
      reportNothingSelected();
      return;
    }
    filterByLayerState(ids);
    filterOpenable(ids);
    reportSelection(ids);
    acutPrintf(L"\n");
  });
}

// FRAME_OPT: an option prompt with its remembered answer.
void cmdOpt() {
  runCommand({}, &g_description, [] {
    if (!askOption(L"Match [0/1]<%i>: ", g_remembered)) return;
    acutPrintf(L"Match is %i\n", g_remembered);
  });
}

class FrameTestApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    AcRx::AppRetCode rc = AcRxArxApp::On_kInitAppMsg(pkt);
    setModuleResourceHandle(hostModuleHandleFromAddress(reinterpret_cast<const void*>(&cmdThrow)));
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
    const struct {
      const wchar_t* name;
      void (*handler)();
    } cmds[] = {{L"FRAME_THROW", cmdThrow},
                {L"FRAME_NOFILE", cmdNoFile},
                {L"FRAME_LAYERS", cmdLayers},
                {L"FRAME_SEL", cmdSel},
                {L"FRAME_OPT", cmdOpt}};
    for (const auto& c : cmds) stack->addCommand(L"FRAMETEST", c.name, c.name, 70, c.handler);
    return rc;
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
    stack->removeGroup(L"FRAMETEST");
    return AcRxArxApp::On_kUnloadAppMsg(pkt);
  }
  void RegisterServerComponents() override {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(FrameTestApp)
