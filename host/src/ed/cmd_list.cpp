// LIST: for each selected entity (the pick-first set when there is one), its class,
// handle and common properties, the key geometry of its class, and the entries of its
// extension dictionary with the typed values of their records, one per line.
#include <string>
#include <vector>

#include "dbads.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbentity.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edselectionprompt.h"
#include "entity_geometry.h"
#include "wformat.h"

namespace host::ed {
namespace {

std::wstring colourText(const AcCmColor& c) {
  if (c.isByLayer()) return L"BYLAYER";
  if (c.isByBlock()) return L"BYBLOCK";
  if (c.isNone()) return L"NONE";
  if (c.isByColor()) return hostFormat(L"RGB %d,%d,%d", c.red(), c.green(), c.blue());
  return std::to_wstring(c.colorIndex());
}

std::wstring lineweightText(AcDb::LineWeight w) {
  switch (static_cast<int>(w)) {
    case -1: return L"BYLAYER";
    case -2: return L"BYBLOCK";
    case -3: return L"DEFAULT";
    default: return hostFormat(L"%.2f mm", static_cast<int>(w) / 100.0);
  }
}

std::wstring handleText(AcDbObjectId id) {
  ACHAR buffer[17];
  id.handle().getIntoAsciiBuffer(buffer, 17);
  return buffer;
}

std::wstring valueText(const resbuf* rb) {
  switch (acutResbufKind(rb->restype)) {
    case ResbufKind::String: return L"\"" + std::wstring(rb->resval.rstring ? rb->resval.rstring : L"") + L"\"";
    case ResbufKind::Point:
      return hostFormat(L"%.4f,%.4f,%.4f", rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    case ResbufKind::Real: return hostFormat(L"%.4f", rb->resval.rreal);
    case ResbufKind::Short: return std::to_wstring(rb->resval.rint);
    case ResbufKind::Long: return std::to_wstring(rb->resval.rlong);
    case ResbufKind::Int64: return std::to_wstring(rb->resval.mnInt64);
    case ResbufKind::Name: {
      AcDbObjectId id;
      if (acdbGetObjectId(id, rb->resval.rlname) != Acad::eOk || id.isNull()) return L"(null id)";
      return L"handle " + handleText(id);
    }
    case ResbufKind::Binary: return hostFormat(L"(%d bytes)", rb->resval.rbinary.clen);
    case ResbufKind::Handle: return L"(handle)";
    case ResbufKind::None: break;
  }
  return L"";
}

// Object Data keeps all records of one table back to back in one XRecord under the table's
// name; the table's definition in the drawing's "ODEMUDATA" dictionary, a name and a default
// per column, gives the items per record. 0 when the drawing defines no such table.
size_t recordLength(AcDbDatabase* db, const ACHAR* table) {
  AcDbDictionary* named = nullptr;
  if (!db || db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbObjectId tablesId;
  Acad::ErrorStatus found = named->getAt(L"ODEMUDATA", tablesId);
  named->close();
  if (found != Acad::eOk) return 0;
  AcDbObjectPointer<AcDbDictionary> tables(tablesId, AcDb::kForRead);
  AcDbObjectId definitionId;
  if (tables.openStatus() != Acad::eOk || tables->getAt(table, definitionId) != Acad::eOk) return 0;
  AcDbObjectPointer<AcDbXrecord> definition(definitionId, AcDb::kForRead);
  resbuf* chain = nullptr;
  if (definition.openStatus() != Acad::eOk || definition->rbChain(&chain) != Acad::eOk) return 0;
  size_t items = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++items;
  acutRelRb(chain);
  return items / 2;
}

// An XRecord's items under its key; each record of a table (recordLength items) under a key
// of its own, so that two records do not read as one.
void listXrecord(const AcDbXrecord& xrec, const std::wstring& key, const std::wstring& indent, size_t recordLength) {
  resbuf* chain = nullptr;
  if (xrec.rbChain(&chain) != Acad::eOk || !chain) {
    print(indent + key + L"\n");
    return;
  }
  size_t item = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext, ++item) {
    if (item == 0 || (recordLength > 0 && item % recordLength == 0)) print(indent + key + L"\n");
    print(indent + L"  (" + std::to_wstring(rb->restype) + L") " + valueText(rb) + L"\n");
  }
  acutRelRb(chain);
}

// The entries of a dictionary, nested dictionaries indented under their key. An entity's
// extension dictionary (records set) also splits Object Data records apart.
void listDictionary(AcDbObjectId dictId, const std::wstring& indent, bool records) {
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
  if (dict.openStatus() != Acad::eOk) return;
  AcDbDictionaryIterator* it = dict->newIterator();
  for (; it && !it->done(); it->next()) {
    AcDbObject* obj = nullptr;
    if (it->getObject(obj, AcDb::kForRead) != Acad::eOk) {
      print(indent + it->name() + L"\n");
      continue;
    }
    if (auto* xrec = AcDbXrecord::cast(obj)) {
      listXrecord(*xrec, it->name(), indent, records ? recordLength(dict->database(), it->name()) : 0);
      obj->close();
    } else if (AcDbDictionary::cast(obj)) {
      print(indent + it->name() + L"\n");
      AcDbObjectId nested = obj->objectId();
      obj->close();
      listDictionary(nested, indent + L"  ", false);
    } else {
      print(indent + it->name() + L"\n");
      print(indent + L"  " + obj->isA()->name() + L"\n");
      obj->close();
    }
  }
  delete it;
}

void listEntity(AcDbObjectId id) {
  AcDbEntityPointer ent(id, AcDb::kForRead);
  if (ent.openStatus() != Acad::eOk) return;
  ACHAR* layer = ent->layer();
  ACHAR* linetype = ent->linetype();
  print(std::wstring(ent->isA()->name()) + L"  handle " + handleText(id) + L"  layer \"" + (layer ? layer : L"") +
        L"\"\n");
  print(L"  colour " + colourText(ent->color()) + L"  linetype " + (linetype ? linetype : L"") + L"  lineweight " +
        lineweightText(ent->lineWeight()) + hostFormat(L"  linetype scale %.4f\n", ent->linetypeScale()));
  acutDelString(layer);
  acutDelString(linetype);
  for (const std::wstring& line : geometryLines(ent.object())) print(L"  " + line + L"\n");
  AcDbObjectId ext = ent->extensionDictionary();
  ent.close();
  if (ext.isNull()) return;
  print(L"  extension dictionary:\n");
  listDictionary(ext, L"    ", true);
}

BuiltinTask listCommand() {
  std::vector<AcDbObjectId> ids = pickfirstIds();
  if (ids.empty()) {
    SelectionPrompt selection;
    for (;;) {
      Answer a = co_await ask(selection.request());
      if (a.cancelled()) co_return;
      if (!selection.take(a)) break;
    }
    ids = selection.ids();
  }
  for (AcDbObjectId id : ids) listEntity(id);
}

const BuiltinCommand kList{L"LIST", false, &listCommand};
const BuiltinRegistration registration(kList);

}  // namespace
}  // namespace host::ed
