#pragma once
// A document for engine operations that must run inside a command (they drive host commands
// synchronously): the test hands a body to a command of its own and lets the scripted user
// answer whatever the body leaves to the user.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "acdocman.h"
#include "engine/drawing/DocumentLock.h"
#include "hosttest.h"

namespace testing_engine {

class CommandDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the body inside a module command, then until the document is idle.
  void inCommand(std::function<void()> body);
  AcDbDatabase* db() const { return session_->document()->database(); }
  host::ed::ScriptedUser& user() { return session_->user(); }

  // Holds the document's write lock while a test builds or changes drawing content.
  using BuildLock = DocumentLock;
  BuildLock buildLock() const { return BuildLock(session_->document()); }

  std::unique_ptr<host::testing::Session> session_;
  AcDbObjectId* od_ = nullptr;
};

}  // namespace testing_engine
