// LIST: for each selected entity (the pick-first set when there is one), its class,
// handle and common properties, the key geometry of its class, and the entries of its
// extension dictionary with the typed values of their records, one per line.
#include <string>
#include <vector>

#include "dbads.h"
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

// The entries of a dictionary, nested dictionaries indented under their key.
void listDictionary(AcDbObjectId dictId, const std::wstring& indent) {
  AcDbObjectPointer<AcDbDictionary> dict(dictId, AcDb::kForRead);
  if (dict.openStatus() != Acad::eOk) return;
  AcDbDictionaryIterator* it = dict->newIterator();
  for (; it && !it->done(); it->next()) {
    print(indent + it->name() + L"\n");
    AcDbObject* obj = nullptr;
    if (it->getObject(obj, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* xrec = AcDbXrecord::cast(obj)) {
      resbuf* chain = nullptr;
      if (xrec->rbChain(&chain) == Acad::eOk)
        for (const resbuf* rb = chain; rb; rb = rb->rbnext)
          print(indent + L"  (" + std::to_wstring(rb->restype) + L") " + valueText(rb) + L"\n");
      acutRelRb(chain);
      obj->close();
    } else if (AcDbDictionary::cast(obj)) {
      AcDbObjectId nested = obj->objectId();
      obj->close();
      listDictionary(nested, indent + L"  ");
    } else {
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
  listDictionary(ext, L"    ");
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
