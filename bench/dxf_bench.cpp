// Reading and writing drawing files.
//
// The generated drawings (lines, each with an extension dictionary holding an XRecord) are
// measured as whole processes: this program runs itself once per measurement, so that the
// peak memory of a read is that of a fresh process. Each reading process is paired with a
// floor run just before it: bench_plain_split, a few lines of C with nothing of the project,
// reading the same file and splitting its lines. Both are timed by their CPU time as the
// kernel counts a finished process, and the median of the pairs' ratios is kept, so that a
// busy spell of the machine falls on both of a pair. The ratios printed at the end are the
// goals of the reader and the writer:
//   reading process / floor      <= 2
//   peak memory / file size      <= 3   (the peak of an idle process of this program removed)
//   time per entity, largest drawing / smallest  <= 1.2
//   write / read                 <= 1
//   peak of a read and write / peak of the read   <= 1
// --read-within=R and --read-peak-within=P make it fail when the largest drawing's ratios pass
// them; --generated-only leaves out the shared drawings below.
// With --write-within=R [--write-peak-within=P] it measures only the writes of the generated
// drawings, against the reads in turns (the CPU time of a save in a process that read the
// drawing, pair by pair against a process that only reads it, the median kept), and fails
// when the ratio is more than R or the peak of the saving process more than P times the
// reading one's.
// The largest shared drawings of other programs are read and written in-process (Google
// Benchmark), reported as multiples of an in-process line split ("x_line_split").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ProcessRun.h"
#include "adsdef.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_io.h"
#include "dxf_structure.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "hostpath.h"

namespace {

// Processes are timed by their CPU time (user and system): on an idle machine the wall
// time of these single-threaded runs, and still meaningful on a machine shared with others.
struct Clock {
  using time_point = double;
  static double now() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }
};

bool tiny() { return std::getenv("VTX_BENCH_TINY") != nullptr; }

double secondsSince(Clock::time_point start) { return Clock::now() - start; }

std::wstring generatedDrawing(int count, bool save = true);

// ---- what a measuring process does ---------------------------------------------------------

// The in-process floor of the shared drawings: the file read from disk in one sized read and
// split into lines.
double readAndSplitLines(const std::string& realPath) {
  const auto start = Clock::now();
  const int fd = ::open(realPath.c_str(), O_RDONLY);
  if (fd < 0) return -1;
  struct stat st {};
  ::fstat(fd, &st);
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  std::vector<std::string_view> lines;
  const char* p = bytes.data();
  const char* end = p + got;
  while (p < end) {
    const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
    const char* e = nl ? static_cast<const char*>(nl) : end;
    lines.emplace_back(p, static_cast<size_t>(e - p));
    p = e + 1;
  }
  benchmark::DoNotOptimize(lines.data());
  return secondsSince(start);
}

// The peak resident memory of this process's own image, as /proc tells it: what the kernel
// counts for a finished process may hold the memory of the process that started it.
long peakKilobytes() {
  long kib = 0;
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
    std::fclose(status);
  }
  return kib;
}

// Runs one measurement in this process and prints "<seconds> <peak KiB>"; the exit skips
// the teardown, which no measurement includes.
[[noreturn]] void child(const std::string& mode, const std::string& windowsPath) {
  const std::wstring path(windowsPath.begin(), windowsPath.end());
  double seconds = 0;
  if (mode == "make") {
    const auto start = Clock::now();
    generatedDrawing(std::stoi(windowsPath), false);
    seconds = secondsSince(start);
  } else if (mode == "read" || mode == "write") {
    auto* db = new AcDbDatabase(false, true);
    const auto start = Clock::now();
    const dxf::ReadResult read = dxf::readDrawing(db, path.c_str());
    if (read.status != Acad::eOk) {
      std::fprintf(stderr, "%s\n", dxf::toUtf8(read.error).c_str());
      _exit(2);
    }
    seconds = secondsSince(start);
    if (mode == "write") {
      const std::wstring out = path + L".written.dxf";
      const auto wstart = Clock::now();
      if (db->saveAs(out.c_str()) != Acad::eOk) _exit(3);
      seconds = secondsSince(wstart);
    }
  }
  std::printf("%.6f %ld\n", seconds, peakKilobytes());
  std::fflush(stdout);
  _exit(0);
}

