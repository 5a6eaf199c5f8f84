#include "common/FlatIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// A slot of the tests: a key, the hash it was entered under and a value. The hash places the
// slot directly (its low bits are the home), so that each case decides where runs form.
struct Slot {
  bool taken = false;
  std::uint64_t key = 0;
  std::uint64_t hash = 0;
  int value = 0;
};
struct Traits {
  static bool isFree(const Slot& slot) { return !slot.taken; }
  static std::uint64_t hashOf(const Slot& slot) { return slot.hash; }
  static std::size_t home(std::uint64_t hash, int) { return static_cast<std::size_t>(hash); }
  static constexpr std::size_t kMaxQuarters = 3;
};
using Index = vtx::FlatIndex<Slot, Traits>;

struct HashCase {
  std::string name;
  std::function<std::uint64_t(std::uint64_t)> hash;
};

// Good and deliberately bad hashes: every key in one run, runs wrapping round the array's end,
// two long runs meeting.
const std::vector<HashCase> kHashes = {
    {"spread", [](std::uint64_t key) { return key * 0x9E3779B97F4A7C15ull >> 20; }},
    {"allEqual", [](std::uint64_t) { return std::uint64_t{7}; }},
    {"atTheEnd", [](std::uint64_t) { return UINT64_MAX; }},
    {"twoRuns", [](std::uint64_t key) { return key % 2 ? UINT64_MAX : std::uint64_t{0}; }},
    {"consecutive", [](std::uint64_t key) { return key; }},
};

class FlatIndexTest : public testing::TestWithParam<HashCase> {
 protected:
  std::uint64_t hashOf(std::uint64_t key) const { return GetParam().hash(key); }
  static auto keyIs(std::uint64_t key) {
    return [key](const Slot& slot) { return slot.key == key; };
  }

  // Adds the key with the value unless it is there; whether it was added.
  bool put(std::uint64_t key, int value) {
    const std::uint64_t hash = hashOf(key);
    auto [slot, added] = index.findOrAdd(hash, keyIs(key));
    if (added) *slot = {true, key, hash, value};
    return added;
  }
  const Slot* get(std::uint64_t key) const { return index.find(hashOf(key), keyIs(key)); }
  bool drop(std::uint64_t key) { return index.erase(hashOf(key), keyIs(key)); }

  // The table holds exactly what the model holds.
  void expectHolds(const std::map<std::uint64_t, int>& model, std::uint64_t keysBelow) {
    ASSERT_EQ(index.size(), model.size());
    for (std::uint64_t key = 0; key < keysBelow; ++key) {
      const auto it = model.find(key);
      const Slot* slot = get(key);
      if (it == model.end()) {
        EXPECT_EQ(slot, nullptr) << "key " << key;
      } else {
        ASSERT_NE(slot, nullptr) << "key " << key;
        EXPECT_EQ(slot->value, it->second) << "key " << key;
      }
    }
    std::map<std::uint64_t, int> listed;
    index.forEach(
        [&](const Slot& slot) { EXPECT_TRUE(listed.emplace(slot.key, slot.value).second); });
    EXPECT_EQ(listed, model);
  }

  Index index;
};

TEST_P(FlatIndexTest, FindsWhatWasAddedAndNothingElse) {
  std::map<std::uint64_t, int> model;
  for (std::uint64_t key = 0; key < 300; key += 3) {
    EXPECT_TRUE(put(key, static_cast<int>(key) * 10));
    model[key] = static_cast<int>(key) * 10;
  }
  // A key added again keeps its first value.
  EXPECT_FALSE(put(9, -1));
  expectHolds(model, 320);
}

TEST_P(FlatIndexTest, ErasingLeavesNoMarksBehind) {
  std::map<std::uint64_t, int> model;
  for (std::uint64_t key = 0; key < 40; ++key) {
    put(key, static_cast<int>(key));
    model[key] = static_cast<int>(key);
  }
  // From the middle of runs, their starts and their ends, then a key not there.
  for (std::uint64_t key : {std::uint64_t{0}, std::uint64_t{39}, std::uint64_t{17},
                            std::uint64_t{18}, std::uint64_t{1}, std::uint64_t{38}}) {
    EXPECT_TRUE(drop(key)) << key;
    model.erase(key);
    expectHolds(model, 45);
  }
  EXPECT_FALSE(drop(17));
  EXPECT_FALSE(drop(1000));
  // Adding and taking out over and over neither grows the table nor slows it with marks: every
  // slot taken out is free again.
  const std::size_t capacity = index.capacity();
  for (int round = 0; round < 1000; ++round) {
    const std::uint64_t key = 100 + static_cast<std::uint64_t>(round);
    ASSERT_TRUE(put(key, round));
    ASSERT_TRUE(drop(key));
  }
  EXPECT_EQ(index.capacity(), capacity);
  expectHolds(model, 1200);
}

