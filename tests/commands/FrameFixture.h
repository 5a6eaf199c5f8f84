#pragma once
// A document with a scripted user, and test commands in their own group whose handlers run
// whatever the test gives them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "accmd.h"
#include "engine/drawing/DocumentLock.h"
#include "hosttest.h"

namespace testing_frame {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers VTXTEST_<name> running the body; run it by queuing "vtxtest_<name>\n".
  void defineCommand(const std::wstring& name, std::function<void()> body);
  // Queues the line, lets the user answer, and runs until idle.
  void run(const std::wstring& line);
  AcDbDatabase* db() const { return session_->document()->database(); }
  // Holds the document's write lock while a test builds or changes drawing content.
  using BuildLock = DocumentLock;
  BuildLock buildLock() const { return BuildLock(session_->document()); }
  std::wstring transcript() const { return session_->transcript(); }

  std::unique_ptr<host::testing::Session> session_;
};

}  // namespace testing_frame
