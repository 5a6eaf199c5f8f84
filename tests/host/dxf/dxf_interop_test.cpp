// Interoperability with an independent DXF reader and writer (python3-ezdxf): skipped
// when it is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "adsdef.h"
#include "db_fixtures.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dbopen.h"
#include "dxf_io.h"
#include "dxf_sample.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "hostpath.h"

namespace {

// Both the probe and the script runner start this interpreter.
const char* kPython = "/usr/bin/python3";

bool haveEzdxf() {
  // The probe runs once per process; the lambda's result is kept in the function-local static for
  // every later call.
  static const bool have = [] {
    const std::string cmd = std::string(kPython) + " -c 'import ezdxf' >/dev/null 2>&1";
    // system returns 0 only when the import succeeded; all output of the probe is discarded.
    return std::system(cmd.c_str()) == 0;
  }();
  return have;
}

// Runs a python script with arguments; gives what it printed.
std::string runPython(const std::string& script, const std::string& args) {
  // Each call rewrites the sandbox file interop.py with the script; hostRealPath gives the path
  // the shell sees.
  const std::string scriptPath = hostRealPath(dxftest::sandboxFile("interop.py", script));
  // 2>&1 merges stderr into the captured text, so a Python traceback ends up in the returned
  // string and in the assertion messages.
  const std::string cmd = std::string(kPython) + " " + scriptPath + " " + args + " 2>&1";
  // pclose is the deleter, so the pipe is closed on return; when popen fails the pointer is null,
  // the read loop does not run, and the result is empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  char buf[4096];
  size_t n;
  while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

// The script prints "errors N" from ezdxf's audit and then each error message. For every
// model-space entity with an extension dictionary, it prints one line per XRECORD: type, key, and
// "code:value" pairs joined by "|". Tuples print as comma-joined floats, so (2.5, -2.5, 0.5)
// appears as "10:2.5,-2.5,0.5".
const char* kAuditAndXrecords = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for e in auditor.errors:
    print("error:", e.message)
def value(v):
    return ",".join(repr(float(x)) for x in v) if isinstance(v, tuple) else str(v)
for e in doc.modelspace():
    if not e.has_extension_dict:
        continue
    for key, obj in e.get_extension_dict().dictionary.items():
        if obj.dxftype() == "XRECORD":
            print(e.dxftype(), key, "|".join("%d:%s" % (t.code, value(t.value)) for t in obj.tags))
)";

// The script builds an R2013 drawing with a layer, a dashed line, a closed lightweight polyline, a
// 2D polyline, a text, a block with a circle and an attribute definition, a reference with its
// attribute, and an XRecord on the line; the test checks for these values in the summary.
const char* kWriteDrawing = R"(
import sys, ezdxf
doc = ezdxf.new("R2013", setup=True)
doc.layers.add("road", color=1)
msp = doc.modelspace()
line = msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "road", "linetype": "DASHED"})
msp.add_lwpolyline([(0, 0), (4, 0), (4, 3)], close=True)
msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
msp.add_text("hello there", dxfattribs={"height": 2.5, "insert": (1, 1)})
blk = doc.blocks.new("TAG")
blk.add_circle((0, 0), 1)
blk.add_attdef("ID", (0, 1.5), dxfattribs={"prompt": "Identifier?"})
ref = msp.add_blockref("TAG", (20, 20))
ref.add_attrib("ID", "42", (20, 21.5))
xr = line.new_extension_dict().add_xrecord("ROADS")
xr.reset([(1, "main road"), (10, (2.5, -2.5, 0.5)), (40, 2.5), (70, 7), (90, 123456)])
doc.saveas(sys.argv[1])
)";

}  // namespace

