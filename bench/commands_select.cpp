// Cost per entity of the selecting and checking commands, run as the user runs them (command
// line, model space, "Selected: %i"), over drawings of 1,000 to 100,000 classified entities.
// The floor is a bare walk over the same entities' extension-dictionary records with the
// host's own calls, timed in every iteration just before the case, so that both see the same
// machine. Every case reports its time per entity ("ns/entity", thread CPU time) and its time
// over the floor's ("x_walk"): the first stays flat across sizes when the case is linear, the
// second says how far it is from reading the records at all. A table after the runs gives
// per case the ns/entity of each size, the largest size's over the smallest's, and the ratio
// to the floor at each size, each the least over --benchmark_repetitions. "walk_cursor" is the
// same walk through the Object Data cursor the commands read records with. Google Benchmark's
// own time columns hold the floor's walk as well; the counters and the table do not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ThreadClock.h"
#include "acdocman.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "db_fixtures.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbxrecord.h"
#include "engine/applying/ApplyObject.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "ent_curves.h"
#include "hosttest.h"
#include "model/Description.h"
#include "win_testing.h"

namespace {

// Two objects sharing one table; lines are Pipe (red), Cable (yellow), Pipe records on a
// line of the wrong colour, or unclassified, in turn; one line in fifty carries a second
// Pipe record.
constexpr const char* kDescription =
    "class\tNet\t1\n"
    "\tobj_name\tPipe\t1\t10\n\tobj_type\tLine\n\tobj_prop\tcolor\t1\n"
    "\tod_name\tPipe\n\tod_key\tname\n"
    "\tod_fld\tmaterial\tMaterial\trequired character\tpe\tpe,steel\n"
    "\tod_fld\tnote\tNote\tcharacter\n"
    "\tod_fld\tsize\tSize\tinteger\t100\t50:300\n"
    "\n\tobj_name\tCable\t1\t20\n\tobj_type\tLine\n\tobj_prop\tcolor\t2\n"
    "\tod_name\tPipe\n\tod_key\tname\n"
    "\tod_fld\tmaterial\tMaterial\trequired character\tcopper\tcopper,steel\n"
    "\tod_fld\tnote\tNote\tcharacter\n"
    "\tod_fld\tsize\tSize\tinteger\t10\t1:50\n"
    "/class\n";

// Per case name and size, the least ns/entity and the least ratio to the floor over repeated
// runs (--benchmark_repetitions), for the summary printed after the runs: the least is the
// run other load on the machine disturbed least.
struct Measure {
  double ns = 0;
  double overWalk = 0;
};

std::map<std::string, std::map<int, Measure>>& measured() {
  static std::map<std::string, std::map<int, Measure>> table;
  return table;
}

void record(const std::string& name, int size, Measure m) {
  const auto [at, added] = measured()[name].emplace(size, m);
  if (added) return;
  at->second.ns = std::min(at->second.ns, m.ns);
  at->second.overWalk = std::min(at->second.overWalk, m.overWalk);
}

struct Drawing {
  int size = 0;
  std::unique_ptr<host::testing::Session> session;
  std::vector<AcDbObjectId> entities;
};

constexpr const wchar_t* kDescriptionPath = L"C:\\bench\\net.txt";

void buildEntities(Drawing& d, const Description& description) {
  AcDbDatabase* db = d.session->document()->database();
  d.entities = dbtest::appendUnitLines(
      db, d.size, [](AcDbLine& line, int i) { line.setColorIndex(i % 4 == 1 ? 2 : 1); });
  const AcDbObjectId* od = getCurrentODDictionaryId();
  const ObjectDefinition& pipe = *description.findObject(L"Pipe");
  const ObjectDefinition& cable = *description.findObject(L"Cable");
  for (int i = 0; i < d.size; ++i) {
    AcDbObjectId& id = d.entities[i];
    if (i % 4 == 3) continue;
    applyObjectToEntity(i % 4 == 1 ? cable : pipe, od, id, false, true, false);
    if (i % 50 == 0) attachDefaultRecord(pipe.tables.front(), id, pipe, od);
  }
}

// The floor: each entity's extension dictionary, each of its entries, each XRecord's items.
long walkRecords(const std::vector<AcDbObjectId>& entities) {
  long items = 0;
  for (AcDbObjectId id : entities) {
    AcDbObjectId dictionaryId;
    {
      AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
      if (!entity) continue;
      dictionaryId = entity->extensionDictionary();
    }
    if (dictionaryId.isNull()) continue;
    AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
    if (!dictionary) continue;
    AcDbDictionaryIterator* it = dictionary->newIterator();
    for (; it != nullptr && !it->done(); it->next()) {
      AcDbObjectPointer<AcDbXrecord> xrecord(it->objectId(), AcDb::kForRead);
      if (!xrecord) continue;
      resbuf* chain = nullptr;
      xrecord->rbChain(&chain);
      for (resbuf* item = chain; item != nullptr; item = item->rbnext) ++items;
      acutRelRb(chain);
    }
    delete it;
  }
  return items;
}

double threadNs() { return threadCpuSeconds() * 1e9; }

double nsSince(double start) { return threadNs() - start; }

// One drawing at a time: the sizes run one after the other.
Drawing& drawingOf(int size) {
  static Drawing d;
  if (d.size == size) return d;
  delete g_currentDescription;
  g_currentDescription = nullptr;
  d.session.reset();
  d.entities.clear();
  d.size = size;
  d.session = std::make_unique<host::testing::Session>();
  AcApDocument* doc = d.session->document();
  acdbHostApplicationServices()->setWorkingDatabase(doc->database());
  acDocManager->lockDocument(doc);
  EngineReaderDrawing reader;
  g_currentDescription = new Description(kDescriptionPath, reader);
  if (g_currentDescription->findObject(L"Pipe") == nullptr) {
    std::fprintf(stderr, "the description did not load:\n%ls\n", d.session->transcript().c_str());
    std::exit(1);
  }
  buildEntities(d, *g_currentDescription);
  acDocManager->unlockDocument(doc);
  return d;
}

// The floor's walk through the Object Data cursor: each entity's records read and decoded.
long walkIterator(const std::vector<AcDbObjectId>& entities) {
  long items = 0;
  ODRecord record;
  for (AcDbObjectId id : entities) {
    ODRecordIterator cursor;
    if (cursor.start(id) != 0) continue;
    for (; !cursor.done(); cursor.next())
      if (cursor.getRecord(record) == 0) items += static_cast<long>(record.columns.size());
  }
  return items;
}

// Times body against the floor in the same run: each iteration walks the records bare, then
// runs prepare untimed and body timed. Reports ns/entity of body and its ratio to the walks'.
template <typename Prepare, typename Body>
void timeAgainstWalk(benchmark::State& state, const std::string& name, Prepare prepare, Body body) {
  Drawing& d = drawingOf(static_cast<int>(state.range(0)));
  double walked = 0;
  double total = 0;
  for (auto _ : state) {
    double start = threadNs();
    benchmark::DoNotOptimize(walkRecords(d.entities));
    walked += nsSince(start);
    prepare(d);
    start = threadNs();
    body(d);
    total += nsSince(start);
  }
  const Measure m{total / state.iterations() / d.size, walked > 0 ? total / walked : 0};
  state.counters["ns/entity"] = m.ns;
  state.counters["x_walk"] = m.overWalk;
  record(name, d.size, m);
}

void walkFloor(benchmark::State& state) {
  timeAgainstWalk(
      state, "walk_records", [](Drawing&) {},
      [](Drawing& d) { benchmark::DoNotOptimize(walkRecords(d.entities)); });
}

// The same walk through the Object Data cursor, which every command reads records with.
void walkCursor(benchmark::State& state) {
  timeAgainstWalk(
      state, "walk_cursor", [](Drawing&) {},
      [](Drawing& d) { benchmark::DoNotOptimize(walkIterator(d.entities)); });
}

// Runs the command line over model space (the pick-first set cleared first).
void runCommand(benchmark::State& state, const std::string& name, const std::wstring& line) {
  timeAgainstWalk(
      state, name,
      [&](Drawing& d) {
        d.session->userSelects({});
        d.session->send(line);
      },
      [](Drawing& d) { d.session->run(); });
}

struct CommandCase {
  const char* name;
  const wchar_t* line;
};

// Every selecting and checking command, as the palettes send them where they do; an empty
// answer at "Select objects:" takes model space.
const CommandCase kCommands[] = {
    {"sel", L"vemtrax_sel Pipe\n"},
    {"sel_class", L"vemtrax_sel_class Net\n"},
    {"sel_ext", L"vemtrax_sel_ext Pipe\n1 1 1\n\n"},
    {"sel_all", L"vemtrax_sel_all 1 1 1\n\n"},
    {"sel_null", L"vemtrax_sel_null 1\n\n"},
    {"assert", L"vemtrax_assert 1\n\n"},
    {"sel_classified", L"vemtrax_sel_classified 0\n\n"},
    {"type", L"vemtrax_type\nall\n\n"},
    {"sel_duplicates", L"vemtrax_sel_duplicates\n\n"},
};

// Per case: ns/entity at each size, the largest size's over the smallest's (linearity), and
// at each size the ratio to the bare walk timed in the same run (distance from the floor).
void printSummary(const std::vector<int>& sizes) {
  std::printf("\n%-16s", "case");
  for (int size : sizes) std::printf(" %9s", ("ns@" + std::to_string(size)).c_str());
  std::printf(" %9s", "last/1st");
  for (int size : sizes) std::printf(" %9s", ("x@" + std::to_string(size)).c_str());
  std::printf("\n");
  for (const auto& [name, bySize] : measured()) {
    std::printf("%-16s", name.c_str());
    for (int size : sizes) {
      const auto at = bySize.find(size);
      if (at == bySize.end())
        std::printf(" %9s", "-");
      else
        std::printf(" %9.0f", at->second.ns);
    }
    const auto lo = bySize.find(sizes.front());
    const auto hi = bySize.find(sizes.back());
    if (lo != bySize.end() && hi != bySize.end() && lo->second.ns > 0)
      std::printf(" %9.2f", hi->second.ns / lo->second.ns);
    else
      std::printf(" %9s", "-");
    for (int size : sizes) {
      const auto at = bySize.find(size);
      if (at == bySize.end())
        std::printf(" %9s", "-");
      else
        std::printf(" %9.2f", at->second.overWalk);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  const host::testing::ScopedSandbox sandbox;
  sandbox.writeFile(kDescriptionPath, kDescription);
  registerCommands();
  const bool tiny = std::getenv("VTX_BENCH_TINY") != nullptr;
  const std::vector<int> sizes =
      tiny ? std::vector<int>{1000} : std::vector<int>{1000, 10000, 100000};
  for (int size : sizes) {
    benchmark::RegisterBenchmark("walk_records", walkFloor)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("walk_cursor", walkCursor)
        ->Arg(size)
        ->Unit(benchmark::kMillisecond);
    for (const CommandCase& c : kCommands) {
      const std::wstring line = c.line;
      const std::string name = c.name;
      benchmark::RegisterBenchmark(
          c.name, [name, line](benchmark::State& state) { runCommand(state, name, line); })
          ->Arg(size)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary(sizes);
  delete g_currentDescription;
  g_currentDescription = nullptr;
  return 0;
}
