#pragma once
// A drawing without a document for the engine's tests, with helpers that build and read
// XRecords and extension dictionaries directly, bypassing the store under test.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "dbhost.h"
#include "dbmain.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ResbufChain.h"
#include "model/ODDefinitions.h"

namespace testing_engine {

// One XRecord item: the group code and a value of the kind the code stores.
struct Item {
  short code;
  std::variant<int, double, std::wstring, AcGePoint3d> value;
};

ResbufChain makeChain(const std::vector<Item>& items);
// "code:value" per item, e.g. "90:5", "40:2.5", "1:text", "10:1,2,3", "70:3".
std::vector<std::wstring> describeChain(const resbuf* chain);
std::vector<std::wstring> describeXrecord(AcDbObjectId id);

ODTableDefinition makeTable(const std::wstring& name,
                            const std::vector<std::pair<std::wstring, FieldType>>& fields);

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  AcDbObjectId addLine();
  AcDbObjectId extensionDictionaryOf(AcDbObjectId entity);
  // The entry of the entity's extension dictionary, or null.
  AcDbObjectId entryOf(AcDbObjectId entity, const std::wstring& key);
  // Puts an XRecord holding the chain under the key of a dictionary (replacing any entry).
  AcDbObjectId putXrecord(AcDbObjectId dictionary, const std::wstring& key,
                          const std::vector<Item>& items);
  // Puts an empty dictionary under the key.
  AcDbObjectId putDictionary(AcDbObjectId dictionary, const std::wstring& key);
  // The entity's extension dictionary, created when missing.
  AcDbObjectId ensureExtensionDictionary(AcDbObjectId entity);

  AcDbDatabase* db_ = nullptr;
  AcDbObjectId* od_ = nullptr;
};

}  // namespace testing_engine
