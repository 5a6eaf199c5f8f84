#include "model/reader/ReaderDrawing.h"

#include <memory>

#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbents.h"
#include "dblayertable.h"
#include "dblinetypetable.h"
#include "dbtextstyletable.h"
#include "model/SysVarValue.h"

namespace {

// Closes a host object opened for the scope.
struct CloseObject {
  void operator()(AcDbObject* object) const { object->close(); }
};
template <typename T>
using Opened = std::unique_ptr<T, CloseObject>;

template <typename Table>
bool symbolTableHas(AcDbDatabase* database, const std::wstring& name) {
  Table* raw = nullptr;
  if (database->getSymbolTable(raw, AcDb::kForRead) != Acad::eOk || raw == nullptr) return false;
  const Opened<Table> table(raw);
  return table->has(name.c_str());
}

bool styleDictionaryHas(AcDbDatabase* database, const wchar_t* dictionaryName,
                        const std::wstring& name) {
  AcDbDictionary* rawRoot = nullptr;
  if (database->getNamedObjectsDictionary(rawRoot, AcDb::kForRead) != Acad::eOk) return false;
  const Opened<AcDbDictionary> root(rawRoot);
  AcDbObject* rawStyles = nullptr;
  if (root->getAt(dictionaryName, rawStyles, AcDb::kForRead) != Acad::eOk) return false;
  const Opened<AcDbObject> styles(rawStyles);
  const auto* dictionary = AcDbDictionary::cast(styles.get());
  return dictionary != nullptr && dictionary->has(name.c_str());
}

// A pattern exists when a hatch takes it as a predefined or as a custom pattern.
bool patternExists(const std::wstring& name) {
  const auto hatch = std::make_unique<AcDbHatch>();
  return hatch->setPattern(AcDbHatch::kPreDefined, name.c_str()) == Acad::eOk ||
         hatch->setPattern(AcDbHatch::kCustomDefined, name.c_str()) == Acad::eOk;
}

ReaderDrawing* g_installedDrawing = nullptr;

}  // namespace

bool ReaderDrawing::storedTableMatches(const ODTableDefinition&) { return true; }

bool ReaderDrawing::ensureStoredTable(const ODTableDefinition&) { return true; }

std::shared_ptr<const std::vector<ODColumn>> ReaderDrawing::storedColumns(const std::wstring&) {
  return nullptr;
}

bool ReaderDrawing::importResources(const std::wstring& path, std::uint32_t kinds,
                                    ItemLists& lists) {
  return importNothing(path, kinds, lists);
}

bool ReaderDrawing::hasItem(ItemKind kind, const std::wstring& name) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return false;
  switch (kind) {
    case ItemKind::Block: return symbolTableHas<AcDbBlockTable>(database, name);
    case ItemKind::DimensionStyle: return symbolTableHas<AcDbDimStyleTable>(database, name);
    case ItemKind::Layer: return symbolTableHas<AcDbLayerTable>(database, name);
    case ItemKind::Linetype: return symbolTableHas<AcDbLinetypeTable>(database, name);
    case ItemKind::MLeaderStyle: return styleDictionaryHas(database, L"ACAD_MLEADERSTYLE", name);
    case ItemKind::MLineStyle: return styleDictionaryHas(database, L"ACAD_MLINESTYLE", name);
    case ItemKind::Pattern: return patternExists(name);
    case ItemKind::TextStyle: return symbolTableHas<AcDbTextStyleTable>(database, name);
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
  return g_installedDrawing != nullptr ? *g_installedDrawing : hostDrawing;
}

void setReaderDrawing(ReaderDrawing* drawing) { g_installedDrawing = drawing; }
