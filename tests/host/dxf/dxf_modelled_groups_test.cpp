// The groups the host says it models of each subclass are all it reads: a drawing whose
// entities keep only those groups (and their heads) reads as the same drawing. A group the
// reader takes that the list lacks would be kept as read beside the host's value once the
// entity changes.
#include <gtest/gtest.h>

#include <sstream>

#include "dbdatabase.h"
#include "dxf_io.h"
#include "dxf_modelled.h"
#include "dxf_structure.h"
#include "dxf_summary.h"
#include "dxf_testing.h"
#include "dxf_writer.h"

namespace {

// The record with only its head, its markers and the groups modelled under them; the
// groups of subclasses the host does not know stay.
dxf::Tags modelledOnly(const dxf::Tags& tags) {
  dxf::Tags out;
  const dxf::ModelledGroups* modelled = nullptr;
  bool started = false, embedded = false;
  for (const dxf::Tag& t : tags) {
    if (t.code == 0 || t.code == 100) {
      started = t.code == 100;
      embedded = false;
      modelled = t.code == 100 ? dxf::modelledGroups(t.trimmed()) : nullptr;
      out.push_back(t);
      continue;
    }
    if (t.code == 101 || t.code == 1001) embedded = true;
    if (!started || (!embedded && (!modelled || modelled->has(t.code)))) out.push_back(t);
  }
  return out;
}

bool layered(const dxf::Tags& tags) {
  for (const dxf::Tag& t : tags)
    if (t.code == 100) return true;
  return false;
}

std::string reduced(const std::string& bytes, int& records) {
  dxf::DxfFile file = dxf::readDxf(bytes, "x.dxf");
  auto reduce = [&](std::vector<dxf::Record>& list) {
    for (dxf::Record& r : list) {
      dxf::Tags tags = r.load();
      if (!layered(tags)) continue;
      r.tags = modelledOnly(tags);
      r.forgetBytes();
      ++records;
    }
  };
  reduce(file.entities);
  for (dxf::Block& b : file.blocks) reduce(b.entities);
  dxf::AsciiTagWriter out;
  dxf::writeStructure(file, out);
  return out.take();
}

std::string summaryOf(const std::wstring& path) {
  AcDbDatabase db(false, true);
  EXPECT_EQ(dxf::readDrawing(&db, path.c_str()).error, L"");
  return dxftest::summarize(&db);
}

TEST(DxfModelledGroups, AnEntityReducedToTheGroupsTheHostModelsReadsTheSame) {
  const std::vector<std::string> files = dxftest::testFiles("ascii-");
  if (files.empty()) GTEST_SKIP() << "the shared DXF drawings are not there";
  int records = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = dxftest::readBytes(file);
    const std::wstring whole = dxftest::sandboxFile("modelled_whole.dxf", bytes);
    const std::wstring only = dxftest::sandboxFile("modelled_only.dxf", reduced(bytes, records));
    const std::string reducedSummary = summaryOf(only), wholeSummary = summaryOf(whole);
    if (reducedSummary == wholeSummary) continue;
    std::istringstream a(reducedSummary), b(wholeSummary);
    std::string x, y;
    for (int line = 1, shown = 0; shown < 3 && std::getline(a, x) && std::getline(b, y); ++line)
      if (x != y && ++shown)
        ADD_FAILURE() << "line " << line << " reduced:\n  " << x << "\nwhole:\n  " << y;
    ADD_FAILURE() << "the summaries differ";
  }
  EXPECT_GT(records, 1000);
}

}  // namespace
