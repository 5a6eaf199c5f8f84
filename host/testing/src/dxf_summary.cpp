/*
 * Builds a text summary of a drawing database for tests to compare. It lists the names of the
 * layer, linetype and text-style records, then each block with its draw order and entities, then
 * the tree under the named-objects dictionary. object() prints an object's class and DXF fields,
 * then visits its owned subentities, dictionary entries and extension dictionary, indenting two
 * spaces per depth level; object() and dictionary() call each other. Handles are left out so that
 * two reads of the same file give the same text. Each object is closed before any of its children
 * is opened.
 */
#include "dxf_summary.h"

#include <map>
#include <memory>
#include <sstream>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbentity.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbopen.h"
#include "dbsortents.h"
#include "dbtextstyletable.h"
#include "dbxrecord.h"
#include "dxf_filer.h"
#include "dxf_text.h"
#include "dxf_writer.h"
#include "ent_subents.h"
#include "entaccess.h"

namespace dxftest {

namespace {

// A null text prints as empty.
std::string narrow(const ACHAR* w) { return dxf::toUtf8(w ? w : L""); }

// Writes each resbuf of the chain as " (code value)"; binary data shows only its length, an
// unknown kind shows "?", and a null chain writes nothing.
void chain(std::ostringstream& out, const resbuf* rb) {
  for (; rb; rb = rb->rbnext) {
    out << " (" << rb->restype << " ";
    switch (acutResbufKind(rb->restype)) {
      case ResbufKind::String: out << '"' << narrow(rb->resval.rstring) << '"'; break;
      case ResbufKind::Point:
        out << rb->resval.rpoint[0] << "," << rb->resval.rpoint[1] << "," << rb->resval.rpoint[2];
        break;
      case ResbufKind::Real: out << rb->resval.rreal; break;
      case ResbufKind::Short: out << rb->resval.rint; break;
      case ResbufKind::Long: out << rb->resval.rlong; break;
      case ResbufKind::Binary: out << "<" << rb->resval.rbinary.clen << " bytes>"; break;
      default: out << "?"; break;
    }
    out << ")";
  }
}

// Declared ahead because dictionary() and object() call each other.
void object(std::ostringstream& out, AcDbObjectId id, int depth);

void dictionary(std::ostringstream& out, AcDbObjectId id, int depth) {
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, id, AcDb::kForRead) != Acad::eOk) return;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  // The dictionary is closed once the iterator exists, so that no parent is open while object()
  // opens each entry.
  dict->close();
  for (; !it->done(); it->next()) {
    // Each entry line starts with its indented name; object() writes the rest of the line and the
    // entry's own children.
    out << std::string(depth * 2, ' ') << narrow(it->name()) << ":";
    object(out, it->objectId(), depth + 1);
  }
}

void object(std::ostringstream& out, AcDbObjectId id, int depth) {
  AcDbObject* obj = nullptr;
  if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) {
    // A failed open still ends the line, so the lines that follow keep their layout.
    out << " <cannot open>\n";
    return;
  }
  out << " " << narrow(obj->isA()->name());
  // The object's own fields, without handles (they differ from one read to the next).
  dxf::TagCollector fields;
  dxf::TagFiler filer(fields, obj->database());
  if (!AcDbXrecord::cast(obj)) obj->dxfOutFields(&filer);  // an XRecord's data is listed below
  // Codes 5 and 105 are skipped along with every tag typed as a handle.
  for (const dxf::Tag& t : fields.tags())
    if (t.code != 5 && t.code != 105 && dxf::tagTypeOf(t.code) != dxf::TagType::Handle)
      out << " " << t.code << "=" << t.value;
  // Reactors by the classes of their objects (handles differ between reads).
  for (const AcDbObjectId& reactor : obj->persistentReactorIds()) {
    AcDbObject* r = nullptr;
    // Erased reactors and reactors that cannot be opened are skipped without a mark.
    if (reactor.isErased() || acdbOpenAcDbObject(r, reactor, AcDb::kForRead) != Acad::eOk) continue;
    out << " reactor:" << narrow(r->isA()->name());
    r->close();
  }
  // Read now because obj is closed before its children are visited.
  const AcDbObjectId xdict = obj->extensionDictionary();
  if (auto* xr = AcDbXrecord::cast(obj)) {
    resbuf* rb = nullptr;
    xr->rbChain(&rb);
    chain(out, rb);
    acutRelRb(rb);
  }
  // Taken now for the same reason; dictionary() reopens the object by its id.
  const bool isDict = AcDbDictionary::cast(obj) != nullptr;
  AcDbObjectIdArray subents;
  // A subentity owner lists its owned ids, with the sequence end appended when it is not null.
  if (auto* owner = dynamic_cast<ent_detail::SubentOwner*>(obj)) {
    subents = ownedSubents(owner).ids();
    if (!ownedSubents(owner).sequenceEndId().isNull()) subents.append(ownedSubents(owner).sequenceEndId());
  }
  obj->close();
  out << "\n";
  // Children follow in a fixed order: subentities, then dictionary entries, then the extension
  // dictionary.
  for (const AcDbObjectId& sub : subents) {
    out << std::string(depth * 2, ' ') << "sub:";
    object(out, sub, depth + 1);
  }
  if (isDict) dictionary(out, id, depth);
  if (!xdict.isNull()) {
    out << std::string(depth * 2, ' ') << "xdict:";
    object(out, xdict, depth + 1);
  }
}

