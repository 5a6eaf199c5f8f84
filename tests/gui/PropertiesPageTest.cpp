// The Properties page and its grid on a real document: merging over the selection, each
// field type's edit path, refused and unchanged edits, keyless tables, switching documents
// and the reactors' lifetime.
#include "PropertiesFixture.h"
#include "aduipaletteset.h"
#include "afxcombobox.h"
#include "commands/app/PaletteUi.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "gui/GUIDefinePalette.h"
#include "gui/PaletteSets.h"
#include "gui/PropertyStore.h"
#include "hostcontrols.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"
#include "uidriver.h"
#include "winuser.h"

using namespace testing_gui;

namespace {

// The two backgrounds the tests compare cells against: one for a field whose merged entities
// disagree, one for a cell whose text the field refused or whose stored value does not fit the
// field.
const COLORREF kVaryingBlue = RGB(174, 201, 255);
const COLORREF kInvalidPink = RGB(255, 174, 201);

TEST_F(PropertiesTest, MergesOverTwoAndThreeEntitiesMarkingOnlyTheFieldsThatDiffer) {
  const AcDbObjectId a = addEntity(L"Valve"), b = addEntity(L"Valve"), c = addEntity(L"Valve");
  // a and b differ only in the case of note, so they merge; c differs in both note and size, so
  // adding it makes both vary.
  setStored(a, L"Valves", L"note", ODValue(L"north"));
  setStored(b, L"Valves", L"note", ODValue(L"NORTH"));  // texts merge without case
  setStored(c, L"Valves", L"note", ODValue(L"south"));
  setStored(c, L"Valves", L"size", ODValue(7));

  // With a and b alone, note shows a's text "north", and size shows the default 5 because only c's
  // size was changed.
  select({a, b});
  EXPECT_EQ(listEntries(), std::vector<std::wstring>{L"(2) Valve"});
  EXPECT_EQ(cell(L"note"), L"north");
  EXPECT_EQ(cell(L"size"), L"5");
  EXPECT_EQ(row(L"name"), -1);  // the key field has no row
  // Because the key field has no row, size is the first grid row.
  EXPECT_EQ(row(L"size"), 0);

  select({a, b, c});
  EXPECT_EQ(listEntries(), std::vector<std::wstring>{L"(3) Valve"});
  // Adding c (note "south", size 7) makes note and size disagree, so both show the marker instead
  // of a value.
  EXPECT_EQ(cell(L"note"), L"*VARYING*");
  EXPECT_EQ(cell(L"size"), L"*VARYING*");
  // rate was never set on any of the three, so all agree on the default 2.5.
  EXPECT_EQ(cell(L"rate"), L"2.5");
  // A point is shown as its three components joined by commas, each with six decimals.
  EXPECT_EQ(cell(L"place"), L"0.000000,0.000000,0.000000");
  EXPECT_EQ(background(L"note"), kVaryingBlue);
  // Column 1 holds the type name, column 3 the range (bounds joined by " - ", choices by ", ") and
  // column 4 the label.
  EXPECT_EQ(cell(L"size", 1), L"int");
  EXPECT_EQ(cell(L"size", 3), L"1 - 10");
  EXPECT_EQ(cell(L"material", 3), L"pe, steel");
  EXPECT_EQ(cell(L"code", 3), L"C1, C2");
  EXPECT_EQ(cell(L"rate", 4), L"rate label");
}

// One walk over a selection whose entities carry several objects, interleaved, and one
// entity without records, gives each object in the order first met with its count, and per
// table the values merged in selection order as merging each entity's values read alone does.
TEST_F(PropertiesTest, ASelectionIsCollectedInOneWalkAsEachEntityReadAlone) {
  // The entity made for "Nothing" carries no records. Hydrant is met first, so it must come first,
  // even though Valves are the majority.
  const std::vector<AcDbObjectId> ids = {addEntity(L"Hydrant"), addEntity(L"Valve"),
                                         addEntity(L"Hydrant"), addEntity(L"Valve"),
                                         addEntity(L"Nothing"), addEntity(L"Valve")};
  setStored(ids[1], L"Valves", L"note", ODValue(L"north"));
  setStored(ids[3], L"Valves", L"note", ODValue(L"south"));
  setStored(ids[2], L"Valves", L"size", ODValue(9));
  // The same dictionary id feeds both the one-walk collection and the per-entity reads, so the two
  // results are comparable.
  const AcDbObjectId* od = getCurrentODDictionaryId();
  const SelectionObjects collected = collectSelectionObjects(description_, od, ids);
  // Only two objects are expected, because the entity without records contributes none.
  ASSERT_EQ(collected.objects.size(), 2u);
  EXPECT_EQ(collected.objects[0]->name, L"Hydrant");
  EXPECT_EQ(collected.objects[1]->name, L"Valve");
  // Counts follow the objects' order: two Hydrants, then three Valves.
  EXPECT_EQ(collected.counts, (std::vector<long long>{2, 3}));
  // For each object and table, the loop rebuilds the expected values by reading every entity of
  // that object on its own with the object's key text, then merging the results in selection
  // order.
  for (const ObjectDefinition* object : collected.objects)
    for (const ODTableDefinition& table : object->tables) {
      TableValues alone;
      for (AcDbObjectId id : ids)
        if (isEntityOfObject(description_, od, id, object->name, false, false))
          mergeTableValues(alone,
                           collectTableValues(od, id, table.name, keyFieldText(table, *object)));
      // Merged values are keyed by the object pointer and by the table name in lower case.
      EXPECT_EQ(collected.merged.at(object).at(toLowerCopy(table.name)), alone)
          << object->name << " " << table.name.c_str();
    }
  // Valve notes are "north", "south" and the default, so they vary. Hydrant sizes are 9 and the
  // default, so they vary. The three Valve sizes are all the default, so they do not.
  EXPECT_TRUE(
      isVarying(collected.merged.at(collected.objects[1]).at(L"valves").values.at(L"note")));
  EXPECT_TRUE(
      isVarying(collected.merged.at(collected.objects[0]).at(L"valves").values.at(L"size")));
  EXPECT_FALSE(
      isVarying(collected.merged.at(collected.objects[1]).at(L"valves").values.at(L"size")));
}

TEST_F(PropertiesTest, ListsEachObjectWithItsCountPaddedToTheWidestCount) {
  std::vector<AcDbObjectId> ids;
  // Twelve Valves against five Hydrants: the widest count has two digits, so 5 is padded to "05".
  // Hydrant is listed first even though the Valves were added first.
  for (int i = 0; i < 12; ++i) ids.push_back(addEntity(L"Valve"));
  for (int i = 0; i < 5; ++i) ids.push_back(addEntity(L"Hydrant"));
  select(ids);
  EXPECT_EQ(listEntries(), (std::vector<std::wstring>{L"(05) Hydrant", L"(12) Valve"}));
  // The top entry is shown: Hydrant, whose two tables make the combo usable.
  EXPECT_EQ(page().grid().currentObject()->name, L"Hydrant");
  // The table combo of the page is enabled because the shown object, Hydrant, has two tables.
  EXPECT_TRUE(host::ui::findControl(&page(), L"104")->IsWindowEnabled());
  // The name is given in upper case, so this call checks that the lookup ignores case.
  page().selectObjectByName(L"VALVE");
  EXPECT_EQ(page().grid().currentObject()->name, L"Valve");
}

TEST_F(PropertiesTest, EachFieldTypeIsWrittenFromItsText) {
  struct Case {
    const wchar_t* field;
    const wchar_t* text;
    ODValue expected;
  };
  // There is one case per field type: integer, real, character, point and choice. Each gives the
  // text to type and the value it must be stored as.
  const Case cases[] = {{L"size", L"8", ODValue(8)},
                        {L"rate", L"3.75", ODValue(3.75)},
                        {L"note", L"checked", ODValue(L"checked")},
                        {L"place", L"1.5,2,-3", ODValue(AcGePoint3d(1.5, 2, -3))},
                        {L"material", L"steel", ODValue(L"steel")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case uses a fresh entity, so the value it writes is checked against that entity's own
    // default record only.
    const AcDbObjectId id = addEntity(L"Valve");
    select({id});
    ASSERT_TRUE(edit(c.field, c.text));
    // The type is checked as well as equality, so that, for example, "8" stored as a real or as
    // text fails the case.
    EXPECT_TRUE(stored(id, L"Valves", c.field).equals(c.expected));
    EXPECT_EQ(stored(id, L"Valves", c.field).type(), c.expected.type());
    // After a successful write the cell shows the typed text exactly as typed.
    EXPECT_EQ(cell(c.field), c.text);
    EXPECT_NE(background(c.field), kInvalidPink);
  }
}

TEST_F(PropertiesTest, MalformedTextIsRefusedMarkedInvalidAndNothingIsWritten) {
  struct Case {
    const wchar_t* field;
    const wchar_t* text;
  };
  // A point needs three components, an integer refuses a fraction, and an empty text, a lone sign,
  // a lone dot or a sign with a dot is refused by the numeric fields.
  const Case cases[] = {{L"place", L"1,2"}, {L"place", L"abc"}, {L"size", L"abc"},
                        {L"size", L"2.5"},  {L"rate", L"fast"}, {L"rate", L""},
                        {L"size", L"-"},    {L"size", L"+"},    {L"rate", L"-"},
                        {L"rate", L"."},    {L"rate", L"-."},   {L"rate", L"+"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.field) + L"=" + c.text);
    const AcDbObjectId id = addEntity(L"Valve");
    select({id});
    // The stored value is taken before the edit, so the check after it covers whatever the default
    // record held.
    const ODValue before = stored(id, L"Valves", c.field);
    edit(c.field, c.text);
    EXPECT_TRUE(stored(id, L"Valves", c.field).equals(before));
    // The refused text stays visible in the cell and is marked, rather than being replaced by the
    // stored value.
    EXPECT_EQ(cell(c.field), c.text);
    EXPECT_EQ(background(c.field), kInvalidPink);
    // A refused edit must leave the active document unlocked.
    EXPECT_EQ(acDocManager->mdiActiveDocument()->myLockMode(), AcAp::kNotLocked);
  }
}

// The Value combo offers the cell's text first, then what the field's mode adds: a list field
// its default and the choices not offered yet, with entries of equal text once.
TEST_F(PropertiesTest, TheValueComboOffersTheCellTextTheDefaultAndTheChoices) {
  struct Case {
    const wchar_t* field;
    const wchar_t* stored;  // nullptr: the default record's value
    std::wstring entries;   // "data:text;" per entry
  };
  // When the stored text is no choice ("iron"), it leads and both the default pe and steel follow.
  // When it is a choice (steel), that choice is not listed again. Non-list fields offer only the
  // cell text.
  const Case cases[] = {
      {L"material", nullptr, L"0:pe;2:steel;"},
      {L"material", L"steel", L"0:steel;2:pe;"},
      {L"material", L"iron", L"0:iron;2:pe;3:steel;"},
      {L"size", nullptr, L"0:5;"},
      {L"note", nullptr, L"0:;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.field) + L"=" + (c.stored ? c.stored : L"(default)"));
    const AcDbObjectId id = addEntity(L"Valve");
    if (c.stored) setStored(id, L"Valves", c.field, ODValue(std::wstring(c.stored)));
    select({id});
    MyCGridListCtrlEx& grid = page().grid();
    // Clicking column 2 opens the field's editor, which for these fields must be a combo box.
    ASSERT_TRUE(grid.hostClickCell(row(c.field), 2, false));
    auto* combo = dynamic_cast<CComboBox*>(grid.hostEditor());
    ASSERT_NE(combo, nullptr);
    std::wstring entries;
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      entries += std::to_wstring(combo->GetItemData(i)) + L":" + text.GetString() + L";";
    }
    EXPECT_EQ(entries, c.entries);
    // The edit is cancelled so that nothing is written and the next case starts with no editor
    // open.
    grid.hostCancelEdit();
  }
}

// A long choice list is shown up to the choice that brings the running length to 255, which
// becomes "...".
TEST_F(PropertiesTest, TheRangeOfALongChoiceListIsCutAt255Characters) {
  std::vector<std::wstring> choices;
  // Each choice is "choice-", two digits, "-" and ten letters, 20 characters in all; with ", "
  // each adds 22.
  for (int i = 10; i < 40; ++i)
    choices.push_back(L"choice-" + std::to_wstring(i) + L"-abcdefghij");  // 20 each
  // The choices of material in the first Valve table are replaced in the description itself before
  // the entity is selected.
  for (ODFieldDefinition& f : description_.objects.at(L"valve").definition.tables[0].fields.edit())
    if (f.name == L"material") f.choices = choices;
  select({addEntity(L"Valve")});
  std::wstring expected;
  // Eleven choices reach 242 characters; the twelfth would bring the running length to 262, past
  // 255, so it becomes "..." after the last ", ".
  for (int i = 0; i < 11; ++i)
    expected += choices[static_cast<std::size_t>(i)] + L", ";  // 11 x 22 = 242
  EXPECT_EQ(cell(L"material", 3), expected + L"...");
}

TEST_F(PropertiesTest, OpeningAndLeavingACellWritesNothing) {
  const AcDbObjectId id = addEntity(L"Valve");
  // These values have more digits than a cell shows (points are shown with six decimals), so
  // writing the shown text back would change them.
  setStored(id, L"Valves", L"place", ODValue(AcGePoint3d(1.23456789, 2, 3)));
  setStored(id, L"Valves", L"rate", ODValue(0.1234567890123456));
  select({id});
  for (const wchar_t* field : {L"place", L"rate"}) {
    SCOPED_TRACE(field);
    const ODValue before = stored(id, L"Valves", field);
    ASSERT_TRUE(edit(field, nullptr));
    const ODValue after = stored(id, L"Valves", field);
    // The comparison is exact, so any rewrite through rounded text would fail.
    if (before.type() == ODValueType::Point)
      EXPECT_EQ(after.asPoint().x, 1.23456789);
    else
      EXPECT_EQ(after.asReal(), 0.1234567890123456);
  }
}

TEST_F(PropertiesTest, VaryingIsWrittenOnlyForOneEntityAndOnlyIntoTheShownObject) {
  const AcDbObjectId a = addEntity(L"Valve"), b = addEntity(L"Valve"), h = addEntity(L"Hydrant");
  setStored(b, L"Valves", L"note", ODValue(L"other"));
  select({a, b});
  ASSERT_EQ(cell(L"note"), L"*VARYING*");
  // With two entities the marker is only a display, so a keeps its empty note and b keeps "other".
  edit(L"note", L"*VARYING*");  // text typed the same as the marker: nothing to write
  EXPECT_EQ(stored(a, L"Valves", L"note").asText(), L"");
  EXPECT_EQ(stored(b, L"Valves", L"note").asText(), L"other");

  // a and h both carry a Valves table, but with Valve shown, only a's record may receive the edit.
  select({a, h});
  page().selectObjectByName(L"Valve");
  ASSERT_TRUE(edit(L"note", L"valve only"));
  EXPECT_EQ(stored(a, L"Valves", L"note").asText(), L"valve only");
  EXPECT_EQ(stored(h, L"Valves", L"note").asText(), L"");

  // With one entity selected, the marker text is an ordinary value and is stored as typed.
  select({a});
  ASSERT_TRUE(edit(L"note", L"*VARYING*"));
  EXPECT_EQ(stored(a, L"Valves", L"note").asText(), L"*VARYING*");
}

TEST_F(PropertiesTest, AValueNoEntityTookIsNotShownAsStored) {
  const AcDbObjectId id = addEntity(L"Valve");
  select({id});
  ASSERT_EQ(cell(L"note"), L"");
  {  // the record goes while the page still shows it
    DocumentLock lock(session_->document());
    ODRecordIterator records(L"Valves");
    ASSERT_EQ(records.start(id), 0);
    ASSERT_EQ(records.removeRecord(), 0);
  }
  edit(L"note", L"lost");
  // The edit finds no record, so the cell falls back to empty and no record is recreated: the
  // stored type stays None.
  EXPECT_EQ(cell(L"note"), L"");
  EXPECT_EQ(stored(id, L"Valves", L"note").type(), ODValueType::None);
}

TEST_F(PropertiesTest, AConstantFieldOpensNoEditorWhileItsValueIsValid) {
  const AcDbObjectId id = addEntity(L"Valve");
  select({id});
  MyCGridListCtrlEx& grid = page().grid();
  // Clicking a constant field with a valid value either fails or opens no editor.
  EXPECT_TRUE(grid.hostClickCell(row(L"code"), 2, false) == false || grid.hostEditor() == nullptr);
  setStored(id, L"Valves", L"code", ODValue(L"wrong"));
  // Selecting again makes the page show the changed value, which is now marked invalid and becomes
  // editable.
  select({id});
  EXPECT_EQ(background(L"code"), kInvalidPink);
  ASSERT_TRUE(edit(L"code", L"C1"));
  EXPECT_EQ(stored(id, L"Valves", L"code").asText(), L"C1");
}

// An object never counts as carried through a table without a key field, so such tables are
// reached only through the store's rule, which the page and the grid share.
TEST_F(PropertiesTest, KeylessTablesTakeAndWriteEveryRecord) {
  const AcDbObjectId id = addEntity(L"Meter");
  {
    DocumentLock lock(session_->document());
    const ObjectDefinition* meter = description_.findObject(L"Meter");
    // addEntity gave Meter one default record per table; a second Readings record is attached
    // here, so Readings holds two.
    ASSERT_TRUE(attachDefaultRecord(meter->tables[1], id, *meter, getCurrentODDictionaryId()));
  }
  setStored(id, L"Readings", L"reading", ODValue(9));  // the first record only
  const TableKey none;
  // An empty key takes every Readings record: the count is 2, and reading comes back as the first
  // record's 9.
  const TableValues values = collectTableValues(getCurrentODDictionaryId(), id, L"Readings", none);
  EXPECT_EQ(values.count, 2);
  EXPECT_EQ(values.values.at(L"reading").asInt(), 9);
  {
    DocumentLock lock(session_->document());
    // A well-formed text is written and succeeds, while a malformed number or an unknown column
    // returns false.
    EXPECT_TRUE(
        setFieldValue(getCurrentODDictionaryId(), id, L"Readings", L"reading", L"42", none));
    EXPECT_FALSE(
        setFieldValue(getCurrentODDictionaryId(), id, L"Readings", L"reading", L"4x", none));
    EXPECT_FALSE(
        setFieldValue(getCurrentODDictionaryId(), id, L"Readings", L"missing", L"1", none));
  }
  EXPECT_EQ(stored(id, L"Readings", L"reading", 0).asInt(), 42);
  // The second record keeps its default 0 after the write of 42.
  EXPECT_EQ(stored(id, L"Readings", L"reading", 1).asInt(), 0);
  // A keyed table takes only the records of its key.
  const TableValues keyed =
      collectTableValues(getCurrentODDictionaryId(), id, L"Meters", {L"name", L"Valve"});
  EXPECT_EQ(keyed.count, 0);
}

TEST_F(PropertiesTest, SwitchingTablesKeepsTheShownTextsUntilTheSelectionChanges) {
  const AcDbObjectId id = addEntity(L"Hydrant");
  select({id});
  // The table combo is switched to entry 1 and back to 0. The refused text in the rate cell
  // survives the round trip, and only a new selection re-reads the stored 2.5.
  auto* combo = dynamic_cast<CComboBox*>(host::ui::findControl(&page(), L"104"));
  ASSERT_TRUE(edit(L"rate", L"abc"));  // refused, shown
  ASSERT_TRUE(host::ui::selectEntry(combo, 1));
  ASSERT_TRUE(host::ui::selectEntry(combo, 0));
  EXPECT_EQ(cell(L"rate"), L"abc");
  select({id});
  EXPECT_EQ(cell(L"rate"), L"2.5");
}

TEST_F(PropertiesTest, LeavingTheDocumentEmptiesThePage) {
  const AcDbObjectId id = addEntity(L"Valve");
  select({id});
  ASSERT_EQ(listEntries().size(), 1u);
  AcApDocument* first = session_->document();
  // Activating a new document empties both the list and the grid of the page.
  AcApDocument* second = acDocManager->newDocument();
  acDocManager->activateDocument(second);
  EXPECT_TRUE(listEntries().empty());
  EXPECT_EQ(page().grid().GetItemCount(), 0);
  // After returning and closing the second document, a new selection must still reach the page.
  acDocManager->activateDocument(first);
  acDocManager->closeDocument(second);
  // Still listening after the switch.
  select({id});
  EXPECT_EQ(listEntries().size(), 1u);
}

TEST_F(PropertiesTest, ANewDescriptionEmptiesThePageAndUnloadLeavesNoReactor) {
  const AcDbObjectId id = addEntity(L"Valve");
  select({id});
  ASSERT_EQ(listEntries().size(), 1u);
  // descriptionGoing unlinks the description and the shown object, and afterLoad links the page
  // back to the fixture's description.
  runPaletteStep(paletteUi().descriptionGoing);
  EXPECT_TRUE(listEntries().empty());
  EXPECT_EQ(page().description(), nullptr);
  EXPECT_EQ(page().grid().currentObject(), nullptr);
  runPaletteStep(paletteUi().afterLoad);
  EXPECT_EQ(page().description(), &description_);

  // The reactor counts are taken first, so the checks below prove that unload removes exactly one
  // editor reactor and one document reactor.
  const std::size_t editorReactors = acedEditor->reactors().size();
  const std::size_t documentReactors = acDocManager->reactors().size();
  runPaletteStep(paletteUi().unload);
  EXPECT_EQ(g_propertiesPaletteSet, nullptr);
  EXPECT_EQ(g_propertiesPalette, nullptr);
  EXPECT_EQ(acedEditor->reactors().size(), editorReactors - 1);
  EXPECT_EQ(acDocManager->reactors().size(), documentReactors - 1);
  EXPECT_EQ(host::ui::findPaletteSet(L"VEMTRAX_PROPERTIES"), nullptr);
}

TEST_F(PropertiesTest, ThePropertiesSetIsMadeOnceAndShownOnEveryCall) {
  // showProperties makes one palette set, registers one tool and shows the set. The page answers
  // TRUE when asked to keep focus.
  runPaletteStep(paletteUi().showProperties);
  EXPECT_EQ(host::ui::paletteSets().size(), 1u);
  ASSERT_EQ(host::ui::registeredTools().size(), 1u);
  EXPECT_EQ(host::ui::registeredTools()[0].name, L"VEMTRAX_PROPERTIES");
  EXPECT_TRUE(g_propertiesPaletteSet->IsWindowVisible());
  EXPECT_EQ(host::ui::sendKeepFocus(&page()), TRUE);
}

}  // namespace

