// Documents: what is current, locks, queued text, the resource-handle stack, and the
// application framework's dispatch.
#include <gtest/gtest.h>

#include "acdocman.h"
#include "acrxapp.h"
#include "afxresource.h"
#include "dbapserv.h"
#include "dbhost.h"
#include "hosttest.h"

using host::testing::Session;

namespace {

TEST(Documents, CurrentActiveAndWorkingDatabaseGoTogether) {
  // With one session, the current document, the active document and the working database all
  // agree. The document's name starts with "Drawing" and contains no slash.
  Session a;
  EXPECT_EQ(acDocManager->curDocument(), a.document());
  EXPECT_EQ(acDocManager->mdiActiveDocument(), a.document());
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), a.document()->database());
  EXPECT_EQ(acDocManager->document(a.document()->database()), a.document());
  std::wstring name = a.document()->fileName();
  EXPECT_EQ(name.rfind(L"Drawing", 0), 0u);
  EXPECT_EQ(name.find(L'/'), std::wstring::npos);

  // The reactor records each deactivated document and which document was current at that moment.
  struct Watch : AcApDocManagerReactor {
    std::vector<AcApDocument*> deactivated;
    AcApDocument* currentThen = nullptr;
    void documentToBeDeactivated(AcApDocument* d) override {
      deactivated.push_back(d);
      currentThen = acDocManager->curDocument();
    }
  } watch;
  acDocManager->addReactor(&watch);
  {
    Session b;
    EXPECT_EQ(watch.deactivated, std::vector<AcApDocument*>{a.document()});
    EXPECT_EQ(watch.currentThen, a.document());  // fired before the switch
    EXPECT_EQ(acDocManager->curDocument(), b.document());
  }
  acDocManager->removeReactor(&watch);
}

// CLOSE makes another drawing current at once; the drawing itself goes only when the command
// loop closes it, and with the last one closed nothing is current.
TEST(Documents, AClosedDocumentGoesWhenItsCommandHasReturned) {
  Session a;
  AcApDocument* b = acDocManager->newDocument();
  struct Watch : AcApDocManagerReactor {
    int destroyed = 0;
    void documentToBeDestroyed(AcApDocument*) override { ++destroyed; }
  } watch;
  acDocManager->addReactor(&watch);
  // The repeated close request is kept once. The current document switches at once, but both
  // documents stay counted and none is destroyed until closeDocument.
  acDocManager->requestClose(b);
  acDocManager->requestClose(b);
  EXPECT_EQ(acDocManager->curDocument(), a.document());
  EXPECT_EQ(acDocManager->documentCount(), 2);
  EXPECT_EQ(watch.destroyed, 0);
  EXPECT_EQ(acDocManager->takeCloseRequests(), std::vector<AcApDocument*>{b});
  acDocManager->closeDocument(b);
  EXPECT_EQ(watch.destroyed, 1);
  // Requesting to close the last remaining document leaves nothing current, while it still counts
  // as open.
  acDocManager->requestClose(a.document());
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
  EXPECT_EQ(acDocManager->documentCount(), 1);
  acDocManager->removeReactor(&watch);
}

TEST(Documents, LocksNestCountAndCanBeRefused) {
  Session s;
  AcApDocument* doc = s.document();
  EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
  // Locks nest: after two locks the depth is 2 and the mode is the later kXWrite. Writing is
  // allowed only while a write lock is held.
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kWrite), Acad::eOk);
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kXWrite), Acad::eOk);
  EXPECT_EQ(doc->editor().lockDepth(), 2);
  EXPECT_EQ(doc->myLockMode(), AcAp::kXWrite);
  EXPECT_TRUE(AcDbHost::mayWrite(doc->database()));
  EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(acDocManager->unlockDocument(doc), Acad::eOk);
  EXPECT_FALSE(AcDbHost::mayWrite(doc->database()));  // no write lock: writes are refused
  // A refused lock returns eLockViolation and leaves the depth at 0.
  acDocManager->failNextLock();
  EXPECT_EQ(acDocManager->lockDocument(doc), Acad::eLockViolation);
  EXPECT_EQ(doc->editor().lockDepth(), 0);
  EXPECT_EQ(acDocManager->lockDocument(doc, AcAp::kRead), Acad::eOk);
  EXPECT_FALSE(AcDbHost::mayWrite(doc->database()));  // a read lock does not allow writing
  acDocManager->unlockDocument(doc);
}

TEST(Documents, SendStringToExecuteNeverRunsAnything) {
  Session s;
  // The text is only buffered; the unknown command is reported only once the session runs.
  EXPECT_EQ(acDocManager->sendStringToExecute(s.document(), L"nosuch\n"), Acad::eOk);
  EXPECT_EQ(s.editor().input().bufferText(), L"nosuch\n");
  EXPECT_EQ(s.transcript().find(L"Unknown"), std::wstring::npos);
  s.run();
  EXPECT_NE(s.transcript().find(L"Unknown command \"NOSUCH\"."), std::wstring::npos);
}

TEST(Documents, ResourceHandlesStack) {
  HINSTANCE host = AfxGetResourceHandle();
  auto* a = reinterpret_cast<HINSTANCE>(0x1000);
  auto* b = reinterpret_cast<HINSTANCE>(0x2000);
  // Handles stack over the host's own handle: each pop restores the one below it, and after the
  // last pop the host handle is current again.
  acDocManager->pushResourceHandle(a);
  acDocManager->pushResourceHandle(b);
  EXPECT_EQ(acDocManager->resourceDepth(), 2);
  EXPECT_EQ(AfxGetResourceHandle(), b);
  acDocManager->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), a);
  acDocManager->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), host);
  EXPECT_EQ(acDocManager->resourceDepth(), 0);
}

class RecordingApp : public AcRxArxApp {
 public:
  // Each handler records its own code, with 100 for registration, so a row can check which
  // handlers ran and in what order.
  std::vector<int> calls;
  void RegisterServerComponents() override { calls.push_back(100); }
  AcRx::AppRetCode On_kInitAppMsg(void* p) override {
    calls.push_back(1);
    return AcRxArxApp::On_kInitAppMsg(p);
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* p) override {
    calls.push_back(2);
    return AcRxArxApp::On_kUnloadAppMsg(p);
  }
  AcRx::AppRetCode On_kSaveMsg(void* p) override {
    calls.push_back(9);
    return AcRxArxApp::On_kSaveMsg(p);
  }
  AcRx::AppRetCode On_kNullMsg(void* p) override {
    calls.push_back(0);
    return AcRxArxApp::On_kNullMsg(p);
  }
  AcRx::AppRetCode On_kEndDialogMsg(void*) override {
    calls.push_back(15);
    return AcRx::kRetOK;
  }
};

TEST(Framework, DispatchesCodesToTheirHandlers) {
  RecordingApp app;
  int appId = 0;
  struct Row {
    int code;
    std::vector<int> calls;
  };
  // Code 1 records 1 before 100, so registration comes after the init handler's entry. Codes 16
  // and 99 reach no handler, yet every code returns kRetOK.
  const Row rows[] = {{1, {1, 100}}, {9, {9}}, {0, {0}}, {15, {15}}, {16, {}}, {99, {}}, {2, {2}}};
  for (const Row& r : rows) {
    app.calls.clear();
    EXPECT_EQ(app.acrxEntryPoint(static_cast<AcRx::AppMsgCode>(r.code), &appId), AcRx::kRetOK);
    EXPECT_EQ(app.calls, r.calls) << "code " << r.code;
  }
}

}  // namespace
