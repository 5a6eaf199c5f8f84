#pragma once
// A document with described objects whose entities carry Object Data records, and the
// Properties palette open on it, for the tests of the Properties page and its grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "afxlistbox.h"
#include "dbid.h"
#include "gui/GUIDefine.h"
#include "hosttest.h"
#include "model/Description.h"
#include "ui_testing.h"

namespace testing_gui {

// Valve (table Valves: name key, size integer 1..10, rate real, note character, place point,
// material one of pe/steel, code constant "C1"); Hydrant (Valves and Extras); Meter (Meters
// keyed, Readings without a key field).
class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A line carrying a default record of each table of the object (none for a name that
  // names no object).
  AcDbObjectId addEntity(const std::wstring& objectName);
  // Sets one column of the entity's first record of the table.
  void setStored(AcDbObjectId entity, const std::wstring& table, const std::wstring& column,
                 const ODValue& value);
  ODValue stored(AcDbObjectId entity, const std::wstring& table, const std::wstring& column,
                 int recordIndex = 0);
  void select(const std::vector<AcDbObjectId>& ids) { session_->userSelects(ids); }

  GUIDefine& page();
  std::vector<std::wstring> listEntries();
  // The grid row of the field, or -1.
  int row(const std::wstring& field);
  std::wstring cell(const std::wstring& field, int column = 2);
  // Clicks the Value cell of the field, types the text (when given) and commits.
  bool edit(const std::wstring& field, const wchar_t* text);
  // The background the grid paints for the field's cell.
  COLORREF background(const std::wstring& field, int column = 2);

  std::unique_ptr<host::testing::UiFixture> ui_;
  std::unique_ptr<host::testing::Session> session_;
  Description description_;
};

}  // namespace testing_gui
