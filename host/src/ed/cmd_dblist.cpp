// DBLIST: the entities of the current space, in drawing order: class, handle and layer.
#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "editor.h"

namespace host::ed {
namespace {

void listEntities() {
  EditorDocument* doc = currentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbBlockTableRecord* space = nullptr;
  if (!db || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  int count = 0;
  if (space->newIterator(it, true, true) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      AcDbEntity* ent = nullptr;
      if (it->getEntityId(id) != Acad::eOk || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
        continue;
      ACHAR handle[17];
      id.handle().getIntoAsciiBuffer(handle, 17);
      ACHAR* layer = ent->layer();
      print(std::wstring(ent->isA()->name()) + L"  handle " + handle + L"  layer " +
            (layer ? layer : L"") + L"\n");
      acutDelString(layer);
      ent->close();
      ++count;
    }
    delete it;
  }
  space->close();
  print(std::to_wstring(count) + L" entit" + (count == 1 ? L"y" : L"ies") + L".\n");
}

BuiltinTask dblistCommand() {
  listEntities();
  co_return;
}

const BuiltinCommand kDblist{L"DBLIST", false, &dblistCommand};
const BuiltinRegistration registration(kDblist);

}  // namespace
}  // namespace host::ed
