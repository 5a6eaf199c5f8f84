// Saving drawings: a failed save leaves the file it was to replace as it was, and texts
// come back exactly as they were written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "adsdef.h"
#include "db_fixtures.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbxrecord.h"
#include "dxf_io.h"
#include "dxf_sample.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "hostpath.h"

namespace {

// Names of the folder's files other than `keep`.
std::vector<std::string> otherFiles(const std::string& folder, const std::string& keep) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename() != keep) out.push_back(e.path().filename().string());
  return out;
}

// Saves the drawing in a child process whose files may not grow beyond `limit` bytes;
// gives the child's wait status. With `ignoreSignal` the write fails (EFBIG) instead of
// the signal ending the process.
int saveWithFileSizeLimit(AcDbDatabase* db, const std::wstring& path, rlim_t limit,
                          bool ignoreSignal) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (ignoreSignal) signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    const dxf::SaveResult saved = dxf::saveDrawing(db, path.c_str());
    const bool ok = saved.status == Acad::eOk;
    const bool full = saved.error.find(L"the disk is full") != std::wstring::npos;
    _exit(ok ? 0 : full ? 3 : 4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

}  // namespace

TEST(DxfSave, SaveFailingMidwayLeavesTheOriginalByteForByte) {
  AcDbDatabase db;
  dxftest::buildSampleDrawing(&db);
  for (int i = 0; i < 200; ++i)
    dbtest::appendEntity(&db, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 10, 0)));
  const std::wstring path = dxftest::sandboxPath("limited.dxf", "dxfsave_limit");
  const std::string original = "original drawing bytes\n";
  dxftest::writeBytes(hostRealPath(path), original);
  const std::string folder = std::filesystem::path(hostRealPath(path)).parent_path().string();

  const int failed = saveWithFileSizeLimit(&db, path, 16 * 1024, true);
  ASSERT_TRUE(WIFEXITED(failed));
  EXPECT_EQ(WEXITSTATUS(failed), 3) << "the cause is the full disk";
  EXPECT_EQ(dxftest::readBytes(hostRealPath(path)), original);
  EXPECT_TRUE(otherFiles(folder, "limited.dxf").empty()) << "the temporary file is removed";

  const int killed = saveWithFileSizeLimit(&db, path, 16 * 1024, false);
  ASSERT_TRUE(WIFSIGNALED(killed));
  EXPECT_EQ(WTERMSIG(killed), SIGXFSZ);
  EXPECT_EQ(dxftest::readBytes(hostRealPath(path)), original);

  // Without a limit the same save replaces the file, keeping its permissions.
  chmod(hostRealPath(path).c_str(), 0640);
  ASSERT_EQ(dxf::saveDrawing(&db, path.c_str()).error, L"");
  EXPECT_GT(dxftest::readBytes(hostRealPath(path)).size(), 16u * 1024);
  struct stat st {};
  ASSERT_EQ(stat(hostRealPath(path).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(DxfSave, FailedSaveNamesItsCause) {
  AcDbDatabase db;
  const dxf::SaveResult failed = dxf::saveDrawing(&db, L"C:\\no such folder\\plan.dxf");
  EXPECT_EQ(failed.status, Acad::eFileAccessErr);
  EXPECT_EQ(failed.error, L"the folder does not exist");
  const std::wstring ok = dxftest::sandboxPath("named.dxf", "dxfsave_cause");
  const dxf::SaveResult saved = dxf::saveDrawing(&db, ok.c_str());
  EXPECT_EQ(saved.status, Acad::eOk);
  EXPECT_EQ(saved.error, L"");
}

TEST(DxfSave, CaretsEncodeControlCharactersAndThemselves) {
  const struct {
    const char* text;
    const char* file;
  } cases[] = {
      {"plain", "plain"}, {"two\nlines", "two^Jlines"}, {"a\tb\r\n", "a^Ib^M^J"}, {"^", "^"},
      {"5^2", "5^2"},     {"^J typed", "^ J typed"},    {"^ ^^", "^  ^ ^"},       {"x^_", "x^ _"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dxf::encodeCarets(c.text), c.file);
    EXPECT_EQ(dxf::decodeCarets(c.file), c.text);
  }
}

// OD texts (XRecord strings) and entity texts with line breaks, tabs and carets are saved
// in caret notation and read back as they were.
TEST(DxfSave, TextsWithLineBreaksTabsAndCaretsRoundTrip) {
  const std::wstring texts[] = {L"first line\nsecond line", L"col1\tcol2", L"x^2 + y^J",
                                L"^ caret and ^", L"end with newline\n"};
  AcDbDatabase db;
  AcDbObjectId dict = db.namedObjectsDictionaryId();
  AcDbObjectId od = dbtest::addDictionary(dict, L"ODTEST");
  int n = 0;
  for (const std::wstring& t : texts) {
    resbuf* chain = acutBuildList(1, t.c_str(), RTNONE);
    dbtest::addXrecord(od, (L"R" + std::to_wstring(n++)).c_str(), chain);
    acutRelRb(chain);
  }
  auto* text = new AcDbText(AcGePoint3d(0, 0, 0), L"a^B\tc", AcDbObjectId::kNull, 2.5, 0);
  const AcDbObjectId textId = dbtest::appendEntity(&db, text);
  ASSERT_FALSE(textId.isNull());

  const std::wstring path = dxftest::sandboxPath("carets.dxf", "dxfsave_carets");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  const std::string bytes = dxftest::sandboxBytes(path);
  EXPECT_NE(bytes.find("\n  1\nfirst line^Jsecond line\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n  1\ncol1^Icol2\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n  1\nx^2 + y^ J\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n  1\na^ B^Ic\n"), std::string::npos);

  AcDbDatabase back(false, true);
  ASSERT_EQ(dxf::readDrawing(&back, path.c_str()).error, L"");
  AcDbObjectPointer<AcDbDictionary> root(back.namedObjectsDictionaryId());
  ASSERT_EQ(root.openStatus(), Acad::eOk);
  AcDbObjectId odBack;
  ASSERT_EQ(root->getAt(L"ODTEST", odBack), Acad::eOk);
  AcDbObjectPointer<AcDbDictionary> odDict(odBack);
  n = 0;
  for (const std::wstring& t : texts) {
    AcDbObjectId id;
    ASSERT_EQ(odDict->getAt((L"R" + std::to_wstring(n++)).c_str(), id), Acad::eOk);
    AcDbObjectPointer<AcDbXrecord> xr(id);
    resbuf* chain = nullptr;
    ASSERT_EQ(xr->rbChain(&chain), Acad::eOk);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(std::wstring(chain->resval.rstring), t);
    acutRelRb(chain);
  }
  bool found = false;
  AcDbObjectPointer<AcDbBlockTableRecord> ms(back.modelSpaceId());
  for (AcDbObjectId id : ms->entityIds()) {
    AcDbObjectPointer<AcDbText> t(id);
    if (t.openStatus() != Acad::eOk) continue;
    found = true;
    EXPECT_EQ(std::wstring(t->textStringConst()), L"a^B\tc");
  }
  EXPECT_TRUE(found);
}

namespace {

// A small drawing of another program: handles of its own, a seed above them, a code page
// and no unit variables.
const char* kHandled =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  9\n$DWGCODEPAGE\n  3\nANSI_1256\n"
    "  9\n$HANDSEED\n  5\n400\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n2A0\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n "
    "11\n1.0\n 21\n1.0\n 31\n0.0\n"
    "  0\nLINE\n  5\n1B\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n "
    "11\n2.0\n 21\n2.0\n 31\n0.0\n"
    "  0\nENDSEC\n  0\nEOF\n";

// The values of a group code in a saved file, in order.
std::vector<std::string> valuesOf(const std::string& bytes, const std::string& code) {
  std::vector<std::string> out;
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = bytes.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(bytes.substr(start, nl - start));
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    std::string c = lines[i];
    c.erase(0, c.find_first_not_of(' '));
    if (c == code) out.push_back(lines[i + 1]);
  }
  return out;
}

std::uint64_t hexValue(const std::string& s) { return std::stoull(s, nullptr, 16); }

// The own handles of the records after the header (a dimension style's own is its 105) are
// all different, and the header's seed lies above them.
void expectSeedAboveEveryHandle(const std::string& bytes) {
  const size_t headerEnd = bytes.find("  0\nENDSEC\n");
  ASSERT_NE(headerEnd, std::string::npos);
  const std::string body = bytes.substr(headerEnd);
  std::set<std::string> unique;
  std::uint64_t highest = 0;
  for (const char* code : {"5", "105"})
    for (const std::string& h : valuesOf(body, code)) {
      if (h.empty()) continue;  // an empty DIMBLK
      EXPECT_TRUE(unique.insert(h).second) << "handle " << h << " written twice";
      highest = std::max(highest, hexValue(h));
    }
  EXPECT_GT(highest, 0u);
  const size_t seedAt = bytes.find("$HANDSEED\n  5\n");
  ASSERT_NE(seedAt, std::string::npos);
  const size_t seedValue = seedAt + 14;
  EXPECT_GT(hexValue(bytes.substr(seedValue, bytes.find('\n', seedValue) - seedValue)), highest);
}

}  // namespace

// Objects read keep their handles through a save; new ones get handles above the file's
// seed; the seed written lies above every handle of the file; a second save changes nothing.
TEST(DxfSave, HandlesSurviveARoundTrip) {
  const std::wstring path = dxftest::sandboxFile("handled.dxf", kHandled);
  AcDbDatabase db(false, true);
  ASSERT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
  std::vector<std::uint64_t> read;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId());
    for (AcDbObjectId id : ms->entityIds()) read.push_back(id.handle().value());
  }
  EXPECT_EQ(read, (std::vector<std::uint64_t>{0x2A0, 0x1B}));
  const AcDbObjectId added =
      dbtest::appendEntity(&db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 3, 0)));
  EXPECT_GE(added.handle().value(), 0x400u);

  const std::wstring saved = dxftest::sandboxPath("handled_saved.dxf", "dxfsave_handles");
  ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  const std::string bytes = dxftest::sandboxBytes(saved);
  expectSeedAboveEveryHandle(bytes);
  EXPECT_NE(bytes.find("LINE\n  5\n2A0\n"), std::string::npos);
  EXPECT_NE(bytes.find("LINE\n  5\n1B\n"), std::string::npos);
  char addedHex[24];
  std::snprintf(addedHex, sizeof addedHex, "%llX",
                static_cast<unsigned long long>(added.handle().value()));
  EXPECT_NE(bytes.find(std::string("LINE\n  5\n") + addedHex + "\n"), std::string::npos);

  // The header keeps what the file had and gains nothing the user did not change.
  EXPECT_NE(bytes.find("$DWGCODEPAGE\n  3\nANSI_1256\n"), std::string::npos);
  EXPECT_EQ(bytes.find("$INSUNITS"), std::string::npos);
  EXPECT_EQ(bytes.find("$MEASUREMENT"), std::string::npos);

  AcDbDatabase again(false, true);
  ASSERT_EQ(again.readDwgFile(saved.c_str()), Acad::eOk);
  const std::wstring second = dxftest::sandboxPath("handled_second.dxf", "dxfsave_handles");
  ASSERT_EQ(again.saveAs(second.c_str()), Acad::eOk);
  EXPECT_EQ(dxftest::sandboxBytes(second), bytes);
}

