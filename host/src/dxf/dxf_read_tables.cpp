// The tables of a drawing: their records become the host's symbol table records.
#include <cmath>

#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdimstyletable.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbtextstyletable.h"
#include "dxf_fields.h"
#include "dxf_read_context.h"
#include "dxf_text.h"

namespace dxf {

namespace {

using dbaccess::WriteScope;

// Names the five tables that readTables turns into host records; every other table is moved whole
// into the store.
bool isModelledTable(const std::string& name) {
  return name == "LTYPE" || name == "LAYER" || name == "STYLE" || name == "DIMSTYLE" || name == "BLOCK_RECORD";
}

// Copies the description (group 3), the total pattern length (40) and every dash length (each
// group 49, in file order); an entry with no 49 groups gets zero dashes.
void linetypeFields(AcDbLinetypeTableRecord* rec, const Record& r) {
  rec->setComments(fields::name(r, 3).c_str());
  rec->setPatternLength(fields::real(r, 40, 0.0));
  std::vector<double> dashes;
  for (const Tag& x : r.tags)
    if (x.code == 49) dashes.push_back(x.toDouble());
  rec->setNumDashes(static_cast<int>(dashes.size()));
  for (size_t i = 0; i < dashes.size(); ++i) rec->setDashLengthAt(static_cast<int>(i), dashes[i]);
}

// Bit 1 of group 70 freezes the layer and bit 4 locks it. A negative color (62) turns the layer
// off and its absolute value becomes the index, so -3 gives an off layer of index 3, while 300
// falls back to 7. A true color in group 420 then replaces the index: 0xFF8000 becomes 255, 128,
// 0.
void layerFields(AcDbLayerTableRecord* rec, const Record& r, ReadContext& c) {
  const long long flags = fields::integer(r, 70, 0);
  rec->setIsFrozen(flags & 1);
  rec->setIsLocked(flags & 4);
  const long long aci = fields::integer(r, 62, 7);
  rec->setIsOff(aci < 0);
  AcCmColor color;
  color.setColorIndex(static_cast<Adesk::UInt16>(std::llabs(aci) <= 255 ? std::llabs(aci) : 7));
  if (const Tag* tc = r.find(420)) {
    const long long rgb = tc->toInt(0);
    color.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
  }
  rec->setColor(color);
  // Group 6 is looked up by name, with "Continuous" when absent; a name with no record leaves the
  // layer's linetype unchanged.
  const AcDbObjectId lt = c.linetypeNamed(r.value(6, "Continuous"));
  if (!lt.isNull()) rec->setLinetypeObjectId(lt);
  rec->setLineWeight(fields::lineWeight(r, 370, AcDb::kLnWtByLwDefault));
}

void textStyleFields(AcDbTextStyleTableRecord* rec, const Record& r) {
  rec->setTextSize(fields::real(r, 40, 0.0));
  rec->setXScale(fields::real(r, 41, 1.0));
  // The file gives degrees and the record takes radians, so 15 becomes about 0.2618.
  rec->setObliquingAngle(fields::real(r, 50, 0.0) * M_PI / 180.0);
  rec->setPriorSize(fields::real(r, 42, 0.2));
  rec->setFileName(fields::name(r, 3).c_str());
  rec->setBigFontFileName(fields::name(r, 4).c_str());
}

// A nonzero group 281 makes scaling uniform; any other value allows any scaling.
void blockRecordFields(AcDbBlockTableRecord* rec, const Record& r, ReadContext& c) {
  rec->setBlockInsertUnits(fields::enumerated(r, 70, 0, AcDb::kUnitsMax, AcDb::kUnitsUndefined));
  rec->setBlockScaling(fields::integer(r, 281, 0) ? AcDbBlockTableRecord::kUniform : AcDbBlockTableRecord::kAny);
  const std::string layout(trimBlanks(r.value(340)));
  if (layout.empty()) return;
  ReadContext* context = &c;
  // The layout's handle (group 340) is resolved in a call registered with c.later, so it can name
  // an object not yet read. The call opens the record for write itself, and a handle that resolves
  // to nothing leaves the layout unset.
  c.later(rec, [context, rec, layout] {
    const AcDbObjectId id = context->idOfHandle(layout);
    if (id.isNull()) return;
    WriteScope scope(rec);
    rec->setLayoutId(id);
  });
}

struct TableReader {
  ReadContext& c;
  // Per table name, the records of entries that ended with no object, held until readTable hands
  // them to the store.
  std::map<std::string, std::vector<Record>> extraEntries_;

