/*
 * Lets engine tests run code inside a real module command. SetUp starts a host session, registers
 * VTXENGINE_RUN in its own group, and expects the OD dictionary lookup to return 1. inCommand
 * stores the test's body in a shared static, types the command, runs the session, and clears the
 * body again; the command itself only calls that stored body. TearDown removes the group and
 * checks that no document lock is still held and no object is still open.
 */
#include "CommandDrawing.h"

#include "accmd.h"
#include "dbhost.h"
#include "engine/odstore/ODDictionaryCache.h"

namespace testing_engine {

namespace {

constexpr const ACHAR* kGroup = L"VTXENGINETEST";

// A function-local static, because the registered command is a plain function pointer with no
// context; inCommand and runBody meet through it.
std::function<void()>& body() {
  static std::function<void()> current;
  return current;
}

void runBody() {
  // Does nothing when the command runs with no body set.
  if (body()) body()();
}

}  // namespace

void CommandDrawingTest::SetUp() {
  session_ = std::make_unique<host::testing::Session>();
  acedRegCmds->addCommand(kGroup, L"VTXENGINE_RUN", L"VTXENGINE_RUN", ACRX_CMD_MODAL, runBody);
  BuildLock lock = buildLock();
  // The test stops at setup unless the dictionary lookup returns 1.
  ASSERT_EQ(getODDictionaryId(db(), od_), 1);
}

void CommandDrawingTest::TearDown() {
  acedRegCmds->removeGroup(kGroup);
  // Clearing the body keeps a later test from calling a lambda whose captures belong to this
  // destroyed fixture.
  body() = nullptr;
  EXPECT_EQ(acDocManager->resourceDepth(), 0);
  EXPECT_TRUE(AcDbHost::openObjects().empty()) << "objects left open";
  session_.reset();
}

void CommandDrawingTest::inCommand(std::function<void()> run) {
  body() = std::move(run);
  // The command name goes in as typed input ending in a newline; run() then drives the session
  // until the command and anything it started are done.
  session_->send(L"vtxengine_run\n");
  session_->run();
  body() = nullptr;
}

}  // namespace testing_engine
