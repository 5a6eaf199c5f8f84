// The reader's table definitions are found by name the way toLowerCopy compares names.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "model/TextUtil.h"
#include "model/reader/KnownTables.h"

namespace {

// A one-field definition; the field name tags which definition a lookup returned.
ODTableDefinition table(const std::wstring& name, const std::wstring& field = L"key") {
  ODTableDefinition t;
  t.name = name;
  t.fields.emplace_back();
  t.fields.back().name = field;
  return t;
}

// The fields of the definitions met under the name, in the order they were added.
std::vector<std::wstring> fieldsNamed(const KnownTables& known, const std::wstring& name) {
  std::vector<std::wstring> fields;
  // Returning false keeps the search going, so every definition of the name is visited.
  known.anyNamed(name, [&](const ODTableDefinition& t) {
    fields.push_back(t.fields.front().name);
    return false;
  });
  return fields;
}

TEST(KnownTablesTest, FindsEveryDefinitionOfANameInAnyCaseInOrder) {
  // The definitions are known where they are kept, not copied.
  std::deque<ODTableDefinition> kept;
  KnownTables known;
  EXPECT_TRUE(fieldsNamed(known, L"Roads").empty());
  known.add(kept.emplace_back(table(L"Roads", L"a")));
  // A non-ASCII capital must also be found by its lowered form.
  known.add(kept.emplace_back(table(L"ÜBERGANG", L"b")));
  known.add(kept.emplace_back(table(L"ROADS", L"c")));
  // "Road" is a different name from "Roads", so neither lookup returns the other.
  known.add(kept.emplace_back(table(L"Road", L"d")));
  EXPECT_EQ(fieldsNamed(known, L"roads"), (std::vector<std::wstring>{L"a", L"c"}));
  EXPECT_EQ(fieldsNamed(known, L"übergang"), (std::vector<std::wstring>{L"b"}));
  EXPECT_EQ(fieldsNamed(known, L"ROAD"), (std::vector<std::wstring>{L"d"}));
  EXPECT_TRUE(fieldsNamed(known, L"Roadss").empty());
  // anyNamed gives true once a callback returns true, here for the second "roads" definition.
  EXPECT_TRUE(known.anyNamed(
      L"rOADS", [](const ODTableDefinition& t) { return t.fields.front().name == L"c"; }));
}

TEST(KnownTablesTest, ManyNamesStayFoundAsTheIndexGrows) {
  std::deque<ODTableDefinition> kept;
  KnownTables known;
  const int count = 5000;
  for (int i = 0; i < count; ++i)
    known.add(kept.emplace_back(table(L"T" + std::to_wstring(i), std::to_wstring(i))));
  // "t4999" lowers to the same name as "T4999"; both are found, in the order they were added.
  known.add(kept.emplace_back(table(L"t4999", L"again")));
  // size counts definitions, not distinct names: 5000 plus the duplicate.
  EXPECT_EQ(known.size(), static_cast<std::size_t>(count + 1));
  for (int i = 0; i < count; i += 7) {
    const std::wstring name = toLowerCopy(L"T" + std::to_wstring(i));
    const std::vector<std::wstring> fields = fieldsNamed(known, name);
    ASSERT_FALSE(fields.empty()) << i;
    EXPECT_EQ(fields.front(), std::to_wstring(i));
  }
  EXPECT_EQ(fieldsNamed(known, L"T4999"), (std::vector<std::wstring>{L"4999", L"again"}));
  EXPECT_TRUE(fieldsNamed(known, L"T5000").empty());
}

}  // namespace