// The header goes first, while its seed is known once the rest is written: saves that take
// handles for what a drawing made in memory lacks (tables, block ends), the seed gaining a
// digit or not, write it above every handle, and the rest follows the header unbroken.
TEST(DxfSave, SeedGainingADigitOrNotLiesAboveEveryHandle) {
  for (std::uint64_t next = 0xF0; next <= 0x101; ++next) {
    AcDbDatabase db;
    AcDbObjectId last;
    do {
      last = dbtest::appendEntity(&db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    } while (last.handle().value() + 1 < next);
    ASSERT_EQ(last.handle().value() + 1, next);
    const std::wstring saved = dxftest::sandboxPath("seed.dxf", "dxfsave_seed");
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    const std::string bytes = dxftest::sandboxBytes(saved);
    SCOPED_TRACE(bytes.substr(0, bytes.find("  0\nENDSEC\n")));
    expectSeedAboveEveryHandle(bytes);
    EXPECT_EQ(bytes.find("  0\nENDSEC\n"), bytes.find("  0\nENDSEC\n  0\nSECTION\n  2\nCLASSES\n"));
    AcDbDatabase back(false, true);
    const dxf::ReadResult read = dxf::readDrawing(&back, saved.c_str());
    EXPECT_EQ(read.error, L"");
    EXPECT_TRUE(read.warnings.empty());
  }
}

// Handles below the file's seed, above it, and a file without a seed whose handles lie far
// apart: each object keeps its handle, and a new one gets a handle above them all.
TEST(DxfSave, HandlesAboveTheSeedOrFarApartSurviveARoundTrip) {
  const auto line = [](const char* handle) {
    return std::string("  0\nLINE\n  5\n") + handle +
           "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n "
           "21\n1.0\n 31\n0.0\n";
  };
  for (const char* seed : {"  9\n$HANDSEED\n  5\n400\n", ""}) {
    const std::string text =
        std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n") + seed +
        "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + line("1B") + line("5000") + line("2A0") +
        line("7FFFFFF0") + "  0\nENDSEC\n  0\nEOF\n";
    const std::wstring path = dxftest::sandboxFile("handles_apart.dxf", text);
    AcDbDatabase db(false, true);
    ASSERT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
    std::vector<std::uint64_t> read;
    {
      AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId());
      for (AcDbObjectId id : ms->entityIds()) read.push_back(id.handle().value());
    }
    EXPECT_EQ(read, (std::vector<std::uint64_t>{0x1B, 0x5000, 0x2A0, 0x7FFFFFF0})) << seed;
    const AcDbObjectId added =
        dbtest::appendEntity(&db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 3, 0)));
    EXPECT_GT(added.handle().value(), 0x7FFFFFF0u);
    const std::wstring saved = dxftest::sandboxPath("handles_apart_saved.dxf", "dxfsave_apart");
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    const std::string bytes = dxftest::sandboxBytes(saved);
    for (const char* h : {"1B", "5000", "2A0", "7FFFFFF0"})
      EXPECT_NE(bytes.find(std::string("LINE\n  5\n") + h + "\n"), std::string::npos) << h << seed;
  }
}

