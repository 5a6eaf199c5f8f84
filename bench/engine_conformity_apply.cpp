// Cost per entity of testing entities against an object or a class and of applying an
// object to them, over drawings of 1,000 to 100,000 entities: the items-per-second rate
// stays flat when each entity costs the same whatever the drawing's size.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "db_fixtures.h"
#include "dbmain.h"
#include "engine/applying/ApplyObject.h"
#include "engine/identity/Conformity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "ent_curves.h"
#include "model/Description.h"
#include "model/TextUtil.h"

namespace {

struct Drawing {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId* od = nullptr;
  Description description;
  std::vector<AcDbObjectId> entities;
};

void addObject(Description& description, const wchar_t* name, const wchar_t* types,
               const std::vector<std::array<const wchar_t*, 3>>& properties) {
  ObjectEntry entry;
  entry.definition = ObjectDefinition(name, types);
  for (const auto& [keyword, value, choices] : properties)
    entry.definition.setProperty(keyword, value, choices);
  description.objects[toLowerCopy(name)] = entry;
}

// Lines on three layers, one in three red; a wall object and a class holding a circle
// object and, in a child class, the wall.
Drawing& drawingWith(int entityCount) {
  static std::map<int, Drawing> drawings;
  Drawing& d = drawings[entityCount];
  if (d.db) return d;
  d.db = std::make_unique<AcDbDatabase>(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  getODDictionaryId(d.db.get(), d.od);
  const wchar_t* layers[] = {L"Walls", L"Doors", L"Roofs"};
  for (const wchar_t* layer : layers) dbtest::addLayer(d.db.get(), layer);
  d.entities = dbtest::appendUnitLines(d.db.get(), entityCount, [&](AcDbLine& line, int i) {
    line.setLayer(layers[i % 3]);
    if (i % 3 == 0) line.setColorIndex(1);
  });
  addObject(d.description, L"Wall", L"Line",
            {{L"layer", L"walls", L"doors"},
             {L"color", L"1", L"bylayer"},
             {L"linetypescale", L"1", L"0.5:2"}});
  addObject(d.description, L"Pillar", L"Circle", {{L"circleradius", L"1", L""}});
  ClassNode inner;
  inner.name = L"Inner";
  inner.objects = {L"wall"};
  ClassNode outer;
  outer.name = L"Outer";
  outer.objects = {L"pillar"};
  outer.children = {inner};
  d.description.classRoot.children = {outer};
  return d;
}

void conformToObject(benchmark::State& state) {
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  for (auto _ : state) {
    long conforming = 0;
    for (AcDbObjectId id : d.entities)
      conforming += entityConformsToObject(d.description, id, L"Wall");
    benchmark::DoNotOptimize(conforming);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()));
}

void conformToClass(benchmark::State& state) {
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  for (auto _ : state) {
    long conforming = 0;
    for (AcDbObjectId id : d.entities)
      conforming += entityConformsToObject(d.description, id, L"outer");
    benchmark::DoNotOptimize(conforming);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()));
}

// Mode default writes every property the object sets, on every entity, every time.
void applyModeDefault(benchmark::State& state) {
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  const ObjectDefinition& wall = *d.description.findObject(L"wall");
  for (auto _ : state) {
    long applied = 0;
    for (AcDbObjectId id : d.entities)
      applied += applyObjectToEntity(wall, d.od, id, true, false, true);
    benchmark::DoNotOptimize(applied);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()));
}

// As the classification commands do: the object by name, its dependencies checked each time.
void applyByNameModeAll(benchmark::State& state) {
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  for (auto _ : state) {
    long applied = 0;
    for (AcDbObjectId id : d.entities)
      applied += applyObjectByName(d.description, L"WALL", d.od, id, true, false, false);
    benchmark::DoNotOptimize(applied);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()));
}

}  // namespace

BENCHMARK(conformToObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(conformToClass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(applyModeDefault)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(applyByNameModeAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
