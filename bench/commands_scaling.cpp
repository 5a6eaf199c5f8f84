// Cost per entity of the commands that walk a drawing's classified entities, against a floor
// measured in the same run: a bare walk over the same entities' records. Each command is timed
// on drawings of two sizes and with descriptions of two sizes; linear commands keep their time
// per entity flat across the drawing's size, and commands blind to the description keep it flat
// across the description's. A larger description is timed twice: on the drawing of the small
// one (its entities carry the small one's objects, on their layers), which tells what the
// description's size costs, and on a drawing whose entities carry every object, on a layer each,
// which adds what reading many objects' definitions and layers costs an entity. The entities
// are lines, except for re-creation's case: block references in a document of their own, whose
// objects give them another block, timed with the smallest description only.
//
// By default: 1,000 and 100,000 entities, 20 and 2,000 described objects (at 100,000), printed:
// each time per entity, its ratio to the floor, and each command's growth over the sizes, over
// the descriptions and over the objects carried, of its time and of its ratio to the floor. With
// --flat-within=R [--sizes=a,b] [--objects=a,b] it fails unless every command's largest ratio to
// the floor is within R times its smallest, over the sizes and over the descriptions (ctest runs
// it so, at small sizes): a ratio to a floor timed run by run beside the command keeps what a
// busy machine does to both out of the check. --only=NAME times that case alone (and the
// floor), and --runs=N runs each case N times, for a profiler.
//
// With --process [--sizes=...] [--process-within=R] VEMTRAX_ROUND runs as a user runs it, in
// hostshell with the module, on a drawing read from a file whose entities (the largest size)
// carry records it rounds: the command's CPU time from its first prompt to its end, all
// entities selected, against a bare walk of the same records by the platform's calls in the
// same process (bench_round_probe.arx), a fresh process for every pair, the median of their
// ratios; it fails when that passes R.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "KeepFreedMemory.h"
#include "SizeList.h"
#include "ThreadClock.h"
#include "accmd.h"
#include "acmap.h"
#include "commands/classify/AutoChoice.h"
#include "commands/round/RoundValues.h"
#include "commands/sort/DrawOrder.h"
#include "commands/sort/SortCommand.h"
#include "commands/stat/StatReport.h"
#include "commands/template/TemplateText.h"
#include "db_fixtures.h"
#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbents.h"
#include "dbmain.h"
#include "dbopen.h"
#include "dbsortents.h"
#include "engine/applying/ApplyObject.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/identity/EntityDefinition.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "gui/PropertyStore.h"
#include "hostpath.h"
#include "hosttest.h"
#include "model/Description.h"
#include "win_testing.h"