// A drawing saved by the host must pass ezdxf's audit with no errors, and its line's ROADS XRecord
// must read back with every group in order.
TEST(DxfInterop, DrawingSavedByTheHostPassesAuditAndKeepsItsXrecords) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  AcDbDatabase db;
  dxftest::buildSampleDrawing(&db);
  const std::wstring path = dxftest::sandboxPath("host_written.dxf");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  const std::string out = runPython(kAuditAndXrecords, hostRealPath(path));
  // The newline makes the check match a count of exactly zero.
  EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("LINE ROADS 1:main road|10:2.5,-2.5,0.5|40:2.5|70:7|90:123456"),
            std::string::npos)
      << out;
}

TEST(DxfInterop, DrawingWrittenByAnotherProgramOpensWithItsContent) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  const std::wstring path = dxftest::sandboxPath("ezdxf_written.dxf");
  const std::string out = runPython(kWriteDrawing, hostRealPath(path));
  // The writing script prints nothing when it succeeds, so any output is a failure and is shown in
  // the message.
  ASSERT_TRUE(out.empty()) << out;
  AcDbDatabase db(false, true);
  ASSERT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
  const std::string summary = dxftest::summarize(&db);
  // Each fragment has to appear in the summary: layer, linetype, block, entity classes, vertex and
  // attribute subentities, the text's string, and the XRecord groups in order.
  for (const char* expected :
       {"layer road", "linetype DASHED", "block TAG", "AcDbAttributeDefinition", "AcDbPolyline",
        "AcDb2dPolyline", "sub: AcDb2dVertex", "1=hello there", "sub: AcDbAttribute",
        "(1 \"main road\") (10 2.5,-2.5,0.5) (40 2.5) (70 7) (90 123456)"})
    EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
  // Saved again, it still passes the other program's audit.
  const std::wstring again = dxftest::sandboxPath("ezdxf_resaved.dxf");
  // The drawing written by ezdxf, read and then saved by the host, must still pass the audit.
  ASSERT_EQ(db.saveAs(again.c_str()), Acad::eOk);
  EXPECT_NE(runPython(kAuditAndXrecords, hostRealPath(again)).find("errors 0\n"),
            std::string::npos);
}

