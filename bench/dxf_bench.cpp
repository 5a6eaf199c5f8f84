// Reading and writing drawing files: the largest shared drawings of other programs and a
// generated drawing of many entities, each with an XRecord. Every read reports its time as
// a multiple of a bare line split of the same file ("x_line_split"); reading is linear in
// the size of the file (Complexity).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_structure.h"
#include "dxf_testing.h"
#include "hostpath.h"

namespace {

bool tiny() { return std::getenv("VTX_BENCH_TINY") != nullptr; }

// Seconds of one bare split of the bytes into lines (the best of a few runs).
double lineSplitSeconds(const std::string& bytes) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    size_t lines = 0;
    for (size_t pos = 0; (pos = bytes.find('\n', pos)) != std::string::npos; ++pos) ++lines;
    benchmark::DoNotOptimize(lines);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best > 0 ? best : 1e-9;
}

// A drawing of `count` lines, each with an extension dictionary holding one XRecord, saved
// in the sandbox once per size.
std::wstring generatedDrawing(int count) {
  static std::map<int, std::wstring> made;
  auto it = made.find(count);
  if (it != made.end()) return it->second;
  AcDbDatabase db;
  AcDbBlockTableRecord* model = nullptr;
  acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite);
  const double pt[3] = {1, 2, 3};
  resbuf* chain = acutBuildList(1, L"road", 10, pt, 40, 2.5, 90, 7, RTNONE);
  for (int i = 0; i < count; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 10, 0));
    model->appendAcDbEntity(line);
    line->createExtensionDictionary();
    AcDbDictionary* xdict = nullptr;
    acdbOpenObject(xdict, line->extensionDictionary(), AcDb::kForWrite);
    line->close();
    auto* xr = new AcDbXrecord;
    AcDbObjectId id;
    xdict->setAt(L"OD", xr, id);
    xr->setFromRbChain(*chain);
    xr->close();
    xdict->close();
  }
  acutRelRb(chain);
  model->close();
  const std::wstring path = dxftest::sandboxPath("generated_" + std::to_string(count) + ".dxf", "bench");
  db.saveAs(path.c_str());
  return made[count] = path;
}

void readAndReport(benchmark::State& state, const std::wstring& path) {
  const std::string bytes = dxftest::readBytes(hostRealPath(path));
  const double split = lineSplitSeconds(bytes);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    AcDbDatabase db(false, true);
    if (db.readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("read failed");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["x_line_split"] = total / static_cast<double>(state.iterations()) / split;
}

void writeAndReport(benchmark::State& state, const std::wstring& path) {
  AcDbDatabase db(false, true);
  if (db.readDwgFile(path.c_str()) != Acad::eOk) {
    state.SkipWithError("read failed");
    return;
  }
  const std::wstring out = dxftest::sandboxPath("written.dxf", "bench");
  for (auto _ : state) db.saveAs(out.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * dxftest::readBytes(hostRealPath(out)).size()));
}

void BM_ReadGenerated(benchmark::State& state) {
  readAndReport(state, generatedDrawing(static_cast<int>(state.range(0))));
  state.SetComplexityN(state.range(0));
}

void BM_WriteGenerated(benchmark::State& state) {
  writeAndReport(state, generatedDrawing(static_cast<int>(state.range(0))));
  state.SetComplexityN(state.range(0));
}

void BM_TokenizeGenerated(benchmark::State& state) {
  const std::string bytes = dxftest::readBytes(hostRealPath(generatedDrawing(static_cast<int>(state.range(0)))));
  for (auto _ : state) benchmark::DoNotOptimize(dxf::readDxf(bytes, "generated"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetComplexityN(state.range(0));
}

void registerAll() {
  const std::vector<int64_t> sizes = tiny() ? std::vector<int64_t>{50} : std::vector<int64_t>{10000, 100000};
  for (auto* b : {benchmark::RegisterBenchmark("ReadGenerated", BM_ReadGenerated),
                  benchmark::RegisterBenchmark("WriteGenerated", BM_WriteGenerated),
                  benchmark::RegisterBenchmark("TokenizeGenerated", BM_TokenizeGenerated)}) {
    for (int64_t n : sizes) b->Arg(n);
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
  }
  // The largest drawings of other programs.
  const std::vector<std::string> shared = {"ascii-netdxf-sample.dxf", "ascii-ezdxf-uncommon.dxf",
                                           "ascii-ezdxf-houses_of_parliament_georeferenced.dxf"};
  const std::string dir = dxftest::testDataDir();
  if (dir.empty()) return;
  for (const std::string& name : shared) {
    if (tiny() && name != shared.back()) continue;
    const std::wstring path = dxftest::toSandbox(dir + "/" + name, "bench");
    benchmark::RegisterBenchmark(("Read/" + name).c_str(), [path](benchmark::State& s) { readAndReport(s, path); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Write/" + name).c_str(), [path](benchmark::State& s) { writeAndReport(s, path); })
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
