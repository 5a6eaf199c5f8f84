// Loading costs per item: reading descriptions of 1,000 to 100,000 objects whose Object Data
// tables are shared (one table) or distinct (one table each), with the drawing's store behind
// the reader, and opening a drawing whose one dictionary holds 1,000 to 100,000 entries.
// Linear loading keeps the time per item flat across the sizes.
//
// Google Benchmark runs it by default. With --flat-within=R [--sizes=a,b,...] it times each
// case itself at those sizes instead and fails unless the largest time per item is within R
// times the smallest (ctest runs it so); --case=NAME keeps one case.
//
// With --process [--process-within=R] [--process-peak-within=P] [--sizes=...] each description
// is read by a process of its own, beside a process that only reads the same file and splits
// its lines at their tabs (bench_plain_split, a few lines of C with nothing of the project),
// in turns: the ratio of their CPU times (user and system, as the kernel counts a finished
// process) is taken pair by pair and its median kept, so that a busy spell of the machine
// falls on both of a pair. The reading process's peak memory, less that of one that reads
// nothing, is set beside the file's size. It fails when the median ratio is more than R or the
// peak more than P times the file; --shared-process-within=S holds shared tables to S instead.
//
// With --compact [--split-within=R] [--peak-within=P] [--shared-peak-within=S] [--sizes=...]
// it sets each description beside its floor instead: the time of reading is compared with a
// bare line split of the same file (read line by line as the reader reads it, each line cut at
// its tabs) in the same run, and the heap the reading takes at its peak and keeps afterwards,
// counted exactly by the allocation functions, with the file's size. It fails when the time is
// more than R times the split's or the peak more than P times the file (S times for shared
// tables, P unless given).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <new>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ProcessRun.h"
#include "SizeList.h"
#include "ThreadClock.h"
#include "adsdef.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "hostpath.h"
#include "model/Description.h"
#include "model/reader/DescriptionLexer.h"
#include "win_testing.h"

