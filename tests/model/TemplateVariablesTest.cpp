/*
 * Checks expandVariables and keyFieldText against the host values they read. SetUp fixes the
 * clock, the UTC offset, the user name and the computer name through host::win, so each built-in
 * variable expands to a known text. The file name comes from the session's document, so that case
 * compares against fileName rather than a literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelFixtures.h"
#include "model/ObjectDefinition.h"
#include "model/TextTemplates.h"

namespace {

class TemplateVariablesTest : public DrawingTest {
 protected:
  void SetUp() override {
    host::win::setClock(1767323045);  // 2026-01-02 03:04:05 UTC
    host::win::setUtcOffset(0);
    host::win::setUserName(L"drafter");
    host::win::setComputerName(L"WS01");
  }
  ObjectDefinition building{L"Building", L"Polyline"};
};

TEST_F(TemplateVariablesTest, BuiltInValues) {
  EXPECT_EQ(L"Building", expandVariables(building, L"$(obj_name)"));
  EXPECT_EQ(L"2026-01-02 03:04:05",
            expandVariables(building, L"$(year)-$(month)-$(day) $(hour):$(minute):$(second)"));
  EXPECT_EQ(L"drafter@WS01", expandVariables(building, L"$(user_name)@$(computer_name)"));
  EXPECT_EQ(std::wstring(session.document()->fileName()),
            expandVariables(building, L"$(file_name)"));
  // A name that is not a built-in variable is left as written.
  EXPECT_EQ(L"$(unknown)", expandVariables(building, L"$(unknown)"));
}

TEST_F(TemplateVariablesTest, NamesThatCannotBeHad) {
  // A missing user name and an empty computer name both expand to unknown.
  host::win::setUserName(std::nullopt);
  host::win::setComputerName(L"");
  EXPECT_EQ(L"unknown unknown", expandVariables(building, L"$(user_name) $(computer_name)"));
}

TEST_F(TemplateVariablesTest, ADisplayNameHoldingItsOwnVariableEnds) {
  const ObjectDefinition odd(L"x$(obj_name)", L"Line");
  // The name brings its own variable back on each pass, adding one x; eight x's remain when the
  // pass limit stops expansion.
  const std::wstring text = expandVariables(odd, L"$(obj_name)");
  EXPECT_EQ(L"xxxxxxxx$(obj_name)", text);
}

TEST_F(TemplateVariablesTest, KeyFieldText) {
  ODTableDefinition table;
  table.name = L"T";
  ODFieldDefinition key;
  key.name = L"Key";
  key.mode = FieldModeKey;
  key.defaultValue = L"$(obj_name)";
  table.fields = {key};
  EXPECT_EQ((std::pair<std::wstring, std::wstring>{L"Key", L"Building"}),
            keyFieldText(table, building));
}

}  // namespace