  template <class TableT, class Rec>
  void readRecords(Table& t, AcDbObjectId tableId, const std::function<void(Rec*, const Record&)>& fields) {
    // parseHandle gives 0 for an empty or malformed handle, so such a head is not indexed.
    if (const std::uint64_t h = parseHandle(t.head.value(5))) c.store->byFileHandle.set(h, tableId);
    c.readHeadLinks(tableId, t.head);
    auto* table = dbaccess::objectAs<TableT>(tableId);
    if (!table) return;
    for (Record& r : t.entries) {
      std::wstring name = fromUtf8(trimBlanks(r.value(2)));
      if (t.name == "BLOCK_RECORD") name = c.layoutBlockName(name);
      AcDbObjectId id = table->findRecord(name.c_str(), false);
      // An entry whose name already has a record updates that record in place; one that cannot be
      // opened as Rec is skipped and left unbound.
      if (!id.isNull()) {
        Rec* rec = dbaccess::objectAs<Rec>(id);
        if (!rec) continue;
        WriteScope scope(rec);
        fields(rec, r);
      } else {
        // A new record gets its fields before its name; a refused name discards it and leaves id
        // null.
        Rec* rec = new Rec;
        fields(rec, r);
        if (rec->setName(name.c_str()) != Acad::eOk) {
          c.discard(rec);
        } else {
          c.addRecord<TableT>(tableId, rec, id);  // deletes a refused record
        }
        // A null id here means the name or the add was refused; r is moved from and must not be
        // used after.
        if (id.isNull()) {
          // Kept as read (e.g. the nameless text styles of shape files).
          extraEntries_[t.name].push_back(std::move(r));
          continue;
        }
      }
      // Only entries that ended with an object reach this binding to their record.
      c.bind(id, r, t.name);
    }
  }

  // DIMSTYLE entries copy no fields and are only found or made, then bound. The head and leftover
  // entries are stored for any name passed in.
  void readTable(Table& t) {
    if (t.name == "LTYPE") {
      readRecords<AcDbLinetypeTable, AcDbLinetypeTableRecord>(t, c.db->linetypeTableId(), linetypeFields);
    } else if (t.name == "LAYER") {
      readRecords<AcDbLayerTable, AcDbLayerTableRecord>(t, c.db->layerTableId(),
                                                        [this](auto* rec, const Record& r) { layerFields(rec, r, c); });
    } else if (t.name == "STYLE") {
      readRecords<AcDbTextStyleTable, AcDbTextStyleTableRecord>(t, c.db->textStyleTableId(), textStyleFields);
    } else if (t.name == "DIMSTYLE") {
      readRecords<AcDbDimStyleTable, AcDbDimStyleTableRecord>(t, c.db->dimStyleTableId(), [](auto*, const Record&) {});
    } else if (t.name == "BLOCK_RECORD") {
      readRecords<AcDbBlockTable, AcDbBlockTableRecord>(
          t, c.db->blockTableId(), [this](auto* rec, const Record& r) { blockRecordFields(rec, r, c); });
    }
    c.store->tableHeads[t.name] = t.head;
    for (Record& r : extraEntries_[t.name]) c.store->extraTableEntries[t.name].push_back(std::move(r));
  }
};

// Returns the existing id and discards rec, or names and adds rec and returns the id addRecord
// fills in.
template <class TableT, class Rec>
AcDbObjectId ensureRecord(ReadContext& c, AcDbObjectId tableId, const wchar_t* name, Rec* rec) {
  AcDbObjectId id = c.findRecord<TableT>(tableId, name);
  if (!id.isNull()) {
    c.discard(rec);
    return id;
  }
  rec->setName(name);
  c.addRecord<TableT>(tableId, rec, id);
  return id;
}

}  // namespace

void readTables(ReadContext& c) {
  // LTYPE is read before LAYER, whose entries look linetypes up by name.
  TableReader reader{c, {}};
  for (const char* name : {"LTYPE", "LAYER", "STYLE", "DIMSTYLE", "BLOCK_RECORD"})
    for (Table& t : c.file.tables)
      if (t.name == name) reader.readTable(t);
  // Modelled tables stay in the file; only the others are moved out.
  for (Table& t : c.file.tables)
    if (!isModelledTable(t.name)) c.store->otherTables.push_back(std::move(t));
}

// A record already read keeps its own fields and the new one is discarded, so the comment of
// "Continuous" and the file name "txt" apply only when made here. Layer "0" takes the id of
// "Continuous" either way.
void ensureStandardRecords(ReadContext& c) {
  ensureRecord<AcDbLinetypeTable>(c, c.db->linetypeTableId(), L"ByBlock", new AcDbLinetypeTableRecord);
  ensureRecord<AcDbLinetypeTable>(c, c.db->linetypeTableId(), L"ByLayer", new AcDbLinetypeTableRecord);
  auto* continuous = new AcDbLinetypeTableRecord;
  continuous->setComments(L"Solid line");
  const AcDbObjectId continuousId =
      ensureRecord<AcDbLinetypeTable>(c, c.db->linetypeTableId(), L"Continuous", continuous);
  auto* zero = new AcDbLayerTableRecord;
  zero->setLinetypeObjectId(continuousId);
  ensureRecord<AcDbLayerTable>(c, c.db->layerTableId(), L"0", zero);
  auto* standard = new AcDbTextStyleTableRecord;
  standard->setFileName(L"txt");
  ensureRecord<AcDbTextStyleTable>(c, c.db->textStyleTableId(), L"Standard", standard);
  ensureRecord<AcDbDimStyleTable>(c, c.db->dimStyleTableId(), L"Standard", new AcDbDimStyleTableRecord);
  ensureRecord<AcDbBlockTable>(c, c.db->blockTableId(), L"*Model_Space", new AcDbBlockTableRecord);
  ensureRecord<AcDbBlockTable>(c, c.db->blockTableId(), L"*Paper_Space", new AcDbBlockTableRecord);
}

}  // namespace dxf