namespace {

// The other program's view of an original and of its copy saved by the host: entities of
// every block with their attributes, object counts and header variables; then the copy's
// structure (dimension styles name their handle in 105, table heads give the name before
// the handle, every record of an R2000+ file has subclass markers, every object a
// dictionary owns is listed by it). Prints "same" or the differences.
const char* kCompareSaved = R"(
import sys, collections, ezdxf
IGNORE_COLOR = len(sys.argv) > 3 and sys.argv[3] == "recoloured"
RANDOM = {"$FINGERPRINTGUID", "$VERSIONGUID", "$TDCREATE", "$TDUCREATE", "$TDUPDATE", "$TDUUPDATE", "$HANDSEED"}
def attrs(e, r12):
    out = {}
    for k, v in e.dxfattribs().items():
        if k == "owner" or (r12 and k == "handle"): continue  # R12 entities may have none
        if k == "color" and IGNORE_COLOR: continue
        if isinstance(v, str) and k.endswith("handle"): v = v.upper()
        if isinstance(v, float): v = round(v, 9)
        elif hasattr(v, "x") and hasattr(v, "y"): v = tuple(round(c, 9) for c in v)
        out[k] = v
    return out
def view(p):
    d = ezdxf.readfile(p)
    r12 = ezdxf.readfile(sys.argv[1]).dxfversion < "AC1015"
    ents = {b.name: [(e.dxftype(), attrs(e, r12)) for e in b] for b in d.blocks}
    objs = collections.Counter(o.dxftype() for o in d.objects)
    return ents, objs, {k: d.header[k] for k in d.header.varnames() if k not in RANDOM}
def structure(p):
    L = [l.rstrip("\r\n") for l in open(p, encoding="utf-8", errors="replace")]
    P = [(L[i].strip(), L[i + 1].strip()) for i in range(0, len(L) - 1, 2)]
    notes, sec, rec, dicts, owned = [], None, None, {}, []
    def close(r):
        if not r: return
        s, t, tags = r; codes = {c for c, _ in tags}; d = dict(tags)
        if t in ("SECTION", "ENDSEC", "ENDTAB", "EOF", "TABLE"): return
        if s in ("TABLES", "BLOCKS", "ENTITIES", "OBJECTS") and "100" not in codes and t != "ACDBPLACEHOLDER":
            notes.append(f"{t} without subclass markers")
        if t == "DIMSTYLE" and "105" not in codes: notes.append(f"DIMSTYLE {d.get('2')} without 105")
        if s == "OBJECTS":
            if t in ("DICTIONARY", "ACDBDICTIONARYWDFLT"): dicts[d.get("5")] = {v for c, v in tags if c in ("350", "360")}
            own = [v for c, v in tags if c == "330"]
            owned.append((t, d.get("5"), own[-1] if own else None))
    for i, (c, v) in enumerate(P):
        if c == "0":
            close(rec); rec = None
            if v == "SECTION": sec = P[i + 1][1]; continue
            if v == "TABLE" and P[i + 1][0] != "2": notes.append("TABLE head with the handle first")
            if sec in ("TABLES", "BLOCKS", "ENTITIES", "OBJECTS"): rec = (sec, v, [])
        elif rec is not None: rec[2].append((c, v))
    close(rec)
    notes += [f"{t} {h} not listed by its dictionary" for t, h, o in owned if o in dicts and h not in dicts[o]]
    return notes
a, b = view(sys.argv[1]), view(sys.argv[2])
out = []
for k in sorted(set(a[0]) | set(b[0])):
    ea, eb = a[0].get(k), b[0].get(k)
    if ea is None or eb is None: out.append(f"block {k} only in one"); continue
    if len(ea) != len(eb): out.append(f"block {k}: {len(ea)} vs {len(eb)} entities"); continue
    for (ta, xa), (tb, xb) in zip(ea, eb):
        if (ta, xa) != (tb, xb):
            out.append(f"{k}: {ta} {sorted(k2 for k2 in set(xa) | set(xb) if xa.get(k2) != xb.get(k2))}"); break
if a[1] != b[1]: out.append(f"objects lost {dict(a[1] - b[1])} added {dict(b[1] - a[1])}")
hd = [k for k in sorted(set(a[2]) | set(b[2])) if k != "$ACADVER" and a[2].get(k) != b[2].get(k)]
if hd: out.append("header " + ",".join(hd))
if b[2].get("$ACADVER") < "AC1015" or (a[2].get("$ACADVER") >= "AC1021" and a[2]["$ACADVER"] != b[2]["$ACADVER"]):
    out.append(f"version {a[2].get('$ACADVER')} -> {b[2].get('$ACADVER')}")
out += sorted(set(structure(sys.argv[2])))
print("\n".join(out) if out else "same")
)";

}  // namespace

// Every drawing of other programs saved by the host reads the same in the other program,
// and saved again it gives the same bytes.
TEST(DxfInterop, DrawingsOfOtherProgramsSavedTwiceReadTheSame) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  const std::vector<std::string> files = dxftest::testFiles("ascii-");
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    // Both files sit in the dxfresave folder and are overwritten for each sample.
    const std::wstring first = dxftest::sandboxPath("first.dxf", "dxfresave");
    const std::wstring second = dxftest::sandboxPath("second.dxf", "dxfresave");
    {
      AcDbDatabase db(false, true);
      // The first read goes through readDwgFile, the second through dxf::readDrawing; both must
      // give the same saved bytes.
      ASSERT_EQ(db.readDwgFile(dxftest::toSandbox(path, "dxfresave").c_str()), Acad::eOk);
      ASSERT_EQ(db.saveAs(first.c_str()), Acad::eOk);
    }
    {
      AcDbDatabase db(false, true);
      ASSERT_EQ(dxf::readDrawing(&db, first.c_str()).error, L"");
      ASSERT_EQ(db.saveAs(second.c_str()), Acad::eOk);
    }
    // EXPECT_TRUE on == keeps a failure from printing both whole files; only the short message
    // appears.
    EXPECT_TRUE(dxftest::sandboxBytes(first) == dxftest::sandboxBytes(second))
        << "the second save differs";
    // The original data file and the host's first save are compared; any difference in entities,
    // object counts, header or structure replaces the single "same" line.
    EXPECT_EQ(runPython(kCompareSaved, path + " " + hostRealPath(first)), "same\n");
  }
}