TEST_P(FlatIndexTest, StaysTrueToAModelThroughRandomChanges) {
  std::mt19937_64 random(42);
  std::map<std::uint64_t, int> model;
  for (int step = 0; step < 4000; ++step) {
    const std::uint64_t key = random() % 200;
    if (random() % 3 == 0) {
      EXPECT_EQ(drop(key), model.erase(key) == 1);
    } else {
      EXPECT_EQ(put(key, step), model.emplace(key, step).second);
    }
  }
  expectHolds(model, 210);
}

TEST_P(FlatIndexTest, GrowsByDoublingAndKeepsEverything) {
  std::map<std::uint64_t, int> model;
  std::set<std::size_t> capacities;
  for (std::uint64_t key = 0; key < 500; ++key) {
    put(key, static_cast<int>(key));
    model[key] = static_cast<int>(key);
    const std::size_t capacity = index.capacity();
    EXPECT_TRUE(std::has_single_bit(capacity));
    EXPECT_LE(4 * index.size(), 3 * capacity) << "at most three quarters full";
    capacities.insert(capacity);
  }
  EXPECT_EQ(capacities, (std::set<std::size_t>{16, 32, 64, 128, 256, 512, 1024}));
  expectHolds(model, 520);
}

TEST_P(FlatIndexTest, ReservedRoomIsFilledWithoutGrowing) {
  index.reserve(1000);
  const std::size_t capacity = index.capacity();
  EXPECT_GE(capacity / 4 * 3, 1000u);
  for (std::uint64_t key = 0; key < 1000; ++key) put(key, 1);
  EXPECT_EQ(index.capacity(), capacity);
  index.clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(get(5), nullptr);
  EXPECT_TRUE(put(5, 2));
  EXPECT_EQ(get(5)->value, 2);
}

TEST_P(FlatIndexTest, SlotsOfOneHashAreAllInItsRun) {
  // add() lists slots beside equal ones: three values under one key, all seen in the run.
  for (int value : {1, 2, 3}) index.add({true, 77, hashOf(77), value});
  for (std::uint64_t key = 0; key < 50; ++key) put(key, -1);
  std::multiset<int> seen;
  index.forEachInRun(hashOf(77), [&](const Slot& slot) {
    if (slot.key == 77) seen.insert(slot.value);
  });
  EXPECT_EQ(seen, (std::multiset<int>{1, 2, 3}));
  // Taking one out leaves the others.
  EXPECT_TRUE(
      index.erase(hashOf(77), [](const Slot& slot) { return slot.key == 77 && slot.value == 2; }));
  seen.clear();
  index.forEachInRun(hashOf(77), [&](const Slot& slot) {
    if (slot.key == 77) seen.insert(slot.value);
  });
  EXPECT_EQ(seen, (std::multiset<int>{1, 3}));
}

INSTANTIATE_TEST_SUITE_P(Hashes, FlatIndexTest, testing::ValuesIn(kHashes),
                         [](const testing::TestParamInfo<HashCase>& info) {
                           return info.param.name;
                         });

// Positions of an array of names, as the users of FlatPositions keep them.
struct Names {
  std::vector<std::string> names;
  vtx::FlatPositions index;
  std::function<std::uint64_t(const std::string&)> hash;

  void add(const std::string& name) {
    index.add(hash(name), static_cast<std::uint32_t>(names.size()));
    names.push_back(name);
  }
  std::uint32_t find(const std::string& name) const {
    return index.find(hash(name), [&](std::uint32_t at) { return names[at] == name; });
  }
  std::vector<std::uint32_t> all(const std::string& name) const {
    std::vector<std::uint32_t> found;
    index.forEach(hash(name), [&](std::uint32_t at) {
      if (names[at] == name) found.push_back(at);
    });
    std::sort(found.begin(), found.end());
    return found;
  }
  // Takes out one name; the last takes its place, as the caches do.
  void remove(std::uint32_t at) {
    ASSERT_TRUE(index.erase(hash(names[at]), at));
    const auto last = static_cast<std::uint32_t>(names.size() - 1);
    if (at != last) {
      index.renumber(hash(names[last]), last, at);
      names[at] = names[last];
    }
    names.pop_back();
  }
};