namespace {

TEST_F(PropertiesTest, CtrlCCopiesTheSelectedObjectNameAndRowsCannotBeDragged) {
  CWnd* list = host::ui::findControl(&page(), L"103");
  // Ctrl stays held across both presses. With nothing selected the clipboard stays empty; after
  // Hydrant is selected it holds the object's name.
  host::win::clearClipboard();
  host::win::setKeyDown(VK_CONTROL, true);
  host::ui::pressKey('C', list);  // nothing selected: nothing copied
  EXPECT_FALSE(host::win::clipboardText().has_value());
  const AcDbObjectId id = addEntity(L"Hydrant");
  select({id});
  host::ui::pressKey('C', list);
  host::win::setKeyDown(VK_CONTROL, false);
  EXPECT_EQ(host::win::clipboardText().value_or(L"<none>"), L"Hydrant");
  // The list rows cannot be dragged.
  EXPECT_FALSE(page().grid().hostDragRow(0));
}

TEST_F(PropertiesTest, TheSplitterIsDraggedWithinItsBounds) {
  CWnd* splitter = host::ui::findControl(&page(), L"112");
  CWnd* grid = host::ui::findControl(&page(), L"105");
  // topOf measures a control's top from the page's top, so both the splitter and the grid are read
  // in page coordinates.
  auto topOf = [&](CWnd* w) {
    CRect pageRect, rect;
    page().GetWindowRect(&pageRect);
    w->GetWindowRect(&rect);
    return rect.top - pageRect.top;
  };
  CRect splitterRect;
  splitter->GetWindowRect(&splitterRect);
  const int height = splitterRect.Height();
  const int start = topOf(splitter);
  ASSERT_TRUE(host::ui::mouseDown(&page(), POINT{20, start + 1}));
  ASSERT_TRUE(host::ui::mouseMove(&page(), POINT{20, start + 40}));
  // Moving the pointer to start+40 puts the splitter's top at start+40 plus half its height; for a
  // height of 6 that is start+43. The grid follows height+30 below that top.
  EXPECT_EQ(topOf(splitter), start + 40 + (height >> 1));
  EXPECT_EQ(topOf(grid), topOf(splitter) + height + 30);
  ASSERT_TRUE(host::ui::mouseMove(&page(), POINT{20, 2}));  // above the least top
  // A pointer above the least top leaves the splitter at 39 plus half its height.
  EXPECT_EQ(topOf(splitter), 39 + (height >> 1));
  ASSERT_TRUE(host::ui::mouseUp(&page(), POINT{20, 2}));
  host::ui::mouseMove(&page(), POINT{20, 200});  // released: no drag
  // After the button is released, moving the pointer no longer moves the splitter.
  EXPECT_EQ(topOf(splitter), 39 + (height >> 1));
}

}  // namespace