// An extension dictionary of another program holding two keys that differ only in letter
// case comes back whole: both entries, each naming its own record.
TEST(DxfInterop, DictionaryWithKeysDifferingInCaseIsWrittenWhole) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  const std::wstring path = dxftest::sandboxFile(
      "twokeys.dxf",
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  9\n$HANDSEED\n  5\n100\n  "
      "0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n"
      "  0\nLINE\n  5\n30\n102\n{ACAD_XDICTIONARY\n360\n31\n102\n}\n100\nAcDbEntity\n  "
      "8\n0\n100\nAcDbLine\n"
      " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n"
      "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n"
      "  0\nDICTIONARY\n  5\n31\n330\n30\n100\nAcDbDictionary\n281\n1\n  3\nData\n360\n32\n  "
      "3\nDATA\n360\n33\n"
      "  0\nXRECORD\n  5\n32\n330\n31\n100\nAcDbXrecord\n280\n1\n  1\nlower\n"
      "  0\nXRECORD\n  5\n33\n330\n31\n100\nAcDbXrecord\n280\n1\n  1\nupper\n"
      "  0\nENDSEC\n  0\nEOF\n");
  AcDbDatabase db(false, true);
  ASSERT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
  const std::wstring saved = dxftest::sandboxPath("twokeys_saved.dxf");
  ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  const std::string out = runPython(kAuditAndXrecords, hostRealPath(saved));
  EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
  // Both keys must come back, each with its own record's text, so one entry replacing the other
  // fails.
  EXPECT_NE(out.find("LINE Data 1:lower"), std::string::npos) << out;
  EXPECT_NE(out.find("LINE DATA 1:upper"), std::string::npos) << out;

  // A record the host adds to the same dictionary (as classifying does) leaves both.
  {
    // The object pointers close their objects when this block ends, which happens before the save
    // below.
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId());
    ASSERT_FALSE(ms->entityIds().empty());
    // The first entity in model space is the file's only line.
    AcDbObjectPointer<AcDbEntity> line(ms->entityIds().front());
    resbuf* chain = acutBuildList(1, L"added", RTNONE);
    ASSERT_FALSE(dbtest::addXrecord(line->extensionDictionary(), L"ADDED", chain).isNull());
    acutRelRb(chain);
  }
  // Saving to the same path replaces the earlier output.
  ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  const std::string again = runPython(kAuditAndXrecords, hostRealPath(saved));
  EXPECT_NE(again.find("errors 0\n"), std::string::npos) << again;
  for (const char* entry : {"LINE Data 1:lower", "LINE DATA 1:upper", "LINE ADDED 1:added"})
    EXPECT_NE(again.find(entry), std::string::npos) << entry << "\n" << again;
}

namespace {

// Every hatch's boundary, loop by loop and edge by edge, with its colour.
const char* kHatchLoops = R"(
import sys, ezdxf
def r(v): return tuple(round(c, 9) for c in v) if hasattr(v, "__iter__") else round(v, 9)
for p in sys.argv[1:]:
    doc = ezdxf.readfile(p)
    for h in doc.modelspace().query("HATCH"):
        print("HATCH", h.dxf.color, h.dxf.pattern_name, len(h.paths))
        for path in h.paths:
            if hasattr(path, "vertices"):
                print(" poly", path.path_type_flags, [r(v) for v in path.vertices])
            else:
                print(" edges", path.path_type_flags,
                      [(e.type, [r(getattr(e, a)) for a in ("start", "end", "center", "radius", "major_axis")
                                 if hasattr(e, a)]) for e in path.edges])
    print("--")
)";

}  // namespace