// Prints "title name" for each record that opens for read. A null table prints nothing, and the
// table is closed once the records are done.
template <class Table, class It, class Rec>
void table(std::ostringstream& out, Table* t, const char* title) {
  if (!t) return;
  It* it = nullptr;
  t->newIterator(it);
  for (; !it->done(); it->step()) {
    Rec* rec = nullptr;
    if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk) continue;
    out << title << " " << narrow(rec->name()) << "\n";
    rec->close();
  }
  delete it;
  t->close();
}

}  // namespace

std::string summarize(AcDbDatabase* db) {
  std::ostringstream out;
  AcDbLayerTable* layers = nullptr;
  db->getLayerTable(layers);
  table<AcDbLayerTable, AcDbLayerTableIterator, AcDbLayerTableRecord>(out, layers, "layer");
  AcDbLinetypeTable* linetypes = nullptr;
  db->getLinetypeTable(linetypes);
  table<AcDbLinetypeTable, AcDbLinetypeTableIterator, AcDbLinetypeTableRecord>(out, linetypes, "linetype");
  AcDbTextStyleTable* styles = nullptr;
  db->getTextStyleTable(styles);
  table<AcDbTextStyleTable, AcDbTextStyleTableIterator, AcDbTextStyleTableRecord>(out, styles, "style");
  AcDbBlockTable* blocks = nullptr;
  if (db->getBlockTable(blocks) == Acad::eOk) {
    AcDbBlockTableIterator* it = nullptr;
    blocks->newIterator(it);
    blocks->close();
    for (; !it->done(); it->step()) {
      AcDbObjectId blockId;
      it->getRecordId(blockId);
      AcDbBlockTableRecord* block = nullptr;
      if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) continue;
      out << "block " << narrow(block->name()) << "\n";
      // The draw order as positions in the append order (handles differ between reads).
      AcDbSortentsTable* order = nullptr;
      if (block->getSortentsTable(order, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectIdArray ids;
        // getFullDrawOrder gives the draw order; position maps each entity to its index in append
        // order. For example, drawing the third entity first, then the first and the second,
        // prints "draw order: 2 0 1".
        order->getFullDrawOrder(ids);
        order->close();
        AcDbBlockTableRecordIterator* all = nullptr;
        block->newIterator(all);
        std::map<AcDbObjectId, int> position;
        for (int n = 0; !all->done(); all->step(), ++n) {
          AcDbObjectId id;
          all->getEntityId(id);
          position[id] = n;
        }
        delete all;
        out << "  draw order:";
        for (const AcDbObjectId& id : ids) out << " " << position[id];
        out << "\n";
      }
      AcDbBlockTableRecordIterator* e = nullptr;
      block->newIterator(e);
      // The block is closed only after both iterators have been taken from it.
      block->close();
      for (; !e->done(); e->step()) {
        AcDbObjectId id;
        e->getEntityId(id);
        out << "  entity";
        // Depth 2 puts each entity's sub: and xdict: lines four spaces in.
        object(out, id, 2);
      }
      delete e;
    }
    delete it;
  }
  out << "named objects:";
  // The named-objects dictionary starts at depth 1, so its entries are indented by two spaces.
  object(out, db->namedObjectsDictionaryId(), 1);
  return out.str();
}

}  // namespace dxftest
