// Damaged copies of a drawing written by the host (cut short, lines dropped or swapped,
// values garbled) read under the sanitizers: each read ends in a status, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "dbdatabase.h"
#include "dxf_io.h"
#include "dxf_sample.h"
#include "dxf_testing.h"
#include "hostpath.h"

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(DxfMutation, DamagedDrawingsEndInAStatusNeverACrash) {
  AcDbDatabase db;
  dxftest::buildSampleDrawing(&db);
  const std::wstring original = dxftest::sandboxPath("mutation_source.dxf");
  ASSERT_EQ(db.saveAs(original.c_str()), Acad::eOk);
  const std::vector<std::string> lines = linesOf(dxftest::sandboxBytes(original));
  ASSERT_GT(lines.size(), 100u);
  // Fixed seeds keep the test repeatable (3 once found a fault); VTX_MUTATION_SEED explores others.
  std::vector<unsigned> seeds = {20261214u, 3u};
  if (const char* seed = std::getenv("VTX_MUTATION_SEED"))
    seeds = {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
  const char* garbage[] = {"",      "-",       "1e999",      "nan",  "FFFFFFFFFFFFFFFFFFFF",
                           "0",     "SECTION", "ENDSEC",     "EOF",  "\xC3",
                           "99999", "-32769",  "2147483648", "1e300"};
  int read = 0, refused = 0;
  for (unsigned seed : seeds) {
    std::mt19937 random(seed);
    for (int round = 0; round < 300; ++round) {
      std::vector<std::string> copy = lines;
      const int damage = 1 + static_cast<int>(random() % 4);
      for (int d = 0; d < damage; ++d) {
        const size_t at = random() % copy.size();
        switch (random() % 4) {
          case 0: copy.resize(at); break;                                    // cut short
          case 1: copy.erase(copy.begin() + static_cast<long>(at)); break;   // a line lost
          case 2: std::swap(copy[at], copy[random() % copy.size()]); break;  // lines swapped
          default:
            copy[at] = garbage[random() % (sizeof garbage / sizeof *garbage)];  // a value garbled
        }
        if (copy.empty()) break;
      }
      const std::wstring path = dxftest::sandboxFile("mutated.dxf", join(copy));
      AcDbDatabase damaged(false, true);
      const dxf::ReadResult result = dxf::readDrawing(&damaged, path.c_str());
      if (result.status == Acad::eOk) {
        ++read;
        EXPECT_EQ(damaged.saveAs(dxftest::sandboxPath("mutated_saved.dxf").c_str()), Acad::eOk);
      } else {
        ++refused;
        EXPECT_NE(result.error.find(L"mutated.dxf"), std::wstring::npos);
      }
    }
  }
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}