namespace {

std::wstring layerName(int object) { return L"Layer" + std::to_wstring(object); }

// Entities of model space, each carrying the record of one of the first objects.
struct Drawing {
  // A drawing of block references lives in a document: re-creating one runs a command.
  std::unique_ptr<host::testing::Session> session;
  std::unique_ptr<AcDbDatabase> owned;
  AcDbDatabase* db = nullptr;
  Description description;
  std::vector<AcDbObjectId> entities;
  const AcDbObjectId* od = nullptr;
  AcDbObjectId shown;  // references: the block they show, which their objects do not give
};

// The description's objects, each with a layer of its own, as objects told apart by their
// properties have; the layers of the first ones made, and the table every object carries.
ODTableDefinition describe(Drawing& d, int objects, int carried, const wchar_t* type,
                           const wchar_t* block) {
  AcDbObjectId* od = nullptr;
  getODDictionaryId(d.db, od);
  d.od = od;
  ODFieldDefinition key;
  key.name = L"name";
  key.type = FieldTypeCharacter;
  key.mode = FieldModeKey;
  key.defaultValue = L"$(obj_name)";
  ODFieldDefinition width;
  width.name = L"width";
  width.type = FieldTypeReal;
  width.mode = FieldModeFree;
  width.defaultValue = L"2.50";
  const ODTableDefinition table{L"Marks", {key, width}};
  for (int o = 0; o < objects; ++o) {
    ObjectEntry entry;
    entry.definition = ObjectDefinition(L"Object" + std::to_wstring(o), type);
    entry.definition.tables = {table};
    entry.definition.properties.edit().layer = TextProperty(layerName(o));
    if (block != nullptr && !entry.definition.setProperty(L"blockname", block, L"")) std::abort();
    entry.priority = o;
    entry.drawable = true;
    d.description.objects[L"object" + std::to_wstring(o)] = entry;
    if (o < carried) dbtest::addLayer(d.db, layerName(o).c_str());
  }
  ODTableKeys keys;
  ensureStoredTable(table, od);
  std::unique_ptr<ODStoredTable> stored;
  readStoredTable(od, stored, table.name);
  keys.columns = std::make_shared<const std::vector<ODColumn>>(stored->columns);
  keys.keyFields = {L"name"};
  d.description.tableKeys[L"marks"] = keys;
  return table;
}

// Each entity gets the record of one of the carried objects, spread over the whole
// description whatever its size, and that object's layer.
void attachRecords(Drawing& d, const ODTableDefinition& table, int carried) {
  const int entities = static_cast<int>(d.entities.size());
  for (int i = 0; i < entities; ++i) {
    const int o = static_cast<int>((static_cast<long>(i) * 7919) % carried);
    attachDefaultRecord(table, d.entities[i],
                        d.description.objects[L"object" + std::to_wstring(o)].definition, d.od);
    AcDbObjectPointer<AcDbEntity> entity(d.entities[i], AcDb::kForWrite);
    if (entity->setLayer(layerName(o).c_str()) != Acad::eOk) std::abort();
  }
}

// A drawing of that many lines carrying as many of a description's objects.
Drawing& drawingWith(int entities, int objects, int carried) {
  static std::map<std::tuple<int, int, int>, Drawing> drawings;
  Drawing& d = drawings[{entities, objects, carried}];
  if (d.db) {
    acdbHostApplicationServices()->setWorkingDatabase(d.db);
    return d;
  }
  d.owned = std::make_unique<AcDbDatabase>(true, true);
  d.db = d.owned.get();
  acdbHostApplicationServices()->setWorkingDatabase(d.db);
  const ODTableDefinition table = describe(d, objects, carried, L"Line", nullptr);
  d.entities = dbtest::appendUnitLines(d.db, entities);
  attachRecords(d, table, carried);
  // As many kinds of entity as half the entities, for the template's collection.
  for (int i = 0; i < entities; ++i) {
    AcDbObjectPointer<AcDbEntity> entity(d.entities[i], AcDb::kForWrite);
    if (entity->setLinetypeScale(1.0 + static_cast<double>(i % (entities / 2 + 1)) * 0.01) !=
        Acad::eOk)
      std::abort();
  }
  return d;
}

// The drawing of block references, one at a time (a document each, the current one).
std::unique_ptr<Drawing> g_references;

// A drawing of that many references of one block carrying as many of a description's
// objects, which give them another block.
Drawing& referencesWith(int entities, int objects, int carried) {
  static std::tuple<int, int, int> made;
  if (g_references && made == std::tuple{entities, objects, carried}) {
    acdbHostApplicationServices()->setWorkingDatabase(g_references->db);
    return *g_references;
  }
  g_references.reset();
  g_references = std::make_unique<Drawing>();
  made = {entities, objects, carried};
  Drawing& d = *g_references;
  d.session = std::make_unique<host::testing::Session>();
  d.db = d.session->document()->database();
  acdbHostApplicationServices()->setWorkingDatabase(d.db);
  DocumentLock lock(d.session->document());
  d.shown = dbtest::addBlock(d.db, L"Shown");
  dbtest::addBlock(d.db, L"Described");
  const ODTableDefinition table = describe(d, objects, carried, L"BlockReference", L"Described");
  for (int i = 0; i < entities; ++i)
    d.entities.push_back(
        dbtest::appendEntity(d.db, new AcDbBlockReference(AcGePoint3d(i, 0, 0), d.shown)));
  attachRecords(d, table, carried);
  return d;
}

// The thread's seconds for one run.
double timed(const std::function<void()>& run) {
  const double start = threadCpuSeconds();
  run();
  return threadCpuSeconds() - start;
}

double recordWalk(Drawing& d) {
  return timed([&] {
    ODRecordIterator cursor;
    ODRecord record;
    long columns = 0;
    for (AcDbObjectId id : d.entities) {
      if (cursor.start(id) != AcMap::kOk) continue;
      for (; !cursor.done(); cursor.next())
        if (cursor.getRecord(record) == AcMap::kOk)
          columns += static_cast<long>(record.columns.size());
    }
    if (columns < 0) std::abort();
  });
}

// VEMTRAX_SORT: each entity's priority, the command's order by priority, then the draw order
// written in one call.
double sortCommand(Drawing& d) {
  return timed([&] {
    EntityIdentity identity(d.description, d.od);
    const PriorityCandidates candidates = priorityCandidates(d.description);
    std::vector<std::int32_t> priorities;
    for (AcDbObjectId id : d.entities)
      priorities.push_back(entityPriority(identity, candidates, id));
    AcDbObjectIdArray ids;
    for (std::size_t position : exchangeSortOrder(priorities)) ids.append(d.entities[position]);
    AcDbObjectPointer<AcDbBlockTableRecord> space(d.db->modelSpaceId(), AcDb::kForWrite);
    AcDbSortentsTable* table = nullptr;
    if (space->getSortentsTable(table, AcDb::kForWrite, true) != Acad::eOk) std::abort();
    if (table->setRelativeDrawOrder(ids) != Acad::eOk) std::abort();
    table->close();
  });
}

// Re-creation's draw-order step: each entity trades its slot with another, one call each.
double drawOrderPlaces(Drawing& d) {
  return timed([&] {
    for (std::size_t i = 0; i + 1 < d.entities.size(); i += 2) {
      AcDbObjectPointer<AcDbBlockTableRecord> space(d.db->modelSpaceId(), AcDb::kForWrite);
      AcDbSortentsTable* table = nullptr;
      if (space->getSortentsTable(table, AcDb::kForWrite, true) != Acad::eOk) std::abort();
      AcDbObjectIdArray ids;
      ids.append(d.entities[i + 1]);
      ids.append(d.entities[i]);
      if (table->setRelativeDrawOrder(ids) != Acad::eOk) std::abort();
      table->close();
    }
  });
}

double roundCommand(Drawing& d) {
  return timed([&] {
    RecordRounding rounding(d.description, d.od);
    for (AcDbObjectId id : d.entities) rounding.round(id);
  });
}

// The walk of VEMTRAX_DEL_DUPLICATES and the other commands that ask every described object.
double carriedObjects(Drawing& d) {
  return timed([&] {
    EntityIdentity identity(d.description, d.od);
    const std::vector<const ObjectDefinition*> objects = describedObjects(d.description);
    long carried = 0;
    for (AcDbObjectId id : d.entities) {
      identity.setEntity(id);
      forEachCarriedObject(identity, objects, [&](std::size_t) {
        ++carried;
        return false;
      });
    }
    if (carried != static_cast<long>(d.entities.size())) std::abort();
  });
}

// VEMTRAX_CLASSIFY_AUTO 0: the object each entity's properties choose, given unless it is
// carried already (it is, so the bench can run again on the same drawing).
double classifyByProperties(Drawing& d) {
  return timed([&] {
    PropertyClassification classification(d.description, d.od, false);
    for (AcDbObjectId id : d.entities)
      if (classification.classify(id)) std::abort();
  });
}

// VEMTRAX_CLASSIFY_AUTO 1: the object each entity's records name, its properties applied.
double classifyByRecords(Drawing& d) {
  return timed([&] {
    RecordedChoice choice(d.description, d.od, false);
    for (AcDbObjectId id : d.entities) {
      const ObjectEntry* best = choice.of(id);
      if (best == nullptr) std::abort();
      if (!applyObject(d.description, best->definition, d.od, id, true, false, false)) std::abort();
    }
  });
}

// The body of the bench's own command, run in the drawing's document.
std::function<void()> g_commandBody;
void runCommandBody() {
  if (g_commandBody) g_commandBody();
}

// VEMTRAX_CLASSIFY_AUTO 1 on references whose objects give them another block: each is
// re-created (the insert command, then its records, place and properties carried over). The
// references are given their first block back beforehand, untimed, so that every run
// re-creates them all.
double recreateReferences(Drawing& d) {
  double seconds = 0;
  g_commandBody = [&] {
    for (AcDbObjectId id : d.entities) {
      AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForWrite);
      if (!reference || reference->setBlockTableRecord(d.shown) != Acad::eOk) std::abort();
    }
    seconds = timed([&] {
      RecordedChoice choice(d.description, d.od, false);
      for (AcDbObjectId& id : d.entities) {
        const ObjectEntry* best = choice.of(id);
        if (best == nullptr) std::abort();
        const AcDbObjectId old = id;
        if (!applyObject(d.description, best->definition, d.od, id, true, false, false) ||
            id == old)
          std::abort();
      }
    });
  };
  static const bool registered =
      acedRegCmds->addCommand(L"BENCH", L"BENCH_RUN", L"BENCH_RUN", ACRX_CMD_MODAL,
                              runCommandBody) == Acad::eOk;
  if (!registered) std::abort();
  d.session->send(L"bench_run\n");
  d.session->run();
  g_commandBody = nullptr;
  return seconds;
}

