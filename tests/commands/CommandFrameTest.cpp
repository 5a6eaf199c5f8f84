/*
 * Checks how runCommand frames a command body: the resource scope it opens and closes around the
 * body, what happens when the body throws, and when it refuses to run without a loaded
 * description. The fixture points the module's resources at a fixed handle, so the switch into
 * that handle inside the body and away from it afterwards can be observed.
 */
#include "FrameFixture.h"
#include "acedads.h"
#include "acmap.h"
#include "afxresource.h"
#include "commands/frame/CommandFrame.h"
#include "model/Description.h"

using namespace testing_frame;

namespace {

HINSTANCE testModule() { return reinterpret_cast<HINSTANCE>(0x1234); }

class CommandFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    setModuleResourceHandle(testModule());
  }
  Description description_;
};

TEST_F(CommandFrameTest, AThrowingCommandEndsCleanlyAndRestoresTheResources) {
  int depthInside = -1;
  HINSTANCE resourceInside = nullptr;
  bool after = false;
  defineCommand(L"THROW", [&] {
    runCommand({}, &description_, [&] {
      depthInside = acDocManager->resourceDepth();
      resourceInside = AfxGetResourceHandle();
      throw AcMap::kErrTypeMismatch;
      // Never reached; the test checks that the flag stays false.
      after = true;
    });
  });
  host::testing::EventLog log;
  run(L"vtxtest_throw\n");
  EXPECT_EQ(depthInside, 1);
  EXPECT_EQ(resourceInside, testModule());
  EXPECT_FALSE(after);
  EXPECT_EQ(acDocManager->resourceDepth(), 0);
  EXPECT_NE(AfxGetResourceHandle(), testModule());
  // Only the start and end events are logged: the thrown value surfaces as no other event.
  EXPECT_EQ(log.events, (std::vector<std::wstring>{L"commandWillStart(VTXTEST_THROW)",
                                                   L"commandEnded(VTXTEST_THROW)"}));
}

TEST_F(CommandFrameTest, WithoutADescriptionOnlyTheMessageIsPrinted) {
  struct Case {
    const char* what;
    FrameOptions options;
    const Description* description;
    bool bodyRuns;
    int depthInside;
  };
  // Traced from the cases: with the second option set and no description the body does not run,
  // and with the first option off the body runs with no resource scope, at depth 0.
  const Case cases[] = {
      {"needs one, none loaded", {true, true}, nullptr, false, -1},
      {"needs one, loaded", {true, true}, &description_, true, 1},
      {"needs none", {true, false}, nullptr, true, 1},
      {"placement command: no scope", {false, true}, &description_, true, 0},
      {"placement command without description", {false, true}, nullptr, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int depth = -1;
    runCommand(c.options, c.description, [&] { depth = acDocManager->resourceDepth(); });
    EXPECT_EQ(depth, c.depthInside);
    EXPECT_EQ(acDocManager->resourceDepth(), 0);
  }
  defineCommand(L"NEEDS", [] { runCommand({}, nullptr, [] { acutPrintf(L"ran\n"); }); });
  run(L"vtxtest_needs\n");
  EXPECT_NE(transcript().find(L"Error: no file loaded.\n"), std::wstring::npos);
  EXPECT_EQ(transcript().find(L"ran"), std::wstring::npos);
}

}  // namespace
