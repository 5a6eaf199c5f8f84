// The command stack: registration order, duplicate names, groups, look-up without case.
#include <gtest/gtest.h>

#include "accmd.h"
#include "edbuiltin.h"

namespace {

void noop() {}

class CommandStack : public ::testing::Test {
 protected:
  // The command stack is shared by every test, so both groups are removed even if a test failed;
  // removing a group that is already gone only returns eKeyNotFound.
  void TearDown() override {
    acedRegCmds->removeGroup(L"T_ONE");
    acedRegCmds->removeGroup(L"T_TWO");
  }
};

TEST_F(CommandStack, IsRegisteredForModulesToFind) {
  // The stack is found in the system registry under ACAD_REGISTERED_COMMANDS, and casting the
  // entry back gives a command stack.
  EXPECT_EQ(acrxSysRegistry()->at(ACAD_REGISTERED_COMMANDS), acedRegCmds);
  EXPECT_NE(AcEdCommandStack::cast(acrxSysRegistry()->at(ACAD_REGISTERED_COMMANDS)), nullptr);
}

TEST_F(CommandStack, KeepsOrderRefusesDuplicatesAndRemovesGroups) {
  struct Row {
    const wchar_t* group;
    const wchar_t* name;
    Acad::ErrorStatus expected;
  };
  const Row rows[] = {
      {L"T_ONE", L"T_B", Acad::eOk},
      {L"T_ONE", L"T_A", Acad::eOk},
      {L"T_TWO", L"t_a", Acad::eDuplicateKey},  // global names ignore case, across groups
      {L"T_TWO", L"T_C", Acad::eOk},
  };
  // Rows are registered in order, so t_a is refused only because T_A exists already; the streamed
  // name shows which row failed.
  for (const Row& r : rows)
    EXPECT_EQ(acedRegCmds->addCommand(r.group, r.name, r.name, ACRX_CMD_MODAL, noop), r.expected)
        << r.name;
  // The group name is matched without case, and its commands come back in registration order, T_B
  // before T_A, not sorted.
  auto one = acedRegCmds->commandsOfGroup(L"t_one");
  ASSERT_EQ(one.size(), 2u);
  EXPECT_STREQ(one[0]->globalName(), L"T_B");
  EXPECT_STREQ(one[1]->globalName(), L"T_A");
  EXPECT_NE(acedRegCmds->lookupCmd(L"t_c"), nullptr);

  // Removing T_ONE drops only its own commands; T_C in T_TWO stays, and a second removal reports
  // eKeyNotFound.
  EXPECT_EQ(acedRegCmds->removeGroup(L"T_ONE"), Acad::eOk);
  EXPECT_EQ(acedRegCmds->lookupCmd(L"T_A"), nullptr);
  EXPECT_NE(acedRegCmds->lookupCmd(L"T_C"), nullptr);
  EXPECT_EQ(acedRegCmds->removeGroup(L"T_ONE"), Acad::eKeyNotFound);
}

TEST(Keywords, MatchByPrefixWithCapitalsAsShortest) {
  const std::vector<std::wstring> words{L"Arc", L"CYlinder", L"Close", L"Undo"};
  struct Row {
    const wchar_t* answer;
    const wchar_t* match;
  };
  // "c" picks Close because CYlinder needs at least "cy"; a leading underscore is dropped; "arcs",
  // "x" and a lone "_" match nothing, which matchKeyword returns as an empty string.
  const Row rows[] = {
      {L"a", L"Arc"},       {L"ARC", L"Arc"}, {L"_arc", L"Arc"},
      {L"cy", L"CYlinder"}, {L"c", L"Close"}, {L"cylinder", L"CYlinder"},
      {L"u", L"Undo"},      {L"arcs", L""},   {L"x", L""},
      {L"_", L""},
  };
  for (const Row& r : rows) EXPECT_EQ(host::ed::matchKeyword(r.answer, words), r.match) << r.answer;
}

}  // namespace
