// Cost per entity of the host's selections as the module drives them: PICKFIRST choosing all,
// "Select objects:" answered with all (ROTATE's prompt, the one LIST and -HATCH ask too), and
// PALETTE's print of a tree whose one item has every entity under it. Each case is timed on
// drawings (or trees) of 1,000 and 100,000 entities, in this thread's CPU time per entity,
// beside a floor measured in the same run: a bare walk over model space that opens each
// entity for read. Linear cases keep the time per entity flat across the sizes.
//
// With --flat-within=R [--sizes=a,b,...] it fails unless each case's largest time per entity
// is within R times its smallest (ctest runs it so); --case=NAME keeps one case.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KeepFreedMemory.h"
#include "SizeList.h"
#include "ThreadClock.h"
#include "acdocman.h"
#include "afxtreectrl.h"
#include "db_fixtures.h"
#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbentity.h"
#include "dbopen.h"
#include "hosttest.h"
#include "uidriver.h"

namespace {

using host::testing::Session;

// Seconds to walk model space opening each entity for read: what any selection must at least do.
double walkModelSpace(AcDbDatabase* db) {
  const double start = threadCpuSeconds();
  AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForRead);
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  int open = 0;
  for (; !it->done(); it->step()) {
    AcDbEntity* ent = nullptr;
    if (it->getEntity(ent, AcDb::kForRead) == Acad::eOk) {
      ++open;
      ent->close();
    }
  }
  delete it;
  const double seconds = threadCpuSeconds() - start;
  if (open == 0) std::printf("(empty drawing)\n");
  return seconds;
}

// Runs the user's lines on a drawing of n lines; seconds of the run and of the floor.
std::pair<double, double> runOnDrawing(int n, const std::vector<const wchar_t*>& lines) {
  Session session;
  AcDbDatabase* db = session.document()->database();
  acDocManager->lockDocument(session.document());
  const bool made = static_cast<int>(dbtest::appendUnitLines(db, n).size()) == n;
  acDocManager->unlockDocument(session.document());
  if (!made) std::printf("(the drawing could not be made)\n");
  const double floor = walkModelSpace(db);
  for (const wchar_t* line : lines) session.user().line(line);
  const double start = threadCpuSeconds();
  session.run();
  const double seconds = threadCpuSeconds() - start;
  if (session.transcript().find(L"\n" + std::to_wstring(n) + L" found\n") == std::wstring::npos)
    return {-1, floor};
  return {seconds, floor};
}

// A tree with one item holding n items, printed as PALETTE's "print" does. The tree is made
// once per size, so that the runs after the first one print into memory the process has.
std::pair<double, double> printTree(int n) {
  static std::map<int, std::unique_ptr<CTreeCtrl>> trees;
  std::unique_ptr<CTreeCtrl>& tree = trees[n];
  if (!tree) {
    tree = std::make_unique<CTreeCtrl>();
    tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 400), nullptr, 1);
    HTREEITEM kind = tree->InsertItem(L"Class");
    for (int i = 0; i < n; ++i) tree->InsertItem((L"Object " + std::to_wstring(i)).c_str(), kind);
  }
  const double start = threadCpuSeconds();
  const std::wstring text = host::ui::describeWindow(tree.get());
  const double seconds = threadCpuSeconds() - start;
  if (text.empty()) std::printf("(nothing printed)\n");
  return {seconds, 0};
}

struct Case {
  const char* name;
  std::function<std::pair<double, double>(int)> run;  // seconds for n entities, and the floor's
};

std::pair<double, double> pickfirstAll(int n) {
  return runOnDrawing(n, {L"pickfirst", L"all", L""});
}

std::pair<double, double> selectObjectsAll(int n) {
  return runOnDrawing(n, {L"rotate", L"all", L"", L"0,0", L"0"});
}

std::vector<Case> cases() {
  return {{"PickfirstAll", pickfirstAll},
          {"SelectObjectsAll", selectObjectsAll},
          {"PalettePrintTree", printTree}};
}

// The best of a few runs after a first one, so that what a first run pays once (allocations
// the process keeps) does not count; a failed run gives -1.
std::pair<double, double> bestOf(const Case& c, int n) {
  c.run(n);
  std::pair<double, double> best{1e9, 0};
  for (int i = 0, runs = n <= 10000 ? 3 : 1; i < runs; ++i) {
    const std::pair<double, double> run = c.run(n);
    if (run.first < 0) return run;
    if (run.first < best.first) best = run;
  }
  return best;
}

int measure(double flatWithin, const std::vector<int>& sizes, const std::string& only) {
  int failures = 0;
  for (const Case& c : cases()) {
    if (!only.empty() && only != c.name) continue;
    std::vector<double> perEntity;
    bool ran = true;
    for (int n : sizes) {
      const auto [seconds, floor] = bestOf(c, n);
      if (seconds < 0) {
        std::printf("%-18s %8d entities  did not select them all\n", c.name, n);
        ran = false;
        continue;
      }
      perEntity.push_back(seconds / n);
      std::printf("%-18s %8d entities  %9.3f us/entity", c.name, n, perEntity.back() * 1e6);
      if (floor > 0) std::printf("  %6.2f x_walk", seconds / floor);
      std::printf("\n");
    }
    if (!ran || perEntity.empty()) {
      ++failures;
      continue;
    }
    const double low = *std::min_element(perEntity.begin(), perEntity.end());
    const double high = *std::max_element(perEntity.begin(), perEntity.end());
    const bool flat = flatWithin <= 0 || high <= flatWithin * low;
    std::printf("%-18s largest/smallest per entity %.2f", c.name, high / low);
    if (flatWithin > 0) std::printf(" (%s, limit %.2f)", flat ? "flat" : "NOT FLAT", flatWithin);
    std::printf("\n");
    failures += flat ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemory();
  std::vector<int> sizes = {1000, 100000};
  double flatWithin = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--flat-within=", 0) == 0)
      flatWithin = std::atof(arg.c_str() + 14);
    else if (arg.rfind("--case=", 0) == 0)
      only = arg.substr(7);
    else if (arg.rfind("--sizes=", 0) == 0)
      sizes = parseSizeList(arg.substr(8));
  }
  return measure(flatWithin, sizes, only);
}