// ---- the measuring driver ------------------------------------------------------------------

struct Sample {
  double seconds = 0;
  long peakKiB = 0;
};

Sample runChild(const std::string& mode, const std::wstring& windowsPath) {
  std::string cmd = "/proc/" + std::to_string(::getpid()) + "/exe --measure " + mode + " '";
  cmd.append(windowsPath.begin(), windowsPath.end());
  cmd += "'";
  Sample s;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    if (std::fscanf(p, "%lf %ld", &s.seconds, &s.peakKiB) != 2) s.seconds = -1;
    if (::pclose(p) != 0) s.seconds = -1;
  }
  return s;
}

// The best of a few runs: the least disturbed by other work on the machine.
Sample best(const std::string& mode, const std::wstring& path, int runs) {
  Sample b{1e30, 0};
  for (int r = 0; r < runs; ++r) {
    const Sample s = runChild(mode, path);
    if (s.seconds < 0) return s;
    if (s.seconds < b.seconds) b.seconds = s.seconds;
    b.peakKiB = std::max(b.peakKiB, s.peakKiB);
  }
  return b;
}

// A drawing of `count` lines, each with an extension dictionary holding one XRecord, saved
// in the sandbox once per size ("make" builds it in memory only: what the objects cost).
std::wstring generatedDrawing(int count, bool save) {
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
  if (!save) return {};
  const std::wstring path =
      dxftest::sandboxPath("generated_" + std::to_string(count) + ".dxf", "bench");
  db.saveAs(path.c_str());
  return made[count] = path;
}

// A reading process paired with the plain split of the same file, pair by pair.
struct ReadPairs {
  double floorSeconds = -1, readSeconds = -1;  // medians
  double ratio = 0;                            // the median of the pairs' ratios
};

ReadPairs readBesideSplit(const std::wstring& path, int pairs) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::vector<std::string> split = {
      std::filesystem::path(self).replace_filename("bench_plain_split").string(),
      hostRealPath(path)};
  const std::vector<std::string> read = {self, "--measure", "read",
                                         std::string(path.begin(), path.end())};
  std::vector<double> ratios, floors, reads;
  ReadPairs out;
  for (int i = 0; i <= pairs; ++i) {  // the first pair warms the file and the programs
    const ProcessFigures f = runProcess(split);
    const ProcessFigures r = runProcess(read);
    if (f.seconds <= 0 || r.seconds < 0) return out;
    if (i == 0) continue;
    ratios.push_back(r.seconds / f.seconds);
    floors.push_back(f.seconds);
    reads.push_back(r.seconds);
  }
  out.floorSeconds = median(floors);
  out.readSeconds = median(reads);
  out.ratio = median(ratios);
  return out;
}

struct Row {
  int entities = 0;
  double megabytes = 0;
  ReadPairs process;
  Sample read, write, objects;
};

// The limits the largest drawing is held to (0: none).
struct ReadLimits {
  double within = 0;
  double peakWithin = 0;
};

