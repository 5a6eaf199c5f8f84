// Cost of VEMTRAX_SORT over 10,000 and 100,000 entities. The floor is a plain std::stable_sort
// of the same priorities in the same run; the draw order (the exchange sort's permutation)
// should stay within a small factor of it, and the priority search should cost the same per
// entity at both sizes. The quadratic exchange sort as written is measured beside it: ten
// times the entities take a hundred times as long. The priority search costs one identity
// test per object above the entity's own priority (objects asked highest first); asked in
// name order, as the objects are stored, it took about twice as long.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "commands/sort/DrawOrder.h"
#include "commands/sort/SortCommand.h"
#include "db_fixtures.h"
#include "dbmain.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"
#include "model/Description.h"

namespace {

// A drawing classifies its entities among this many objects of as many priorities.
constexpr int kObjects = 20;

std::vector<std::int32_t> prioritiesFor(int count) {
  std::mt19937 random(count);
  std::uniform_int_distribution<int> object(-1, kObjects - 1);
  std::vector<std::int32_t> priorities(count);
  // -1 stands for an unclassified entity.
  for (std::int32_t& p : priorities) {
    const int o = object(random);
    p = o < 0 ? INT32_MIN : o * 10;
  }
  return priorities;
}

void stableSortFloor(benchmark::State& state) {
  const auto priorities = prioritiesFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::int32_t> copy = priorities;
    std::stable_sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void drawOrder(benchmark::State& state) {
  const auto priorities = prioritiesFor(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(exchangeSortOrder(priorities).data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void drawOrderByPasses(benchmark::State& state) {
  const auto priorities = prioritiesFor(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(exchangeSortOrderByPasses(priorities).data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Entities of model space each carrying the record of one object (or none).
struct Drawing {
  std::unique_ptr<AcDbDatabase> db;
  Description description;
  std::vector<AcDbObjectId> entities;
};

Drawing& drawingWith(int count) {
  static std::map<int, Drawing> drawings;
  Drawing& d = drawings[count];
  if (d.db) return d;
  d.db = std::make_unique<AcDbDatabase>(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  AcDbObjectId* od = nullptr;
  getODDictionaryId(d.db.get(), od);
  ODFieldDefinition key;
  key.name = L"name";
  key.type = FieldTypeCharacter;
  key.mode = FieldModeKey;
  key.defaultValue = L"$(obj_name)";
  const ODTableDefinition table{L"Marks", {key}};
  for (int o = 0; o < kObjects; ++o) {
    ObjectEntry entry;
    entry.definition = ObjectDefinition(L"Object" + std::to_wstring(o), L"Line");
    entry.definition.tables = {table};
    entry.priority = o * 10;
    d.description.objects[L"object" + std::to_wstring(o)] = entry;
  }
  ensureStoredTable(table, od);
  d.entities = dbtest::appendUnitLines(d.db.get(), count);
  const auto priorities = prioritiesFor(count);
  for (int i = 0; i < count; ++i) {
    if (priorities[i] == INT32_MIN) continue;
    const ObjectDefinition& object =
        d.description.objects[L"object" + std::to_wstring(priorities[i] / 10)].definition;
    attachDefaultRecord(table, d.entities[i], object, od);
  }
  return d;
}

void entityPriorities(benchmark::State& state) {
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  const AcDbObjectId* od = getCurrentODDictionaryId();
  const PriorityCandidates candidates = priorityCandidates(d.description);
  for (auto _ : state) {
    long sum = 0;
    EntityIdentity identity(d.description, od);
    for (AcDbObjectId id : d.entities) sum += entityPriority(identity, candidates, id);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()));
}

}  // namespace

BENCHMARK(stableSortFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(drawOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(drawOrderByPasses)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(entityPriorities)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
