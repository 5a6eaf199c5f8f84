// Cost per entity of the selecting and checking commands, run as the user runs them (command
// line, model space, "Selected: %i"), over drawings of 1,000 to 100,000 classified entities.
// Each size first measures a floor: a bare walk over the same entities' extension-dictionary
// records with the host's own calls. Every command then reports its time per entity
// ("ns/entity") and that time over the floor's ("x_walk"): the first stays flat across sizes
// when the command is linear, the second says how far it is from reading the records at all.
// A table after the runs gives per case the ns/entity of each size, the largest size's over
// the smallest's, and the largest size's over that size's floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

#include "acdocman.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "db_fixtures.h"
#include "dbdict.h"
#include "dbmain.h"
#include "dbxrecord.h"
#include "engine/ApplyObject.h"
#include "engine/EngineReaderDrawing.h"
#include "engine/ODDictionaryCache.h"
#include "engine/ODRecordIterator.h"
#include "engine/ObjectIdentity.h"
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

// The least ns/entity per case name and size over repeated runs (--benchmark_repetitions),
// for the summary printed after the runs: the least is the run other load disturbed least.
std::map<std::string, std::map<int, double>>& measured() {
  static std::map<std::string, std::map<int, double>> table;
  return table;
}

void record(const std::string& name, int size, double nsPerEntity) {
  const auto [at, added] = measured()[name].emplace(size, nsPerEntity);
  if (!added && nsPerEntity < at->second) at->second = nsPerEntity;
}

struct Drawing {
  int size = 0;
  std::unique_ptr<host::testing::Session> session;
  std::vector<AcDbObjectId> entities;
  double walkNsPerEntity = 0;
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

// The time this thread has run, in ns: the floor and the commands run on one thread, and a
// shared machine's other load then shifts neither of them.
double threadNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double nsSince(double start) {
  return threadNs() - start;
}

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

void iteratorCase(benchmark::State& state) {
  Drawing& d = drawingOf(static_cast<int>(state.range(0)));
  double total = 0;
  for (auto _ : state) {
    const double start = threadNs();
    benchmark::DoNotOptimize(walkIterator(d.entities));
    total += nsSince(start);
  }
  record("walk_iterator", d.size, total / state.iterations() / d.size);
}

void walkFloor(benchmark::State& state) {
  Drawing& d = drawingOf(static_cast<int>(state.range(0)));
  double total = 0;
  for (auto _ : state) {
    const double start = threadNs();
    benchmark::DoNotOptimize(walkRecords(d.entities));
    total += nsSince(start);
  }
  d.walkNsPerEntity = total / state.iterations() / d.size;
  state.counters["ns/entity"] = d.walkNsPerEntity;
  record("walk_records", d.size, d.walkNsPerEntity);
}

// Runs the command line over model space (the pick-first set cleared first).
void runCommand(benchmark::State& state, const std::string& name, const std::wstring& line) {
  Drawing& d = drawingOf(static_cast<int>(state.range(0)));
  double total = 0;
  for (auto _ : state) {
    d.session->userSelects({});
    d.session->send(line);
    const double start = threadNs();
    d.session->run();
    total += nsSince(start);
  }
  const double perEntity = total / state.iterations() / d.size;
  state.counters["ns/entity"] = perEntity;
  record(name, d.size, perEntity);
  if (d.walkNsPerEntity > 0) state.counters["x_walk"] = perEntity / d.walkNsPerEntity;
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
// the largest size's over the bare walk's of that size (distance from the floor).
void printSummary(const std::vector<int>& sizes) {
  const int first = sizes.front();
  const int last = sizes.back();
  const std::map<int, double>& walk = measured()["walk_records"];
  std::printf("\n%-16s", "case");
  for (int size : sizes) std::printf(" %9s", ("ns@" + std::to_string(size)).c_str());
  std::printf(" %9s %9s\n", "last/1st", "x_walk");
  for (const auto& [name, bySize] : measured()) {
    std::printf("%-16s", name.c_str());
    for (int size : sizes) {
      const auto at = bySize.find(size);
      if (at == bySize.end())
        std::printf(" %9s", "-");
      else
        std::printf(" %9.0f", at->second);
    }
    const auto lo = bySize.find(first);
    const auto hi = bySize.find(last);
    const auto floor = walk.find(last);
    if (lo != bySize.end() && hi != bySize.end() && lo->second > 0)
      std::printf(" %9.2f", hi->second / lo->second);
    else
      std::printf(" %9s", "-");
    if (hi != bySize.end() && floor != walk.end() && floor->second > 0)
      std::printf(" %9.2f", hi->second / floor->second);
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
    benchmark::RegisterBenchmark("walk_iterator", iteratorCase)->Arg(size)->Unit(benchmark::kMillisecond);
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
