// Cost of finishing drawn entities (common properties and one default record per table) over
// runs of 1,000 to 20,000 entities: the items-per-second rate stays flat when finishing is
// linear in the entities a draw appended.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "db_fixtures.h"
#include "dbmain.h"
#include "engine/drawing/FinishDrawn.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "ent_curves.h"
#include "model/ObjectDefinition.h"

namespace {

// Builds one Object Data field definition from its name, type and default value; roadAxis uses it
// for each of its three fields.
ODFieldDefinition field(const wchar_t* name, FieldType type, const wchar_t* value) {
  ODFieldDefinition f;
  f.name = name;
  f.type = type;
  f.defaultValue = value;
  return f;
}

// The definition whose finishing is timed: a Line object with color index 1 and lineweight 35,
// plus two tables, Road with two fields and Owner with one, so each finished entity gets one
// default record per table.
ObjectDefinition roadAxis() {
  ObjectDefinition d(L"Road axis", L"Line");
  d.properties.edit().color.colors.push_back({1});
  d.properties.edit().lineweight = LineweightProperty(35);
  d.tables.push_back({L"Road",
                      {field(L"name", FieldTypeCharacter, L"Road axis"),
                       field(L"lanes", FieldTypeInteger, L"2")}});
  d.tables.push_back({L"Owner", {field(L"owner", FieldTypeCharacter, L"Town")}});
  return d;
}

void finishEntities(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ObjectDefinition definition = roadAxis();
  for (auto _ : state) {
    // Making a fresh database and its lines stays out of the timing, so each iteration times only
    // onEntityDrawn, over entities that have never been finished.
    state.PauseTiming();
    auto db = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    const std::vector<AcDbObjectId> ids = dbtest::appendUnitLines(db.get(), count);
    state.ResumeTiming();
    for (AcDbObjectId id : ids) onEntityDrawn(&definition, id);
    // Setting the working database to nullptr before the reset means no working database points at
    // the one being freed; both steps are untimed.
    state.PauseTiming();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db.reset();
    state.ResumeTiming();
  }
  // Items are entities finished: Arg 5000 over 10 iterations gives 50,000.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(count));
}

BENCHMARK(finishEntities)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