bool measureGenerated(const std::vector<int>& sizes, int runs, const ReadLimits& limits) {
  std::vector<Row> rows;
  const Sample idle = best("idle", L"", 1);
  for (int n : sizes) {
    const std::wstring path = generatedDrawing(n);
    Row r;
    r.entities = n;
    r.megabytes = static_cast<double>(dxftest::readBytes(hostRealPath(path)).size()) / 1e6;
    r.process = readBesideSplit(path, runs);
    r.read = best("read", path, runs);
    r.write = best("write", path, runs);
    r.objects = best("make", std::to_wstring(n), runs);
    if (r.process.readSeconds < 0 || r.read.seconds < 0 || r.write.seconds < 0) {
      std::printf("generated drawing of %d entities: a measuring process failed\n", n);
      return false;
    }
    rows.push_back(r);
  }
  std::printf(
      "\nGenerated drawings, whole processes: %d pairs of a reading process and the plain split "
      "of its file (medians); read ms, write ms: inside their process, best of %d\n",
      runs, runs);
  std::printf("%9s %8s %9s %10s %13s %9s %10s %9s %10s %10s %9s %10s %10s %8s\n", "entities", "MB",
              "split ms", "process ms", "process/split", "peak MB", "peak/file", "read ms",
              "objects ms", "objects MB", "write ms", "write/read", "wpeak/read", "us/ent");
  double peakRatio = 0;
  for (const Row& r : rows) {
    const double peakMB = static_cast<double>(r.read.peakKiB - idle.peakKiB) * 1024 / 1e6;
    const double writePeakRatio = static_cast<double>(r.write.peakKiB - idle.peakKiB) /
                                  static_cast<double>(r.read.peakKiB - idle.peakKiB);
    peakRatio = peakMB / r.megabytes;
    std::printf(
        "%9d %8.1f %9.1f %10.1f %13.2f %9.1f %10.2f %9.1f %10.1f %10.1f %9.1f %10.2f %10.3f "
        "%8.2f\n",
        r.entities, r.megabytes, r.process.floorSeconds * 1e3, r.process.readSeconds * 1e3,
        r.process.ratio, peakMB, peakRatio, r.read.seconds * 1e3, r.objects.seconds * 1e3,
        static_cast<double>(r.objects.peakKiB - idle.peakKiB) * 1024 / 1e6, r.write.seconds * 1e3,
        r.write.seconds / r.read.seconds, writePeakRatio, r.read.seconds / r.entities * 1e6);
  }
  const Row& small = rows.front();
  const Row& large = rows.back();
  const double growth =
      (large.read.seconds / large.entities) / (small.read.seconds / small.entities);
  std::printf("time per entity, %d vs %d entities: %.2f\n", large.entities, small.entities, growth);
  std::printf(
      "goals: process/split <= 2, peak/file <= 3 (idle process peak %.1f MB removed), per entity "
      "<= 1.2, write/read <= 1, wpeak/read (the peak of a read and write against the read's) <= 1"
      "\n(objects ms, MB: the time and peak of a process that builds the same drawing in "
      "memory)\n\n",
      static_cast<double>(idle.peakKiB) * 1024 / 1e6);
  const bool slow = limits.within > 0 && large.process.ratio > limits.within;
  const bool heavy = limits.peakWithin > 0 && peakRatio > limits.peakWithin;
  if (slow)
    std::printf("reading takes %.2fx the plain split (limit %.2f)\n", large.process.ratio,
                limits.within);
  if (heavy)
    std::printf("peak memory is %.2fx the file (limit %.2f)\n", peakRatio, limits.peakWithin);
  return !slow && !heavy;
}

// ---- the writes against the reads -----------------------------------------------------

// Each generated drawing read by a process, and read and saved by another, in turns; false
// when a limit given (0 for none) is passed or a process failed.
bool checkWrites(const std::vector<int>& sizes, double within, double peakWithin) {
  const Sample idle = best("idle", L"", 1);
  bool passed = true;
  for (int n : sizes) {
    const std::wstring path = generatedDrawing(n);
    constexpr int kPairs = 5;
    std::vector<double> ratios, reads, writes, readPeaks, writePeaks;
    for (int i = 0; i <= kPairs; ++i) {  // the first pair warms the file and the program
      const Sample read = runChild("read", path);
      const Sample write = runChild("write", path);
      if (read.seconds <= 0 || write.seconds < 0) {
        std::printf("generated drawing of %d entities: a measuring process failed\n", n);
        return false;
      }
      if (i == 0) continue;
      ratios.push_back(write.seconds / read.seconds);
      reads.push_back(read.seconds);
      writes.push_back(write.seconds);
      readPeaks.push_back(static_cast<double>(read.peakKiB - idle.peakKiB));
      writePeaks.push_back(static_cast<double>(write.peakKiB - idle.peakKiB));
    }
    const double ratio = median(ratios), peakRatio = median(writePeaks) / median(readPeaks);
    std::printf(
        "generated drawing of %7d entities  read %7.1f ms  write %7.1f ms  write/read %5.2f "
        "(median of %d pairs)  |  peak read %6.1f MB  read and write %6.1f MB  %5.3fx\n",
        n, median(reads) * 1e3, median(writes) * 1e3, ratio, kPairs, median(readPeaks) * 1024 / 1e6,
        median(writePeaks) * 1024 / 1e6, peakRatio);
    if (within > 0 && ratio > within) {
      std::printf("  the write takes %.2fx the read (limit %.2f)\n", ratio, within);
      passed = false;
    }
    if (peakWithin > 0 && peakRatio > peakWithin) {
      std::printf("  the peak with the write is %.3fx the read's (limit %.3f)\n", peakRatio,
                  peakWithin);
      passed = false;
    }
  }
  return passed;
}

