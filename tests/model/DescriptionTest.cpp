/*
 * Tests Description's lookups of objects by name, of class nodes in its class tree, of object
 * counts per subtree, and of an object's key field. The fixture builds two object definitions, one
 * with a keyed "Buildings" table, and a class tree whose names differ only in case at two places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "ModelSamples.h"
#include "model/Description.h"

namespace {

using Texts = std::vector<std::wstring>;

// Builds a node from its name, its object names and its child nodes, all as given.
ClassNode classNode(const std::wstring& name, Texts objects, std::vector<ClassNode> children = {}) {
  ClassNode node;
  node.name = name;
  node.objects.assign(objects.begin(), objects.end());
  node.children = std::move(children);
  return node;
}

class DescriptionTest : public DrawingTest {
 protected:
  void SetUp() override {
    ObjectEntry building;
    building.definition = ObjectDefinition(L"Building", L"Polyline");
    building.definition.tables.push_back(keyedTable(L"Buildings"));
    description.objects[L"building"] = building;
    description.objects[L"road"].definition = ObjectDefinition(L"Road", L"Line");
    // The root holds road; Town holds 2 objects with Parks (3) and Empty (0) below it; a second
    // "parks" holds 1. So Town's subtree counts 5 and the whole tree counts 7.
    description.classRoot =
        classNode(L"", {L"road"},
                  {classNode(L"Town", {L"building", L"tower"},
                             {classNode(L"Parks", {L"a", L"b", L"c"}), classNode(L"Empty", {})}),
                   classNode(L"parks", {L"other"})});
    description.path = L"C:\\x.txt";
  }
  Description description;
};

TEST_F(DescriptionTest, FindObjectIgnoresCase) {
  for (const wchar_t* name : {L"building", L"BUILDING", L"BuIlDiNg"}) {
    const ObjectDefinition* found = description.findObject(name);
    ASSERT_NE(nullptr, found) << name;
    EXPECT_EQ(L"Building", found->name);
  }
  EXPECT_EQ(nullptr, description.findObject(L"buildings"));
}

TEST_F(DescriptionTest, FindClassNodeNeedsLowerCaseAndTakesTheFirstInPreOrder) {
  // A mixed-case query finds nothing, while the lower-case "town" matches the node named "Town".
  EXPECT_EQ(nullptr, description.findClassNode(L"Town", description.classRoot));
  const ClassNode* town = description.findClassNode(L"town", description.classRoot);
  ASSERT_NE(nullptr, town);
  EXPECT_EQ(L"Town", town->name);
  // Pre-order visits Town's child "Parks" before the root's second child "parks".
  const ClassNode* parks = description.findClassNode(L"parks", description.classRoot);
  ASSERT_NE(nullptr, parks);
  EXPECT_EQ(L"Parks", parks->name) << "the nested class comes first in pre-order";
  // The search covers only the subtree it is given.
  EXPECT_EQ(nullptr, description.findClassNode(L"town", town->children[0]));
}

TEST_F(DescriptionTest, CountsObjectsOfSubtrees) {
  const ClassNode& town = description.classRoot.children[0];
  EXPECT_EQ(5, description.countObjects(town));
  EXPECT_EQ(0, description.countObjects(town.children[1]));
  EXPECT_EQ(7, description.countObjects(description.classRoot));
  // The class name passed to countClassObjects matches whatever its case.
  EXPECT_EQ(5, description.countClassObjects(L"TOWN"));
  EXPECT_EQ(0, description.countClassObjects(L"nowhere"));
}

TEST_F(DescriptionTest, ObjectKeyField) {
  using Pair = std::pair<std::wstring, std::wstring>;
  // Object and table names both match without case; a missing object, a missing table or an object
  // with no tables gives an empty pair.
  EXPECT_EQ((Pair{L"ID", L"Building"}), description.objectKeyField(L"BUILDING", L"buildings"));
  EXPECT_EQ(Pair{}, description.objectKeyField(L"building", L"roads"));
  EXPECT_EQ(Pair{}, description.objectKeyField(L"nothing", L"buildings"));
  EXPECT_EQ(Pair{}, description.objectKeyField(L"road", L"buildings"));
}

TEST_F(DescriptionTest, ResetByAssignment) {
  // Assigning a default Description clears the objects, the class tree and the path.
  description = Description();
  EXPECT_TRUE(description.objects.empty());
  EXPECT_TRUE(description.classRoot.children.empty());
  EXPECT_TRUE(description.path.empty());
}

}  // namespace