// A header variable the user changed is written, even when the file did not have it.
TEST(DxfSave, ChangedHeaderVariableIsWritten) {
  const std::wstring path = dxftest::sandboxFile("units.dxf", kHandled);
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
  resbuf v{};
  v.restype = RTSHORT;
  v.resval.rint = 4;
  ASSERT_EQ(db.setSysVar(L"INSUNITS", v), Acad::eOk);
  const std::wstring saved = dxftest::sandboxPath("units_saved.dxf", "dxfsave_units");
  ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  const std::string bytes = dxftest::sandboxBytes(saved);
  EXPECT_NE(bytes.find("$INSUNITS\n 70\n4\n"), std::string::npos);
  EXPECT_EQ(bytes.find("$MEASUREMENT"), std::string::npos);
}

// Bytes that are no UTF-8 in a drawing declared UTF-8 are kept byte for byte through a
// save, with one warning for the file however many there are.
TEST(DxfSave, InvalidUtf8IsKeptWithOneWarning) {
  const std::string bad = "caf\xE9 \xFF";
  const std::wstring path = dxftest::sandboxFile(
      "latin.dxf",
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nTEXT\n  5\n2A\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      " 40\n1.0\n  1\n" +
          bad +
          "\n100\nAcDbText\n"
          "  0\nTEXT\n  5\n2B\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n "
          "30\n0.0\n"
          " 40\n1.0\n  1\n\xC0\xC1\n100\nAcDbText\n"
          "  0\nENDSEC\n  0\nEOF\n");
  AcDbDatabase db(false, true);
  const dxf::ReadResult read = dxf::readDrawing(&db, path.c_str());
  ASSERT_EQ(read.error, L"");
  const std::vector<std::wstring>& warnings = read.warnings;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(L"line 33: bytes that are not UTF-8 kept as read"), std::wstring::npos)
      << dxf::toUtf8(warnings[0]);
  const std::wstring saved = dxftest::sandboxPath("latin_saved.dxf", "dxfsave_latin");
  ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  const std::string bytes = dxftest::sandboxBytes(saved);
  EXPECT_NE(bytes.find("\n  1\n" + bad + "\n"), std::string::npos);
  EXPECT_NE(bytes.find("\n  1\n\xC0\xC1\n"), std::string::npos);
}