// ---- in-process measurements of the shared drawings ---------------------------------------

double lineSplitSeconds(const std::string& realPath) {
  double b = 1e9;
  for (int run = 0; run < 5; ++run) b = std::min(b, readAndSplitLines(realPath));
  return b > 0 ? b : 1e-9;
}

void readAndReport(benchmark::State& state, const std::wstring& path) {
  const std::string real = hostRealPath(path);
  const double split = lineSplitSeconds(real);
  const size_t size = dxftest::readBytes(real).size();
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    AcDbDatabase db(false, true);
    if (db.readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("read failed");
    total += secondsSince(start);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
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
  state.SetBytesProcessed(
      static_cast<int64_t>(state.iterations() * dxftest::readBytes(hostRealPath(out)).size()));
}

void BM_TokenizeGenerated(benchmark::State& state) {
  const std::string bytes =
      dxftest::readBytes(hostRealPath(generatedDrawing(static_cast<int>(state.range(0)))));
  for (auto _ : state) benchmark::DoNotOptimize(dxf::readDxf(bytes, "generated"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void registerAll() {
  benchmark::RegisterBenchmark("TokenizeGenerated", BM_TokenizeGenerated)
      ->Arg(tiny() ? 50 : 100000)
      ->Unit(benchmark::kMillisecond);
  // The largest drawings of other programs.
  const std::vector<std::string> shared = {"ascii-netdxf-sample.dxf", "ascii-ezdxf-uncommon.dxf",
                                           "ascii-ezdxf-houses_of_parliament_georeferenced.dxf"};
  const std::string dir = dxftest::testDataDir();
  if (dir.empty()) return;
  for (const std::string& name : shared) {
    if (tiny() && name != shared.back()) continue;
    const std::wstring path = dxftest::toSandbox(dir + "/" + name, "bench");
    benchmark::RegisterBenchmark(("Read/" + name).c_str(), [path](benchmark::State& s) {
      readAndReport(s, path);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Write/" + name).c_str(), [path](benchmark::State& s) {
      writeAndReport(s, path);
    })->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

// bench_dxf [--read-within=R] [--read-peak-within=P] [--generated-only] [google benchmark
// options]: the generated drawings, then the shared ones.
// VTX_BENCH_SIZES="1000 100000" chooses the generated sizes (smallest first).
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--measure") == 0) child(argv[2], argv[3]);
  // The measuring processes find the generated drawings in this process's sandbox.
  ::setenv("VTX_SANDBOX_ROOT", hostSandboxRoot().c_str(), 1);
  std::vector<int> sizes =
      tiny() ? std::vector<int>{50, 500} : std::vector<int>{1000, 10000, 100000};
  if (const char* env = std::getenv("VTX_BENCH_SIZES")) {
    sizes.clear();
    for (const char* p = env; *p;) {
      char* end = nullptr;
      const long n = std::strtol(p, &end, 10);
      if (end == p) break;
      if (n > 0) sizes.push_back(static_cast<int>(n));
      p = end;
    }
  }
  ReadLimits limits;
  bool generatedOnly = false;
  double writeWithin = 0, writePeakWithin = 0;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--read-within="))
      limits.within = std::atof(argv[i] + 14);
    else if (arg.starts_with("--read-peak-within="))
      limits.peakWithin = std::atof(argv[i] + 19);
    else if (arg.starts_with("--write-within="))
      writeWithin = std::atof(argv[i] + 15);
    else if (arg.starts_with("--write-peak-within="))
      writePeakWithin = std::atof(argv[i] + 20);
    else if (arg == "--generated-only")
      generatedOnly = true;
    else
      rest.push_back(argv[i]);
  }
  if (writeWithin > 0 || writePeakWithin > 0)
    return checkWrites(sizes, writeWithin, writePeakWithin) ? 0 : 1;
  if (!sizes.empty() && !measureGenerated(sizes, tiny() ? 1 : 5, limits)) return 1;
  if (generatedOnly) return 0;
  registerAll();
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