double statCommand(Drawing& d) {
  return timed([&] {
    if (buildStatReport(d.description, d.od, d.entities).empty()) std::abort();
  });
}

// VEMTRAX_TEMPLATE's kinds: each entity read into a definition and collected, the lines being
// of as many linetype scales as half the entities.
double templateKinds(Drawing& d) {
  return timed([&] {
    DefinitionCollector collector;
    EntityDefinitionReader reader;
    for (AcDbObjectId id : d.entities) {
      ObjectDefinition definition;
      {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        reader.read(definition, entity.object());
      }
      collector.add(std::move(definition));
    }
    if (collector.take().size() < d.entities.size() / 2) std::abort();
  });
}

// VEMTRAX_PROPERTIES: the objects a selection of every entity carries, their values merged.
double propertiesSelection(Drawing& d) {
  return timed([&] {
    if (collectSelectionObjects(d.description, d.od, d.entities).objects.empty()) std::abort();
  });
}

struct Case {
  const char* name;
  double (*run)(Drawing&);
  bool references = false;  // on block references, in a document, with the fewest objects
};

const Case kCases[] = {
    {"records walk (floor)", recordWalk},
    {"SORT", sortCommand},
    {"draw-order places", drawOrderPlaces},
    {"ROUND", roundCommand},
    {"DEL_DUPLICATES walk", carriedObjects},
    {"STAT", statCommand},
    {"TEMPLATE kinds", templateKinds},
    {"CLASSIFY_AUTO 0", classifyByProperties},
    {"CLASSIFY_AUTO 1", classifyByRecords},
    {"PROPERTIES selection", propertiesSelection},
    {"CLASSIFY_AUTO 1 re-created", recreateReferences, true},
};