struct NameHashCase {
  std::string name;
  std::function<std::uint64_t(const std::string&)> hash;
};

class FlatPositionsTest : public testing::TestWithParam<NameHashCase> {};

TEST_P(FlatPositionsTest, FindsEveryPositionOfANameThroughRemovals) {
  Names names{{}, {}, GetParam().hash};
  for (int i = 0; i < 60; ++i) names.add("n" + std::to_string(i % 20));  // each name three times
  EXPECT_EQ(names.all("n4"), (std::vector<std::uint32_t>{4, 24, 44}));
  EXPECT_EQ(names.find("n21"), vtx::FlatPositions::kNone);
  EXPECT_EQ(names.names[names.find("n7")], "n7");
  // Removing moves the last name (n19 at 59) into the hole: it is found at its new place.
  names.remove(4);
  EXPECT_EQ(names.all("n4"), (std::vector<std::uint32_t>{24, 44}));
  EXPECT_EQ(names.all("n19"), (std::vector<std::uint32_t>{4, 19, 39}));
  while (!names.names.empty()) names.remove(0);
  EXPECT_EQ(names.index.size(), 0u);
  EXPECT_EQ(names.find("n7"), vtx::FlatPositions::kNone);
  // A position not listed under the hash is not taken out.
  names.add("a");
  EXPECT_FALSE(names.index.erase(GetParam().hash("a"), 5));
  EXPECT_EQ(names.find("a"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Hashes, FlatPositionsTest,
    testing::Values(NameHashCase{"strings",
                                 [](const std::string& s) { return std::hash<std::string>()(s); }},
                    NameHashCase{"allEqual", [](const std::string&) { return std::uint64_t{99}; }},
                    // Hashes that differ but keep the same 32 bits: the test tells them apart.
                    NameHashCase{"sameTag",
                                 [](const std::string& s) {
                                   const std::uint64_t h = std::hash<std::string>()(s) & 0xFF;
                                   return 0x1234u ^ (h | h << 32);
                                 }}),
    [](const testing::TestParamInfo<NameHashCase>& info) { return info.param.name; });

// Keys made one after another take slots side by side, sixteen to a block, and every home lies
// in the table, also in tables smaller than a block.
TEST(BlockedHome, RunsOfKeysTakeNeighbouringSlotsOfTheTable) {
  for (int bits : {0, 2, 4, 5, 12, 20}) {
    const std::size_t size = std::size_t{1} << bits;
    for (std::uint64_t key = 0x3F0; key < 0x3F0 + 64; ++key) {
      const std::size_t home = vtx::blockedHome(key, bits) & (size - 1);
      EXPECT_LT(vtx::blockedHome(key, bits), std::max<std::size_t>(size, 16)) << bits << " " << key;
      if (bits >= 4 && key % 16 != 0) {
        EXPECT_EQ(home, (vtx::blockedHome(key - 1, bits) & (size - 1)) + 1) << bits << " " << key;
      }
    }
  }
}

// Texts listed under one hash are each found by their text; a replaced text is listed under its
// new hash only, at the same position.
TEST(TextPositions, TextsAreFoundUnderTheirHashAndFollowAReplacement) {
  vtx::TextPositions texts;
  const auto under = [&](std::uint64_t hash) {
    std::set<std::wstring> found;
    texts.forEach(hash, [&](std::uint32_t at) { found.insert(std::wstring(texts.text(at))); });
    return found;
  };
  EXPECT_EQ(texts.add(7, L"Roads"), 0u);
  EXPECT_EQ(texts.add(7, L"Rivers"), 1u);
  EXPECT_EQ(texts.add(9, L""), 2u);
  EXPECT_EQ(under(7), (std::set<std::wstring>{L"Roads", L"Rivers"}));
  EXPECT_EQ(texts.find(7, [&](std::uint32_t at) { return texts.text(at) == L"Rivers"; }), 1u);
  texts.replace(0, 9, L"Streets");
  EXPECT_EQ(texts.text(0), L"Streets");
  EXPECT_EQ(under(7), (std::set<std::wstring>{L"Rivers"}));
  EXPECT_EQ(under(9), (std::set<std::wstring>{L"Streets", L""}));
  EXPECT_EQ(texts.find(8, [](std::uint32_t) { return true; }), vtx::FlatPositions::kNone);
}

}  // namespace
