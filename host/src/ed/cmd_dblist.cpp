// DBLIST: the entities of the current space, in drawing order: class, handle and layer.
#include "dbentity.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"

namespace host::ed {
namespace {

// Each entity of the current space is opened for reading. One that fails to open is skipped and
// not counted. The closing line uses "entity" for exactly one and "entities" otherwise, e.g. "0
// entities.".
void listEntities() {
  int count = 0;
  for (AcDbObjectId id : currentSpaceEntities()) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) continue;
    ACHAR handle[17];
    id.handle().getIntoAsciiBuffer(handle, 17);
    // The layer string from layer() is released with acutDelString once it is printed. A null
    // layer prints as empty.
    ACHAR* layer = ent->layer();
    print(std::wstring(ent->isA()->name()) + L"  handle " + handle + L"  layer " + (layer ? layer : L"") + L"\n");
    acutDelString(layer);
    ++count;
  }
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