// A table record among the entities is kept as read and costs no memory once the drawing
// is gone (the leak checker of the sanitizer build fails the test otherwise).
TEST(DxfSave, TableRecordAmongEntitiesIsReadWithoutLeak) {
  const std::wstring path = dxftest::sandboxFile(
      "stray.dxf",
      "  0\nSECTION\n  2\nENTITIES\n  0\nLAYER\n  2\nSTRAY\n 70\n0\n"
      "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n1.0\n  0\nENDSEC\n  0\nEOF\n");
  {
    AcDbDatabase db(false, true);
    ASSERT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
    const std::wstring saved = dxftest::sandboxPath("stray_saved.dxf", "dxfsave_stray");
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    EXPECT_NE(dxftest::sandboxBytes(saved).find("ENTITIES\n  0\nLAYER\n"), std::string::npos);
  }
}

extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

// Opening and closing a drawing again and again does not make the program grow: the
// database's stubs serve the next drawing and what was read for it goes with it.
TEST(DxfSave, OpenAndCloseReturnsTheMemory) {
  if (!__sanitizer_get_current_allocated_bytes)
    GTEST_SKIP() << "needs the sanitizer build's allocator";
  const std::wstring path = dxftest::sandboxFile("cycle.dxf", kHandled);
  auto cycle = [&] {
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
  };
  for (int i = 0; i < 20; ++i) cycle();
  const size_t before = __sanitizer_get_current_allocated_bytes();
  for (int i = 0; i < 200; ++i) cycle();
  const size_t after = __sanitizer_get_current_allocated_bytes();
  // Only the address of each database object stays taken (16 bytes, never reused).
  EXPECT_LE(after - before, 200u * 32) << (after - before) / 200.0 << " bytes per cycle";
}

// An id of an object whose database is gone stays harmless when its stub serves another.
TEST(DxfSave, IdsOfAClosedDrawingStayHarmless) {
  AcDbObjectId old;
  Adesk::IntPtr oldSerial = 0;
  {
    AcDbDatabase db;
    old = dbtest::appendEntity(&db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    oldSerial = old.asOldId();
    ASSERT_TRUE(old.isValid());
  }
  AcDbDatabase next;
  const AcDbObjectId fresh =
      dbtest::appendEntity(&next, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0)));
  EXPECT_FALSE(old.isValid());
  EXPECT_EQ(old.database(), nullptr);
  EXPECT_NE(old, fresh);
  EXPECT_TRUE(AcDbObjectId().setFromOldId(oldSerial).isNull());
  EXPECT_TRUE(fresh.isValid());
}
