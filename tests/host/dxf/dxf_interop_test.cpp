// Interoperability with an independent DXF reader and writer (python3-ezdxf): skipped
// when it is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "dbdatabase.h"
#include "dxf_io.h"
#include "dxf_sample.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "dxf_text.h"
#include "hostpath.h"

namespace {

const char* kPython = "/usr/bin/python3";

bool haveEzdxf() {
  static const bool have = [] {
    const std::string cmd = std::string(kPython) + " -c 'import ezdxf' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
  }();
  return have;
}

// Runs a python script with arguments; gives what it printed.
std::string runPython(const std::string& script, const std::string& args) {
  const std::string scriptPath = hostRealPath(dxftest::sandboxFile("interop.py", script));
  const std::string cmd = std::string(kPython) + " " + scriptPath + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
  std::string out;
  char buf[4096];
  size_t n;
  while (pipe && (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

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

TEST(DxfInterop, DrawingSavedByTheHostPassesAuditAndKeepsItsXrecords) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  AcDbDatabase db;
  dxftest::buildSampleDrawing(&db);
  const std::wstring path = dxftest::sandboxPath("host_written.dxf");
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  const std::string out = runPython(kAuditAndXrecords, hostRealPath(path));
  EXPECT_NE(out.find("errors 0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("LINE ROADS 1:main road|10:2.5,-2.5,0.5|40:2.5|70:7|90:123456"), std::string::npos) << out;
}

TEST(DxfInterop, DrawingWrittenByAnotherProgramOpensWithItsContent) {
  if (!haveEzdxf()) GTEST_SKIP() << "python3-ezdxf not installed";
  const std::wstring path = dxftest::sandboxPath("ezdxf_written.dxf");
  const std::string out = runPython(kWriteDrawing, hostRealPath(path));
  ASSERT_TRUE(out.empty()) << out;
  AcDbDatabase db(false, true);
  ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << dxf::toUtf8(dxf::lastReadError());
  const std::string summary = dxftest::summarize(&db);
  for (const char* expected :
       {"layer road", "linetype DASHED", "block TAG", "AcDbAttributeDefinition", "AcDbPolyline", "AcDb2dPolyline",
        "sub: AcDb2dVertex", "1=hello there", "sub: AcDbAttribute", "(1 \"main road\") (10 2.5,-2.5,0.5) (40 2.5) (70 7) (90 123456)"})
    EXPECT_NE(summary.find(expected), std::string::npos) << expected << "\n" << summary;
  // Saved again, it still passes the other program's audit.
  const std::wstring again = dxftest::sandboxPath("ezdxf_resaved.dxf");
  ASSERT_EQ(db.saveAs(again.c_str()), Acad::eOk);
  EXPECT_NE(runPython(kAuditAndXrecords, hostRealPath(again)).find("errors 0\n"), std::string::npos);
}
