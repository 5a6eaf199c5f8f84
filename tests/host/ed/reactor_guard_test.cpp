// A reactor that throws is reported on the command line; the other reactors are still called.
#include <gtest/gtest.h>

#include <stdexcept>

#include "acdocman.h"
#include "hosttest.h"

namespace {

class Throwing : public AcEditorReactor {
 public:
  void pickfirstModified() override { throw std::runtime_error("reactor broke"); }
};

class Throwing2 : public AcApDocManagerReactor {
 public:
  void documentToBeDestroyed(AcApDocument*) override { throw 3; }
};

TEST(ReactorGuard, AThrowingReactorIsReportedAndTheNextOneRuns) {
  host::testing::Session session;
  Throwing throwing;
  // Removing log and adding it again puts it behind throwing in the call order.
  host::testing::EventLog log;  // registered after the throwing one
  acedEditor->addReactor(&throwing);
  acedEditor->removeReactor(&log);
  acedEditor->addReactor(&log);
  // Selecting nothing still raises pickfirstModified, as the expected log shows.
  session.userSelects({});
  acedEditor->removeReactor(&throwing);
  EXPECT_NE(session.transcript().find(L"Error in a reactor notification: reactor broke"),
            std::wstring::npos);
  EXPECT_EQ(log.events, std::vector<std::wstring>{L"pickfirstModified"});
}

TEST(ReactorGuard, DocumentManagerReactorsAreGuardedToo) {
  // Throwing2 throws an int rather than a std::exception, so the guard has to catch any exception
  // type.
  Throwing2 throwing;
  acDocManager->addReactor(&throwing);
  AcApDocument* doc = acDocManager->newDocument();
  // Closing the document notifies documentToBeDestroyed; the throw from there must not escape
  // closeDocument.
  EXPECT_NO_THROW(acDocManager->closeDocument(doc));
  acDocManager->removeReactor(&throwing);
}

}  // namespace
