/*
 * Gives each test a fresh host session and lets it register commands whose handlers run any
 * lambda. The host takes plain function pointers, so ten slot instantiations each look up their
 * body by index in one shared map, and defineCommand fills the next index and registers that
 * slot's function. TearDown removes the group and the bodies, then checks that no resource depth
 * or open objects remain before ending the session.
 */
#include "FrameFixture.h"

#include <map>

#include "dbhost.h"

namespace testing_frame {

namespace {

constexpr const ACHAR* kGroup = L"VTXTEST";

// Handlers are plain functions; each slot forwards to the body registered under it.
std::map<std::wstring, std::function<void()>>& bodies() {
  static std::map<std::wstring, std::function<void()>> map;
  return map;
}
template <int N>
void slot() {
  bodies()[std::to_wstring(N)]();
}
constexpr AcRxFunctionPtr kSlots[] = {slot<0>, slot<1>, slot<2>, slot<3>, slot<4>,
                                      slot<5>, slot<6>, slot<7>, slot<8>, slot<9>};

}  // namespace

void FrameTest::SetUp() { session_ = std::make_unique<host::testing::Session>(); }

void FrameTest::TearDown() {
  acedRegCmds->removeGroup(kGroup);
  bodies().clear();
  EXPECT_EQ(acDocManager->resourceDepth(), 0);
  EXPECT_TRUE(AcDbHost::openObjects().empty()) << "objects left open";
  session_.reset();
}

void FrameTest::defineCommand(const std::wstring& name, std::function<void()> body) {
  // The index is the count of stored bodies, which are cleared only in TearDown, so a test can
  // define at most ten commands in all, even after removing the group.
  const int index = static_cast<int>(bodies().size());
  ASSERT_LT(index, 10);
  bodies()[std::to_wstring(index)] = std::move(body);
  const std::wstring global = L"VTXTEST_" + name;
  acedRegCmds->addCommand(kGroup, global.c_str(), global.c_str(),
                          ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW, kSlots[index]);
}

void FrameTest::run(const std::wstring& line) {
  session_->send(line);
  session_->run();
}

}  // namespace testing_frame