int forcedRuns = 0;  // --runs=N: as many runs of every case, for a profiler

// The best of a few runs after a first one, per entity: what a first run pays once (fresh
// memory, which the process keeps for the runs after it) is left out at every size, as the
// small sizes' repeated runs leave it out.
//
// Each run of a case follows a run of the floor, and the ratio is the median of the runs'
// ratios: a machine that slows down for a while (a shared one does, by half and more) slows
// both runs of a pair, and a pair it disturbs unevenly is outvoted.
struct Timing {
  double seconds = 1e9;  // per entity, the best run
  double ratio = 0;      // to the floor timed beside it
};
// A case's drawing: entities, described objects, objects the entities carry.
struct Run {
  int entities;
  int objects;
  int carried;
};

Timing perEntity(const Case& c, const Run& run) {
  const int entities = run.entities;
  Drawing& d = c.references ? referencesWith(entities, run.objects, run.carried)
                            : drawingWith(entities, run.objects, run.carried);
  // Small drawings take short runs, which a busy machine disturbs most: more of them.
  const int runs = forcedRuns > 0 ? forcedRuns : std::clamp(30000 / entities, 5, 10);
  c.run(d);
  Timing timing;
  std::vector<double> ratios;
  for (int i = 0; i < runs; ++i) {
    const double floor = recordWalk(d);
    const double seconds = c.run(d);
    timing.seconds = std::min(timing.seconds, seconds / entities);
    ratios.push_back(seconds / floor);
  }
  std::nth_element(ratios.begin(), ratios.begin() + runs / 2, ratios.end());
  timing.ratio = ratios[runs / 2];
  return timing;
}