// Hatches with islands, recoloured in the host, keep every loop.
TEST(DxfInterop, RecolouredHatchKeepsItsLoops) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  // Only the first matching file is used.
  const std::vector<std::string> files = dxftest::testFiles("ascii-ezdxf-hatches_1");
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.readDwgFile(dxftest::toSandbox(files[0]).c_str()), Acad::eOk);
  int recoloured = 0;
  {
    AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId());
    for (AcDbObjectId id : ms->entityIds()) {
      // Opening as AcDbHatch fails for every other entity class, and those entities are skipped.
      AcDbObjectPointer<AcDbHatch> hatch(id, AcDb::kForWrite);
      if (hatch.openStatus() != Acad::eOk) continue;
      ASSERT_EQ(hatch->setColorIndex(3), Acad::eOk);
      ++recoloured;
    }
  }
  // More than five hatches must have been recoloured, so the check below covers many loops.
  ASSERT_GT(recoloured, 5);
  const std::wstring saved = dxftest::sandboxPath("hatches_recoloured.dxf");
  ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
  // The script lists the original's hatches, then "--", then the saved file's hatches, then "--".
  const std::string out = runPython(kHatchLoops, files[0] + " " + hostRealPath(saved));
  const size_t split = out.find("--\n");
  ASSERT_NE(split, std::string::npos) << out;
  // before is the original's listing and after is the saved file's listing, still ending in its
  // own "--".
  std::string before = out.substr(0, split), after = out.substr(split + 3);
  ASSERT_EQ(after.substr(after.size() - 3), "--\n") << out;
  // The trailing separator is removed so after holds only hatch lines.
  after.resize(after.size() - 3);
  bool islands = false;
  std::istringstream heads(before);
  for (std::string line; std::getline(heads, line);)
    if (line.rfind("HATCH ", 0) == 0) islands |= std::stoi(line.substr(line.rfind(' '))) > 1;
  EXPECT_TRUE(islands) << "the drawing has hatches with islands\n" << before;
  // The same loops; only the colour differs.
  std::string expected;
  std::istringstream lines(before);
  for (std::string line; std::getline(lines, line);) {
    // "HATCH " is six characters, so the search from position 6 finds the space after the colour;
    // "HATCH 1 SOLID 3" becomes "HATCH 3 SOLID 3", and loop lines stay as they were.
    if (line.rfind("HATCH ", 0) == 0) line = "HATCH 3" + line.substr(line.find(' ', 6));
    expected += line + "\n";
  }
  EXPECT_EQ(after, expected);
}

// Every entity of the drawings of other programs recoloured in the host (what classifying
// does) keeps all its other data: hatch loops, leader content, mesh and image data.
TEST(DxfInterop, RecolouredEntitiesOfOtherProgramsKeepTheirData) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  std::vector<std::string> files;
  // The three data sets hold hatches, leaders, meshes and images from other programs.
  for (const char* name : {"ascii-ezdxf-uncommon", "ascii-ezdxf-images", "ascii-netdxf-sample"})
    for (const std::string& f : dxftest::testFiles(name)) files.push_back(f);
  if (files.empty()) GTEST_SKIP() << "shared DXF test data not found";
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(dxftest::toSandbox(path, "dxfrecolour").c_str()), Acad::eOk);
    {
      AcDbObjectPointer<AcDbBlockTableRecord> ms(db.modelSpaceId());
      for (AcDbObjectId id : ms->entityIds()) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
        // Entities that cannot be opened for write are left as read.
        if (ent.openStatus() == Acad::eOk) ent->setColorIndex(5);
      }
    }
    const std::wstring saved = dxftest::sandboxPath("recoloured.dxf", "dxfrecolour");
    ASSERT_EQ(db.saveAs(saved.c_str()), Acad::eOk);
    // The "recoloured" argument makes the comparison script ignore each entity's colour, so only
    // the new colour may differ.
    EXPECT_EQ(runPython(kCompareSaved, path + " " + hostRealPath(saved) + " recoloured"), "same\n");
  }
}