namespace {

// The heap in use through operator new, and its peak since the last reset; counted only while
// asked for, so that timed runs pay nothing for it.
struct HeapCount {
  bool on = false;
  std::size_t live = 0;
  std::size_t peak = 0;
};
HeapCount g_heap;

void* countedNew(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (g_heap.on) {
    g_heap.live += malloc_usable_size(p);
    g_heap.peak = std::max(g_heap.peak, g_heap.live);
  }
  return p;
}

void countedDelete(void* p) {
  if (p == nullptr) return;
  // Blocks taken before counting began are freed uncounted only while counting is off.
  if (g_heap.on) g_heap.live -= std::min(g_heap.live, malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return countedNew(size); }
void* operator new[](std::size_t size) { return countedNew(size); }
void operator delete(void* p) noexcept { countedDelete(p); }
void operator delete[](void* p) noexcept { countedDelete(p); }
void operator delete(void* p, std::size_t) noexcept { countedDelete(p); }
void operator delete[](void* p, std::size_t) noexcept { countedDelete(p); }
// The nothrow forms too (temporary buffers of the standard library take them), so that no block
// is freed by another allocator than the one that gave it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return countedNew(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { countedDelete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { countedDelete(p); }

namespace {

// The files live in a sandbox for the whole run.
host::testing::ScopedSandbox* g_sandbox = nullptr;

enum class Tables { Shared, Distinct };

std::string descriptionText(int objects, Tables tables) {
  std::string text;
  text.reserve(static_cast<std::size_t>(objects) * 120);
  for (int i = 0; i < objects; ++i) {
    const std::string n = std::to_string(i);
    text += "obj_name\tObject " + n + "\t1\t0\nobj_type\tLine\n";
    text += tables == Tables::Shared ? "od_name\tRoads\n" : "od_name\tT" + n + "\n";
    text += "od_key\tname\nod_fld\twidth\tWidth\treal\t2.5\n";
  }
  return text;
}

struct DescriptionFileMade {
  std::wstring path;
  std::size_t bytes = 0;
};

// The description file of the size, written once.
const DescriptionFileMade& madeDescription(int objects, Tables tables) {
  static std::map<std::pair<int, Tables>, DescriptionFileMade> made;
  DescriptionFileMade& file = made[{objects, tables}];
  if (file.path.empty()) {
    file.path = L"C:\\bench\\" + std::to_wstring(objects) +
                (tables == Tables::Shared ? L"-shared.txt" : L"-distinct.txt");
    const std::string text = descriptionText(objects, tables);
    file.bytes = text.size();
    g_sandbox->writeFile(file.path, text);
  }
  return file;
}

const std::wstring& descriptionFile(int objects, Tables tables) {
  return madeDescription(objects, tables).path;
}

// Reads the description into a new working drawing; the seconds it took.
double readDescription(int objects, Tables tables) {
  const std::wstring& path = descriptionFile(objects, tables);
  AcDbDatabase db(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  EngineReaderDrawing drawing;
  const double start = threadCpuSeconds();
  Description description(path, drawing);
  const double seconds = threadCpuSeconds() - start;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  if (description.objects.size() != static_cast<std::size_t>(objects)) {
    std::fprintf(stderr, "description of %d objects read %zu\n", objects,
                 description.objects.size());
    std::exit(2);
  }
  return seconds;
}

// The floor of a reading: the file read line by line as the reader reads it and each line cut
// at its tabs into fields, kept until the next line; the seconds it took.
double splitLines(int objects, Tables tables) {
  const std::wstring& path = descriptionFile(objects, tables);
  const double start = threadCpuSeconds();
  DescriptionFile file(path);
  std::wstring line;
  std::vector<std::wstring> fields;
  std::size_t count = 0;
  while (file.next(line) == DescriptionFile::Read::Line) {
    fields.clear();
    for (std::size_t from = 0; from <= line.size();) {
      std::size_t tab = line.find(L'\t', from);
      if (tab == std::wstring::npos) tab = line.size();
      fields.emplace_back(line, from, tab - from);
      from = tab + 1;
    }
    count += fields.size();
  }
  const double seconds = threadCpuSeconds() - start;
  if (count == 0) {
    std::fprintf(stderr, "the description of %d objects split into nothing\n", objects);
    std::exit(2);
  }
  return seconds;
}

struct HeapFigures {
  std::size_t peak = 0;  // bytes over those in use before the reading
  std::size_t kept = 0;  // bytes the description holds once read
};

// The heap a reading takes at its peak and keeps in the description.
HeapFigures readingHeap(int objects, Tables tables) {
  const std::wstring& path = descriptionFile(objects, tables);
  AcDbDatabase db(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  EngineReaderDrawing drawing;
  HeapFigures figures;
  g_heap = HeapCount{true, 0, 0};
  {
    Description description(path, drawing);
    figures.kept = g_heap.live;
    figures.peak = g_heap.peak;
  }
  g_heap.on = false;
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return figures;
}

// A new dictionary under the key of the drawing's named objects, open for writing.
AcDbDictionary* addNamedDictionary(AcDbDatabase& db, const wchar_t* key) {
  AcDbDictionary* root = nullptr;
  db.getNamedObjectsDictionary(root, AcDb::kForWrite);
  auto* dictionary = new AcDbDictionary;
  AcDbObjectId id;
  root->setAt(key, dictionary, id);
  root->close();
  return dictionary;
}

// One XRecord of the chain per entry, keyed by the prefix and the entry's number.
void addXrecords(AcDbDictionary& dictionary, const wchar_t* prefix, int entries,
                 const resbuf& chain) {
  for (int i = 0; i < entries; ++i) {
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    dictionary.setAt((prefix + std::to_wstring(i)).c_str(), record, id);
    record->setFromRbChain(chain);
    record->close();
  }
}

// What the drawing itself takes for a table per object, without the description: one XRecord
// per table of the shape a description's table of one real field is stored in, put in a
// dictionary of its own. The heap kept, and the seconds it took.
struct TablesAlone {
  std::size_t kept = 0;
  double seconds = 0;
};

TablesAlone drawingTablesAlone(int tables) {
  AcDbDatabase db(true, true);
  AcDbDictionary* dictionary = addNamedDictionary(db, L"TABLES");
  resbuf* chain = acutBuildList(1, L"width", 40, 0.0, RTNONE);
  TablesAlone figures;
  g_heap = HeapCount{true, 0, 0};
  const double start = threadCpuSeconds();
  addXrecords(*dictionary, L"T", tables, *chain);
  dictionary->close();
  figures.seconds = threadCpuSeconds() - start;
  figures.kept = g_heap.live;
  g_heap.on = false;
  acutRelRb(chain);
  return figures;
}

// A drawing whose named-object dictionary holds one dictionary of the entries, saved once.
const std::wstring& dictionaryDrawing(int entries) {
  static std::map<int, std::wstring> made;
  std::wstring& path = made[entries];
  if (!path.empty()) return path;
  path = L"C:\\bench\\dictionary-" + std::to_wstring(entries) + L".dxf";
  AcDbDatabase db(true, true);
  AcDbDictionary* big = addNamedDictionary(db, L"BENCH_ENTRIES");
  resbuf* chain = acutBuildList(1, L"road", 40, 2.5, 90, 7, RTNONE);
  addXrecords(*big, L"Entry", entries, *chain);
  acutRelRb(chain);
  big->close();
  db.saveAs(path.c_str());
  return path;
}

double openDrawing(int entries) {
  const std::wstring& path = dictionaryDrawing(entries);
  const double start = threadCpuSeconds();
  AcDbDatabase db(false, true);
  if (db.readDwgFile(path.c_str()) != Acad::eOk) {
    std::fprintf(stderr, "drawing of %d entries did not open\n", entries);
    std::exit(2);
  }
  return threadCpuSeconds() - start;
}

struct Case {
  const char* name;
  std::function<double(int)> run;  // seconds for one load of n items
};

std::vector<Case> cases() {
  return {
      {"DescriptionSharedTables", [](int n) { return readDescription(n, Tables::Shared); }},
      {"DescriptionDistinctTables", [](int n) { return readDescription(n, Tables::Distinct); }},
      {"DrawingOneDictionary", openDrawing},
  };
}

void registerBenchmarks(const std::vector<int>& sizes) {
  for (const Case& c : cases()) {
    auto* b = benchmark::RegisterBenchmark(c.name, [run = c.run](benchmark::State& state) {
      const int n = static_cast<int>(state.range(0));
      run(n);  // files made outside the timing
      for (auto _ : state) state.SetIterationTime(run(n));
      state.SetItemsProcessed(state.iterations() * n);
    });
    for (int n : sizes) b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
  }
}

// The best of a few loads, per item.
double secondsPerItem(const Case& c, int n) {
  c.run(n);
  const int runs = n <= 10000 ? 3 : 1;
  double best = 1e9;
  for (int i = 0; i < runs; ++i) best = std::min(best, c.run(n));
  return best / n;
}

// One description beside its floor: time to the line split, peak heap and kept heap to the
// file's size; false when a limit given (0 for none) is passed.
bool checkDescription(Tables tables, int n, double splitWithin, double peakWithin) {
  const char* name =
      tables == Tables::Shared ? "DescriptionSharedTables" : "DescriptionDistinctTables";
  const double fileBytes = static_cast<double>(madeDescription(n, tables).bytes);
  const int runs = n <= 10000 ? 5 : 2;
  // The two are timed in turns, so that a busy spell of the machine falls on both.
  double split = 1e9;
  double read = 1e9;
  for (int i = 0; i < runs; ++i) {
    split = std::min(split, splitLines(n, tables));
    read = std::min(read, readDescription(n, tables));
  }
  const HeapFigures heap = readingHeap(n, tables);
  const double timeRatio = read / split;
  const double peakRatio = static_cast<double>(heap.peak) / fileBytes;
  std::printf(
      "%-26s %7d objects  read %6.2f us/object  split %5.2f  ratio %5.2f  |  file %6.1f "
      "B/object  peak %5.2fx file  kept %6.1f B/object (%5.2fx file)\n",
      name, n, read / n * 1e6, split / n * 1e6, timeRatio, fileBytes / n, peakRatio,
      static_cast<double>(heap.kept) / n, static_cast<double>(heap.kept) / fileBytes);
  const bool slow = splitWithin > 0 && timeRatio > splitWithin;
  const bool large = peakWithin > 0 && peakRatio > peakWithin;
  if (tables == Tables::Distinct) {
    // The part of the distinct tables' cost that is the drawing's own, for the reader of the
    // figures; no limit applies to it.
    const TablesAlone alone = drawingTablesAlone(n);
    std::printf("%-26s %7d tables   make %6.2f us/table   %26s kept %6.1f B/table  (%5.2fx file)\n",
                "  the drawing's own", n, alone.seconds / n * 1e6, "",
                static_cast<double>(alone.kept) / n, static_cast<double>(alone.kept) / fileBytes);
  }
  if (slow) std::printf("  reading takes %.2fx the split (limit %.2f)\n", timeRatio, splitWithin);
  if (large) std::printf("  peak heap is %.2fx the file (limit %.2f)\n", peakRatio, peakWithin);
  return !slow && !large;
}

// ---- whole processes --------------------------------------------------------------------

// What a reading process does: a new drawing, the description read into it (none for an
// empty path, the process then telling what the rest costs), and an exit that skips the
// teardown, as the split's process has none.
[[noreturn]] void loadInProcess(const std::wstring& path) {
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  auto* drawing = new EngineReaderDrawing;
  if (!path.empty() && (new Description(path, *drawing))->objects.empty()) _exit(2);
  _exit(0);
}

// One description read by a process of its own beside the plain split of its file; false when
// a limit given (0 for none) is passed or a process failed.
bool checkProcess(Tables tables, int n, double within, double peakWithin) {
  const char* name =
      tables == Tables::Shared ? "DescriptionSharedTables" : "DescriptionDistinctTables";
  const DescriptionFileMade& file = madeDescription(n, tables);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::vector<std::string> split = {
      std::filesystem::path(self).replace_filename("bench_plain_split").string(),
      hostRealPath(file.path)};
  const std::vector<std::string> load = {self, "--load-in-process",
                                         std::string(file.path.begin(), file.path.end())};
  constexpr int kRuns = 5;
  std::vector<double> ratios, splits, loads;
  long peakKiB = 0;
  for (int i = 0; i <= kRuns; ++i) {  // the first pair warms the file and the programs
    const ProcessFigures floor = runProcess(split);
    const ProcessFigures read = runProcess(load);
    if (floor.seconds <= 0 || read.seconds < 0) {
      std::printf("%-26s %7d objects: a process failed\n", name, n);
      return false;
    }
    if (i == 0) continue;
    ratios.push_back(read.seconds / floor.seconds);
    splits.push_back(floor.seconds);
    loads.push_back(read.seconds);
    peakKiB = std::max(peakKiB, read.peakKiB);
  }
  const ProcessFigures idle = runProcess({self, "--load-in-process", ""});
  const double ratio = median(ratios);
  const double peakRatio =
      static_cast<double>(peakKiB - idle.peakKiB) * 1024 / static_cast<double>(file.bytes);
  std::printf(
      "%-26s %7d objects  process %7.1f ms  plain split %6.1f ms  ratio %5.2f (median of %d "
      "pairs)  |  peak %6.1f MB  %5.2fx file\n",
      name, n, median(loads) * 1e3, median(splits) * 1e3, ratio, kRuns,
      static_cast<double>(peakKiB - idle.peakKiB) * 1024 / 1e6, peakRatio);
  const bool slow = within > 0 && ratio > within;
  const bool large = peakWithin > 0 && peakRatio > peakWithin;
  if (slow) std::printf("  reading takes %.2fx the plain split (limit %.2f)\n", ratio, within);
  if (large) std::printf("  peak memory is %.2fx the file (limit %.2f)\n", peakRatio, peakWithin);
  return !slow && !large;
}

int checkProcesses(double sharedWithin, double within, double peakWithin,
                   const std::vector<int>& sizes) {
  // The reading processes find the files in this process's sandbox.
  ::setenv("VTX_SANDBOX_ROOT", g_sandbox->root().c_str(), 1);
  int failures = 0;
  for (const Tables tables : {Tables::Shared, Tables::Distinct}) {
    const double limit = tables == Tables::Shared ? sharedWithin : within;
    for (int n : sizes) failures += checkProcess(tables, n, limit, peakWithin) ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}

// Each description beside its floor, shared tables held to their own peak limit.
int checkCompact(double splitWithin, double sharedPeakWithin, double peakWithin,
                 const std::vector<int>& sizes) {
  int failures = 0;
  for (const Tables tables : {Tables::Shared, Tables::Distinct}) {
    const double peakLimit = tables == Tables::Shared ? sharedPeakWithin : peakWithin;
    for (int n : sizes) failures += checkDescription(tables, n, splitWithin, peakLimit) ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}

int checkFlat(double ratio, const std::vector<int>& sizes, const std::string& only) {
  int failures = 0;
  for (const Case& c : cases()) {
    if (!only.empty() && only != c.name) continue;
    std::vector<double> perItem;
    for (int n : sizes) {
      perItem.push_back(secondsPerItem(c, n));
      std::printf("%-28s %8d items  %9.2f us/item\n", c.name, n, perItem.back() * 1e6);
    }
    const double low = *std::min_element(perItem.begin(), perItem.end());
    const double high = *std::max_element(perItem.begin(), perItem.end());
    const bool flat = high <= ratio * low;
    std::printf("%-28s largest/smallest per item %.2f (%s, limit %.2f)\n", c.name, high / low,
                flat ? "flat" : "NOT FLAT", ratio);
    failures += flat ? 0 : 1;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--load-in-process") {
    const std::string path = argv[2];
    loadInProcess(std::wstring(path.begin(), path.end()));
  }
  host::testing::ScopedSandbox sandbox;
  g_sandbox = &sandbox;
  sandbox.makeFolder(L"C:\\bench");
  std::vector<int> sizes = {1000, 10000, 100000};
  double flatWithin = 0;
  bool compact = false;
  double splitWithin = 0;
  double peakWithin = 0;
  double sharedPeakWithin = -1;
  bool process = false;
  double processWithin = 0;
  double sharedProcessWithin = -1;
  double processPeakWithin = 0;
  std::string only;
  std::vector<char*> rest;
  // The options that give a number, by their prefix.
  const std::pair<std::string_view, double*> numbers[] = {
      {"--flat-within=", &flatWithin},
      {"--process-within=", &processWithin},
      {"--shared-process-within=", &sharedProcessWithin},
      {"--process-peak-within=", &processPeakWithin},
      {"--split-within=", &splitWithin},
      {"--shared-peak-within=", &sharedPeakWithin},
      {"--peak-within=", &peakWithin},
  };
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto number = std::find_if(std::begin(numbers), std::end(numbers),
                                     [&](const auto& n) { return arg.rfind(n.first, 0) == 0; });
    if (number != std::end(numbers)) {
      *number->second = std::atof(arg.c_str() + number->first.size());
    } else if (arg == "--compact") {
      compact = true;
    } else if (arg == "--process") {
      process = true;
    } else if (arg.rfind("--case=", 0) == 0) {
      only = arg.substr(7);
    } else if (arg.rfind("--sizes=", 0) == 0) {
      sizes = parseSizeList(arg.substr(8));
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (process)
    return checkProcesses(sharedProcessWithin < 0 ? processWithin : sharedProcessWithin,
                          processWithin, processPeakWithin, sizes);
  if (compact)
    return checkCompact(splitWithin, sharedPeakWithin < 0 ? peakWithin : sharedPeakWithin,
                        peakWithin, sizes);
  if (flatWithin > 0) return checkFlat(flatWithin, sizes, only);
  int restCount = static_cast<int>(rest.size());
  registerBenchmarks(sizes);
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