struct Options {
  std::vector<int> sizes = {1000, 100000};
  std::vector<int> objects = {20, 2000};
  double flatWithin = 0;
  std::string only;  // a case's name, for profiling it alone (the floor is timed still)
  bool process = false;
  double processWithin = 0;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--flat-within=", 0) == 0)
      options.flatWithin = std::atof(arg.c_str() + 14);
    else if (arg.rfind("--sizes=", 0) == 0)
      options.sizes = parseSizeList(arg.substr(8));
    else if (arg.rfind("--objects=", 0) == 0)
      options.objects = parseSizeList(arg.substr(10));
    else if (arg.rfind("--only=", 0) == 0)
      options.only = arg.substr(7);
    else if (arg.rfind("--runs=", 0) == 0)
      forcedRuns = std::atoi(arg.c_str() + 7);
    else if (arg == "--process")
      options.process = true;
    else if (arg.rfind("--process-within=", 0) == 0)
      options.processWithin = std::atof(arg.c_str() + 17);
  }
  return options;
}

double growth(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end()) /
         *std::min_element(values.begin(), values.end());
}

// Times the case over the runs, prints its times per entity and ratios to the floor and their
// growth over the sizes, over the descriptions and over the objects carried; the number of
// growths beyond --flat-within.
int timeCase(const Case& c, const Options& options, const std::vector<Run>& runs) {
  std::vector<double> bySize, byDescription, byCarried, floorBySize, floorByDescription,
      floorByCarried;
  const int fewest = options.objects.front();
  for (const Run& run : runs) {
    // Re-creation runs the host's commands, which take their time whatever the description:
    // its growth over the drawing's size is what it is timed for.
    if (c.references && run.objects != fewest) continue;
    const Timing timing = perEntity(c, run);
    const double seconds = timing.seconds;
    const double ratio = timing.ratio;
    std::printf("%-22s %7d entities %5d objects %5d carried %9.3f us/entity  %6.2fx floor\n",
                c.name, run.entities, run.objects, run.carried, seconds * 1e6, ratio);
    if (run.objects == fewest) {
      bySize.push_back(seconds);
      floorBySize.push_back(ratio);
    }
    if (run.entities != options.sizes.back()) continue;
    if (run.carried == fewest) {
      byDescription.push_back(seconds);
      floorByDescription.push_back(ratio);
    }
    if (run.carried == run.objects) {
      byCarried.push_back(seconds);
      floorByCarried.push_back(ratio);
    }
  }
  int failures = 0;
  for (const auto& [what, values, ratios] :
       {std::tuple{"entities", bySize, floorBySize},
        std::tuple{"objects", byDescription, floorByDescription},
        std::tuple{"objects carried", byCarried, floorByCarried}}) {
    if (values.size() < 2) continue;  // a case timed on the smallest description only
    const bool flat = options.flatWithin <= 0 || growth(ratios) <= options.flatWithin;
    std::printf("%-22s largest/smallest over the %s: per entity %.2f, to the floor %.2f%s\n",
                c.name, what, growth(values), growth(ratios), flat ? "" : "  NOT FLAT");
    failures += flat ? 0 : 1;
  }
  return failures;
}

