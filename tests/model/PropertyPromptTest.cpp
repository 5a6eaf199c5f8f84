/*
 * Runs ObjectDefinition::promptProperty inside a registered modal command, so its prompt reads the
 * user's replies from the session. A command callback takes no arguments, so the definition, the
 * keyword and the returned flag travel through the three globals. ask stores the keyword, sends
 * the command, runs the session and returns the flag. Each test queues its reply before calling
 * ask, because the prompt reads it while the session runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelFixtures.h"
#include "accmd.h"
#include "model/ObjectDefinition.h"

namespace {

ObjectDefinition g_definition;
std::wstring g_keyword;
bool g_result = false;

void askForProperty() { g_result = g_definition.promptProperty(g_keyword); }

class PropertyPromptTest : public DrawingTest {
 protected:
  void SetUp() override {
    // Reset for each test, since the globals outlive the fixture and would otherwise carry answers
    // from an earlier test.
    g_definition = ObjectDefinition(L"A", L"Line");
    g_result = false;
    ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"VTXT_PROMPT", L"VTXT_ASK", L"VTXT_ASK",
                                                 ACRX_CMD_MODAL, askForProperty));
  }
  void TearDown() override { acedRegCmds->removeGroup(L"VTXT_PROMPT"); }

  bool ask(const std::wstring& keyword) {
    g_keyword = keyword;
    session.send(L"vtxt_ask\n");
    session.run();
    return g_result;
  }
};

TEST_F(PropertyPromptTest, StoresTheAnswer) {
  session.user().line(L"(255 0 0)");
  EXPECT_TRUE(ask(L"color"));
  EXPECT_EQ((std::vector<ColorSpec>{{255, 0, 0}}), g_definition.properties->color.colors);
  EXPECT_NE(std::wstring::npos, session.transcript().find(L"color: ")) << session.transcript();

  session.user().line(L"Two Words");
  EXPECT_TRUE(ask(L"text"));
  EXPECT_EQ(L"Two Words", g_definition.properties->textual->text.value);
}

TEST_F(PropertyPromptTest, InvalidOrCancelledAnswers) {
  session.user().line(L"huge");
  EXPECT_FALSE(ask(L"textheight"));
  EXPECT_EQ(PropertyState::Unset, g_definition.properties->textual->textheight.state);
  session.user().esc();
  EXPECT_FALSE(ask(L"layer"));
  EXPECT_EQ(PropertyState::Unset, g_definition.properties->layer.state);
}

}  // namespace
