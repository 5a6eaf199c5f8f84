/*
 * Gives the host's own ReaderDrawing: names are looked up in the working drawing's symbol tables,
 * in its named dictionaries for multileader and multiline styles, and by trying a hatch for
 * patterns, while the Object Data calls accept everything and importing supplies nothing. One
 * global pointer lets a derived drawing take its place.
 */
#include "model/reader/ReaderDrawing.h"

#include <memory>

#include "dbdatabase.h"
#include "dbents.h"
#include "model/DrawingLookup.h"
#include "model/SysVarValue.h"

namespace {

bool hasRecord(AcDbObjectId tableId, const std::wstring& name) {
  return !recordIdIn(tableId, name).isNull();
}

bool hasStyle(AcDbDatabase* database, const wchar_t* dictionaryName, const std::wstring& name) {
  return !namedDictionaryEntryId(database, dictionaryName, name).isNull();
}

// A pattern exists when a hatch takes it as a predefined or as a custom pattern.
bool patternExists(const std::wstring& name) {
  // The hatch is only a probe owned here and freed on return; the predefined form is tried before
  // the custom one.
  const auto hatch = std::make_unique<AcDbHatch>();
  return hatch->setPattern(AcDbHatch::kPreDefined, name.c_str()) == Acad::eOk ||
         hatch->setPattern(AcDbHatch::kCustomDefined, name.c_str()) == Acad::eOk;
}

ReaderDrawing* g_installedDrawing = nullptr;

}  // namespace

// With no Object Data store every table counts as matching and as created, and the columns are
// left null.
bool ReaderDrawing::storedTableMatches(const ODTableDefinition&) { return true; }

bool ReaderDrawing::ensureStoredTable(const ODTableDefinition&, StoredColumns* columns) {
  if (columns != nullptr) columns->reset();
  return true;
}

bool ReaderDrawing::importResources(const std::wstring& path, std::uint32_t kinds,
                                    ItemLists& lists) {
  return importNothing(path, kinds, lists);
}

bool ReaderDrawing::hasItem(ItemKind kind, const std::wstring& name) {
  AcDbDatabase* database = workingDatabase();
  // Without a working drawing every name counts as missing, so each one listed gets its warning.
  if (database == nullptr) return false;
  switch (kind) {
    case ItemKind::Block: return hasRecord(database->blockTableId(), name);
    case ItemKind::DimensionStyle: return hasRecord(database->dimStyleTableId(), name);
    case ItemKind::Layer: return hasRecord(database->layerTableId(), name);
    case ItemKind::Linetype: return hasRecord(database->linetypeTableId(), name);
    case ItemKind::MLeaderStyle: return hasStyle(database, L"ACAD_MLEADERSTYLE", name);
    case ItemKind::MLineStyle: return hasStyle(database, L"ACAD_MLINESTYLE", name);
    case ItemKind::Pattern: return patternExists(name);
    case ItemKind::TextStyle: return hasRecord(database->textStyleTableId(), name);
    // Layouts are never asked for and fall through to false.
    case ItemKind::Layout: break;
  }
  return false;
}

void ReaderDrawing::writeVariable(const SysVarValue& variable) { variable.write(); }

// Placeholder: importing dependency files is not built yet. It prints nothing and reports that
// the file supplied nothing, so the reader goes on to look the names up in the drawing.
bool importNothing(const std::wstring&, std::uint32_t, ItemLists& lists) {
  for (auto& list : lists) list.clear();
  return true;
}

ReaderDrawing& currentReaderDrawing() {
  static ReaderDrawing hostDrawing;
  // An installed drawing wins; the host's own is made on the first call and kept for the rest of
  // the program.
  return g_installedDrawing != nullptr ? *g_installedDrawing : hostDrawing;
}

// The installed drawing must outlive its use or be replaced with null first.
void setReaderDrawing(ReaderDrawing* drawing) { g_installedDrawing = drawing; }
