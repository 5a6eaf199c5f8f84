// Cost of the Object Data store per record, over drawings of 1,000 to 100,000 entities that
// each carry records: the items-per-second rate stays flat when the walk costs linear time.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "db_fixtures.h"
#include "dbmain.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "engine/odstore/ODStoredTable.h"
#include "ent_curves.h"

namespace {

// Both the building of each drawing and the items-processed figure of readRecords depend on this
// count.
constexpr int kRecordsPerEntity = 3;

struct Drawing {
  std::unique_ptr<AcDbDatabase> db;
  std::unique_ptr<ODStoredTable> table;
  std::vector<AcDbObjectId> entities;
};

// The record takes its shape from the stored table and is filled in the column order drawingWith
// writes: key, n, width. For n = 2 that gives "road", 2 and 1.0.
ODRecord recordOf(const ODStoredTable& table, int n) {
  ODRecord record;
  initRecordFromStoredTable(table, record);
  record.columns[0].setText(L"road");
  record.columns[1].setInt(n);
  record.columns[2].setReal(n * 0.5);
  return record;
}

// Each size's drawing is built once and kept in the static map, so both benchmarks and every
// repetition reuse it. The table is written to the Object Data dictionary and then read back, so
// records are made from its stored form.
Drawing& drawingWith(int entityCount) {
  static std::map<int, Drawing> drawings;
  Drawing& d = drawings[entityCount];
  if (d.db) return d;
  d.db = std::make_unique<AcDbDatabase>(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(d.db.get());
  AcDbObjectId* od = nullptr;
  getODDictionaryId(d.db.get(), od);
  writeStoredTable(od, L"Roads",
                   {ODColumn(L"key", ODValueType::Character), ODColumn(L"n", ODValueType::Integer),
                    ODColumn(L"width", ODValueType::Real)});
  readStoredTable(od, d.table, L"Roads");
  d.entities = dbtest::appendUnitLines(d.db.get(), entityCount);
  for (AcDbObjectId id : d.entities)
    for (int r = 0; r < kRecordsPerEntity; ++r) {
      // r is passed as n, so each entity's records hold n = 0, 1 and 2.
      ODRecord record = recordOf(*d.table, r);
      appendEntityRecord(*d.table, record, id);
    }
  return d;
}

void readRecords(benchmark::State& state) {
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    long read = 0;
    ODRecord record;
    for (AcDbObjectId id : d.entities) {
      ODRecordIterator it;
      // An entity whose iterator does not start adds nothing to read, but items processed still
      // counts three records for it.
      if (it.start(id) != AcMap::kOk) continue;
      // Only records that getRecord returns kOk for are counted.
      for (; !it.done(); it.next()) read += it.getRecord(record) == AcMap::kOk;
    }
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()) *
                          kRecordsPerEntity);
}

// Appends one record to every entity and removes it again (the last of its table).
void appendAndRemove(benchmark::State& state) {
  // The loop moves to the record where getRecord succeeds and atEnd holds, or stops at done, and
  // then removes the record there. Each iteration therefore adds one record per entity and removes
  // one.
  Drawing& d = drawingWith(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (AcDbObjectId id : d.entities) {
      // The value 99 keeps the appended record apart from the three built ones.
      ODRecord record = recordOf(*d.table, 99);
      appendEntityRecord(*d.table, record, id);
      auto it = createODRecordIteratorForTable(*d.table);
      it->start(id);
      ODRecord read;
      while (!it->done() && !(it->getRecord(read) == AcMap::kOk && it->atEnd())) it->next();
      it->removeRecord();
    }
  }
  // Each item is one entity, which gets one append and one removal.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(d.entities.size()));
}

}  // namespace

// Both benchmarks use the drawingWith cache, so appendAndRemove runs on the same drawings that
// readRecords read.
BENCHMARK(readRecords)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(appendAndRemove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