// ---- VEMTRAX_ROUND as a whole process ---------------------------------------------------

// Two objects of one table whose real field shows three decimals (its default and choices).
constexpr const char* kMarksDescription =
    "Class\tMarks\t1\n"
    "\tobj_name\tHigh\t1\t5\n"
    "\tobj_type\tLine\n"
    "\tod_name\tMarks\n"
    "\tod_key\tname\n"
    "\tod_fld\twidth\tWidth\treal\t1.50\t0:10.125\n"
    "\tod_fld\tkind\tKind\trequired character\ta\ta,b\n"
    "\n"
    "\tobj_name\tLow\t1\t1\n"
    "\tobj_type\tLine\n"
    "\tod_name\tMarks\n"
    "\tod_key\tname\n"
    "\tod_fld\twidth\tWidth\treal\t1.50\t0:10.125\n"
    "\tod_fld\tkind\tKind\trequired character\ta\ta,b\n"
    "/class\n";

ODFieldDefinition field(const wchar_t* name, FieldType type, FieldMode mode, const wchar_t* value) {
  ODFieldDefinition definition;
  definition.name = name;
  definition.type = type;
  definition.mode = mode;
  definition.defaultValue = value;
  return definition;
}

// A drawing of that many lines, each carrying the record of High or Low, three in four with
// a width of more decimals than the description shows, saved to the file.
void saveRoundedDrawing(int entities, const wchar_t* file) {
  AcDbDatabase db(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  AcDbObjectId* od = nullptr;
  getODDictionaryId(&db, od);
  const ODTableDefinition table{L"Marks",
                                {field(L"name", FieldTypeCharacter, FieldModeKey, L"$(obj_name)"),
                                 field(L"width", FieldTypeReal, FieldModeFree, L"1.50"),
                                 field(L"kind", FieldTypeCharacter, FieldModeFree, L"a")}};
  ensureStoredTable(table, od);
  ObjectDefinition high(L"High", L"Line"), low(L"Low", L"Line");
  ODRecordIterator cursor;
  ODRecord record;
  const std::vector<AcDbObjectId> lines = dbtest::appendUnitLines(&db, entities);
  for (int i = 0; i < entities; ++i) {
    if (!attachDefaultRecord(table, lines[i], i % 2 ? low : high, od)) std::abort();
    if (i % 4 == 3) continue;
    if (cursor.start(lines[i]) != AcMap::kOk || cursor.getRecord(record) != AcMap::kOk)
      std::abort();
    record.columns[1].value().assignReal(1.0 + 0.123456789 * (i % 81));
    if (cursor.updateRecord(record) != AcMap::kOk) std::abort();
  }
  if (db.saveAs(file) != Acad::eOk) std::abort();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// Runs the program with the arguments, its output into the file, its errors dropped; false
// when it failed.
bool runProcess(const std::vector<std::string>& args, const std::filesystem::path& output) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // It tells that the rounded drawing was not saved.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// What one hostshell run printed: the walk's seconds and the clock around ROUND.
struct ProcessRun {
  double walk = 0;
  long items = 0;
  std::vector<double> clocks;
  bool completed = false;
};

ProcessRun readProcessRun(const std::filesystem::path& output) {
  ProcessRun run;
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) {
    double seconds = 0;
    if (std::sscanf(line.c_str(), "walk %lf %ld", &run.walk, &run.items) == 2) continue;
    if (std::sscanf(line.c_str(), "clock %lf", &seconds) == 1) run.clocks.push_back(seconds);
    if (line == "Completed") run.completed = true;
  }
  return run;
}

double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// ROUND in hostshell against the bare walk in the same process, over a few processes; false
// when the median ratio passes `within` (0: none) or a run failed.
bool checkRoundProcess(int entities, double within) {
  // The files lie in a sandbox of their own, which the processes are given as theirs.
  host::testing::ScopedSandbox sandbox;
  ::setenv("VTX_SANDBOX_ROOT", sandbox.root().c_str(), 1);
  const wchar_t* description = L"C:\\round\\marks.txt";
  // The drawing is named by its path in the sandbox, as hostshell opens drawings there.
  const std::string drawing = "C:\\round\\marks.dxf";
  const wchar_t* script = L"C:\\round\\round.scr";
  sandbox.writeFile(description, kMarksDescription);
  sandbox.writeFile(script,
                    "vemtrax_load\nC:\\round\\marks.txt\nprobe_walk\nprobe_clock\nvemtrax_round\n"
                    "all\n\nprobe_clock\n");
  saveRoundedDrawing(entities, std::wstring(drawing.begin(), drawing.end()).c_str());
  const std::filesystem::path output = hostRealPath(L"C:\\round\\output.txt");
  const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::vector<std::string> args = {(bin / "hostshell").string(),
                                         "--load",
                                         (bin / "vemtrax.arx").string(),
                                         "--load",
                                         (bin / "bench_round_probe.arx").string(),
                                         "--open",
                                         drawing,
                                         "--script",
                                         hostRealPath(script)};
  constexpr int kRuns = 5;
  std::vector<double> ratios, rounds, walks;
  bool ok = true;
  for (int i = 0; ok && i <= kRuns; ++i) {  // the first run warms the file and the programs
    const bool ran = runProcess(args, output);
    const ProcessRun run = readProcessRun(output);
    ok = ran && run.completed && run.clocks.size() == 2 && run.walk > 0 &&
         run.items == 3L * entities;
    if (!ok || i == 0) continue;
    rounds.push_back(run.clocks[1] - run.clocks[0]);
    walks.push_back(run.walk);
    ratios.push_back(rounds.back() / run.walk);
  }
  ::unsetenv("VTX_SANDBOX_ROOT");
  if (!ok) {
    std::printf("ROUND process %7d entities: a run failed\n", entities);
    return false;
  }
  const double ratio = median(ratios);
  std::printf(
      "ROUND process %7d entities  ROUND %7.1f ms  records walk %6.1f ms  ratio %5.2f (median of "
      "%d processes)\n",
      entities, median(rounds) * 1e3, median(walks) * 1e3, ratio, kRuns);
  const bool slow = within > 0 && ratio > within;
  if (slow) std::printf("  ROUND takes %.2fx the walk (limit %.2f)\n", ratio, within);
  return !slow;
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemory();
  const Options options = parseOptions(argc, argv);
  if (options.process)
    return checkRoundProcess(options.sizes.back(), options.processWithin) ? 0 : 1;
  // Every size with the smallest description, the largest size with every description (a
  // run's work per object, done once, is then shared by many entities), its entities carrying
  // the smallest description's objects, then every object.
  std::vector<Run> runs;
  const int fewest = options.objects.front();
  for (int n : options.sizes) runs.push_back({n, fewest, fewest});
  for (std::size_t k = 1; k < options.objects.size(); ++k) {
    runs.push_back({options.sizes.back(), options.objects[k], fewest});
    runs.push_back({options.sizes.back(), options.objects[k], options.objects[k]});
  }
  int failures = 0;
  for (const Case& c : kCases)
    if (options.only.empty() || &c == &kCases[0] || options.only == c.name)
      failures += timeCase(c, options, runs);
  g_references.reset();  // its document is closed while the host still runs
  return failures == 0 ? 0 : 1;
}
