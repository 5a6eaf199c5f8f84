// A module that hostshell loads beside vemtrax for the whole-process ROUND bench
// (bench_commands_scaling --process). PROBE_WALK is the floor: a bare walk of the records of
// model space's entities through the platform's calls alone (each entity's extension
// dictionary, each entry's XRecord read into a chain), printed as "walk SECONDS ITEMS".
// PROBE_CLOCK prints the thread's CPU clock ("clock SECONDS"), read before and after the
// command the bench times.
#include <memory>

#include "ThreadClock.h"
#include "accmd.h"
#include "acedads.h"
#include "acrxapp.h"
#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbxrecord.h"

namespace {

// The items of the XRecords of the entity's extension dictionary.
long walkEntity(AcDbObjectId entityId) {
  AcDbObjectId dictionaryId;
  {
    AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
    if (!entity) return 0;
    dictionaryId = entity->extensionDictionary();
  }
  AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
  if (!dictionary) return 0;
  long items = 0;
  std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
  for (; it && !it->done(); it->next()) {
    AcDbObjectPointer<AcDbXrecord> record(it->objectId(), AcDb::kForRead);
    resbuf* chain = nullptr;
    if (!record || record->rbChain(&chain) != Acad::eOk) continue;
    for (const resbuf* item = chain; item; item = item->rbnext) ++items;
    acutRelRb(chain);
  }
  return items;
}

void cmdWalk() {
  const double start = threadCpuSeconds();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  long items = 0;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (!space || space->newIterator(raw) != Acad::eOk) return;
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk) items += walkEntity(id);
    }
  }
  acutPrintf(L"walk %.6f %ld\n", threadCpuSeconds() - start, items);
}

void cmdClock() { acutPrintf(L"clock %.6f\n", threadCpuSeconds()); }

class RoundProbeApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    const AcRx::AppRetCode rc = AcRxArxApp::On_kInitAppMsg(pkt);
    acedRegCmds->addCommand(L"ROUNDPROBE", L"PROBE_WALK", L"PROBE_WALK", ACRX_CMD_MODAL, cmdWalk);
    acedRegCmds->addCommand(L"ROUNDPROBE", L"PROBE_CLOCK", L"PROBE_CLOCK", ACRX_CMD_MODAL,
                            cmdClock);
    return rc;
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
    acedRegCmds->removeGroup(L"ROUNDPROBE");
    return AcRxArxApp::On_kUnloadAppMsg(pkt);
  }
  void RegisterServerComponents() override {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(RoundProbeApp)
