#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dbdatabase.h"
#include "dxf_memory.h"
#include "dxf_testing.h"

using namespace dxf;

namespace {

constexpr std::uintptr_t M = kLargePage;

size_t countOf(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(DxfMemory, AdvisesOnlyTheLargePagesWhollyInsideASpan) {
  struct Case {
    std::uintptr_t at;
    std::size_t bytes;
    std::uintptr_t begin, end;
  };
  // clang-format off
  const Case cases[] = {
      {M,         M,             M,     2 * M},  // one page, aligned
      {M,         3 * M - 1,     M,     3 * M},  // the last page not whole
      {M + 1,     4 * M,         2 * M, 5 * M},  // the first not whole
      {M + 1,     M,             2 * M, 2 * M},  // across a boundary, no page whole
      {M - 5,     5,             M,     M},      // up to a boundary
      {0,         M - 1,         0,     0},      // smaller than a page
      {3 * M - 7, 2 * M + 7,     3 * M, 5 * M},  // ends on a boundary
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto [begin, end] = largePagesWithin(c.at, c.bytes);
    EXPECT_EQ(begin == end ? 0 : begin, c.begin == c.end ? 0 : c.begin) << c.at << " + " << c.bytes;
    EXPECT_EQ(end - begin, c.end - c.begin) << c.at << " + " << c.bytes;
  }
}

// Items of a segmented list stay where they were made while the list grows over segments
// of every size, read back as written, and each is destroyed once with the list.
TEST(DxfMemory, SegmentedListItemsNeverMove) {
  static int alive = 0;
  struct Item {
    explicit Item(size_t v) : value(v) { ++alive; }
    Item(const Item&) = delete;
    ~Item() { --alive; }
    size_t value;
  };
  {
    SegmentedList<Item> list;
    std::vector<const Item*> places;
    for (size_t i = 0; i < 300000; ++i) places.push_back(&list.emplace_back(i));
    ASSERT_EQ(list.size(), 300000u);
    EXPECT_EQ(alive, 300000);
    for (size_t i = 0; i < list.size(); ++i) {
      ASSERT_EQ(&list[i], places[i]) << i;
      ASSERT_EQ(list[i].value, i);
    }
    list.clear();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(list.empty());
    list.emplace_back(7);
    EXPECT_EQ(list.back().value, 7u);
  }
  EXPECT_EQ(alive, 0);
}

// A drawing over several large pages, of an odd size, is read whole, up to its last byte:
// a comment longer than a large page comes back from a save, and so does every record after it.
TEST(DxfMemory, ADrawingOverSeveralLargePagesIsReadWhole) {
  std::string comment;
  for (size_t i = 0; comment.size() < 2 * M + 12345; ++i)
    comment += static_cast<char>('a' + i % 26);
  const std::string text =
      "999\n" + comment +
      "\n0\nSECTION\n2\nENTITIES\n0\nPOINT\n5\n100\n8\n0\n10\n1.5\n20\n2.0\n30\n0.0\n"
      "0\nPOINT\n5\n101\n8\n0\n10\n7.25\n20\n2.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n";
  const std::wstring in = dxftest::sandboxFile("large_pages_in.dxf", text);
  const std::wstring once = dxftest::sandboxPath("large_pages_once.dxf");
  const std::wstring twice = dxftest::sandboxPath("large_pages_twice.dxf");
  for (const auto& [from, to] : {std::pair{in, once}, std::pair{once, twice}}) {
    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(from.c_str()), Acad::eOk);
    ASSERT_EQ(db.saveAs(to.c_str()), Acad::eOk);
  }
  const std::string saved = dxftest::sandboxBytes(once);
  EXPECT_NE(saved.find("\n" + comment + "\n"), std::string::npos);
  EXPECT_EQ(countOf(saved, "\nPOINT\n"), 2u);
  EXPECT_NE(saved.find("\n7.25\n"), std::string::npos);
  EXPECT_EQ(dxftest::sandboxBytes(twice), saved);
}
