/*
 * Builds a description whose three drawable objects sit in the class Net, creates a matching
 * stored table for each table definition in the current document's object data dictionary, and
 * opens the Properties palette over it. The helpers then add line entities carrying default
 * records, read and write stored values, and drive the page's list and grid by a field's name.
 * SetUp's order matters: the UI fixture and session come first, the tables are made under a
 * document lock, and g_currentDescription is set before the showProperties step. TearDown unloads
 * before the session and UI fixture are released, the reverse of that order.
 */
#include "PropertiesFixture.h"

#include "CGridEditorComboBox.h"
#include "ResourceTable.h"
#include "commands/app/ModuleState.h"
#include "commands/app/PaletteUi.h"
#include "db_fixtures.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"
#include "gui/GUIDefinePalette.h"
#include "gui/PaletteSets.h"
#include "gui/PropertiesIds.h"
#include "model/TextUtil.h"
#include "tests/support/ODFields.h"
#include "uidriver.h"

namespace testing_gui {
namespace {

// A field labelled "<name> label".
ODFieldDefinition field(const std::wstring& name, FieldType type, FieldMode mode,
                        const std::wstring& defaultValue, std::uint32_t flags = 0,
                        std::vector<std::wstring> choices = {}) {
  ODFieldDefinition f = fieldOf(name, type, mode, defaultValue, flags, std::move(choices));
  f.label = name + L" label";
  return f;
}

// Every table except Readings starts with this field; Readings has none, so SetUp gives it no key
// fields.
ODFieldDefinition key() { return field(L"name", FieldTypeCharacter, FieldModeKey, L"$(obj_name)"); }

// Valves spans the field types and modes: a required integer range from 1 to 10, a free real, an
// empty free text, a point, a list, and a list flagged const.
ODTableDefinition valves() {
  return {
      L"Valves",
      {key(),
       field(L"size", FieldTypeInteger, FieldModeRange, L"5", FieldFlagRequired, {L"1", L"10"}),
       field(L"rate", FieldTypeReal, FieldModeFree, L"2.5"),
       field(L"note", FieldTypeCharacter, FieldModeFree, L""),
       field(L"place", FieldTypePoint, FieldModeFree, L"0,0,0"),
       field(L"material", FieldTypeCharacter, FieldModeList, L"pe", 0, {L"pe", L"steel"}),
       field(L"code", FieldTypeCharacter, FieldModeList, L"C1", FieldFlagConst, {L"C1", L"C2"})}};
}

ODTableDefinition extras() {
  return {L"Extras", {key(), field(L"colour", FieldTypeCharacter, FieldModeFree, L"red")}};
}

ODTableDefinition meters() { return {L"Meters", {key()}}; }
ODTableDefinition readings() {
  return {L"Readings", {field(L"reading", FieldTypeInteger, FieldModeFree, L"0")}};
}

}  // namespace

void PropertiesTest::SetUp() {
  ui_ = std::make_unique<host::testing::UiFixture>(moduleResources());
  session_ = std::make_unique<host::testing::Session>();
  auto addObject = [&](const std::wstring& name, std::vector<ODTableDefinition> tables) {
    ObjectEntry entry;
    entry.definition.name = name;
    entry.definition.tables = std::move(tables);
    entry.drawable = true;
    description_.objects[toLowerCopy(name)] = entry;
  };
  addObject(L"Valve", {valves()});
  // Hydrant shares the Valves table and adds Extras; Meter pairs Meters with the keyless Readings.
  addObject(L"Hydrant", {valves(), extras()});
  addObject(L"Meter", {meters(), readings()});
  ClassNode net;
  net.name = L"Net";
  net.flag = true;
  // The names are the lower-case keys addObject uses for the object map.
  net.objects = {L"hydrant", L"meter", L"valve"};
  description_.classRoot.children.push_back(net);
  {
    // The lock is held while the tables are made and their columns read, and it is released before
    // the palette step runs.
    DocumentLock lock(session_->document());
    const AcDbObjectId* od = getCurrentODDictionaryId();
    for (const ODTableDefinition& t : {valves(), extras(), meters(), readings()}) {
      // Only the result 1 from ensureStoredTable stops the setup; any other value goes on.
      ASSERT_NE(ensureStoredTable(t, od), 1);
      ODTableKeys keys;
      keys.columns = storedColumnsOf(*od, t.name);
      if (t.name != L"Readings") keys.keyFields = {L"name"};
      // Table keys are looked up by the lower-cased table name, like the objects.
      description_.tableKeys[toLowerCopy(t.name)] = keys;
    }
  }
  g_currentDescription = &description_;
  runPaletteStep(paletteUi().showProperties);
  ASSERT_NE(g_propertiesPalette, nullptr);
}

void PropertiesTest::TearDown() {
  // Unload runs while the session and UI fixture still exist; they are released afterwards in the
  // reverse of the order SetUp made them.
  runPaletteStep(paletteUi().unload);
  g_currentDescription = nullptr;
  session_.reset();
  ui_.reset();
}

GUIDefine& PropertiesTest::page() { return g_propertiesPalette->page; }

AcDbObjectId PropertiesTest::addEntity(const std::wstring& objectName) {
  DocumentLock lock(session_->document());
  AcDbDatabase* db = session_->document()->database();
  const AcDbObjectId id =
      dbtest::appendEntity(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // An unknown object name gives a bare line with no records; otherwise one default record is
  // attached per table of the object.
  if (const ObjectDefinition* object = description_.findObject(objectName)) {
    for (const ODTableDefinition& t : object->tables)
      EXPECT_TRUE(attachDefaultRecord(t, id, *object, getCurrentODDictionaryId()));
  }
  return id;
}

// The entity must already hold a record in the table; only the first record is changed, and any
// step that fails ends the test.
void PropertiesTest::setStored(AcDbObjectId entity, const std::wstring& table,
                               const std::wstring& column, const ODValue& value) {
  DocumentLock lock(session_->document());
  ODRecordIterator records(table);
  ASSERT_EQ(records.start(entity), 0);
  ODRecord record;
  ASSERT_EQ(records.getRecord(record), 0);
  record.columns[findColumn(record.columns, column)].value().assign(value);
  ASSERT_EQ(records.updateRecord(record), 0);
}

// Steps through the entity's records and returns the column of the record at recordIndex; an
// entity without records or an index past the end gives an empty ODValue.
ODValue PropertiesTest::stored(AcDbObjectId entity, const std::wstring& table,
                               const std::wstring& column, int recordIndex) {
  ODRecordIterator records(table);
  if (records.start(entity) != 0) return ODValue();
  for (int i = 0; !records.done(); records.next(), ++i) {
    ODRecord record;
    if (i == recordIndex && records.getRecord(record) == 0)
      return record.columns[findColumn(record.columns, column)].value();
  }
  return ODValue();
}

std::vector<std::wstring> PropertiesTest::listEntries() {
  // The list is found by the name "103"; without it the result is empty.
  auto* list = dynamic_cast<CListBox*>(host::ui::findControl(&page(), L"103"));
  std::vector<std::wstring> entries;
  for (int i = 0; list && i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    entries.push_back(text.GetString());
  }
  return entries;
}

// Matches the text of column 0 exactly and returns -1 when no row has it.
int PropertiesTest::row(const std::wstring& fieldName) {
  MyCGridListCtrlEx& grid = page().grid();
  for (int r = 0; r < grid.GetItemCount(); ++r)
    if (grid.GetItemText(r, 0).GetString() == fieldName) return r;
  return -1;
}

std::wstring PropertiesTest::cell(const std::wstring& fieldName, int column) {
  const int r = row(fieldName);
  // An unknown field reads as "<no row>", which makes a failed expectation show what was missing.
  return r < 0 ? L"<no row>" : page().grid().GetItemText(r, column).GetString();
}

bool PropertiesTest::edit(const std::wstring& fieldName, const wchar_t* text) {
  MyCGridListCtrlEx& grid = page().grid();
  const int r = row(fieldName);
  // A click on column 2 opens the editor; false comes back when the row is missing, the click
  // fails or no editor opens, and a null text commits the value left unchanged.
  if (r < 0 || !grid.hostClickCell(r, 2, false) || !grid.hostEditor()) return false;
  if (text) grid.hostEditor()->SetWindowText(text);
  return grid.hostCommitEdit();
}

COLORREF PropertiesTest::background(const std::wstring& fieldName, int column) {
  MyCGridListCtrlEx& grid = page().grid();
  grid.hostPaint();
  // Paints first so the recorded colours are current; an unknown field turns the -1 row into a
  // huge index and at() throws.
  return grid.hostPaintedColours()
      .at(static_cast<std::size_t>(row(fieldName)))
      .at(static_cast<std::size_t>(column))
      .back;
}

}  // namespace testing_gui
