#pragma once
// A document whose entities carry the Object Data records of a description made in the test,
// with the description installed as the module's current one.
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "model/Description.h"
#include "tests/support/ODFields.h"

namespace testing_frame {

// A table whose key field "name" holds the object's name.
ODTableDefinition keyedTable(const std::wstring& name, std::vector<ODFieldDefinition> more = {});

class ClassifiedTest : public FrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // An object of the type Line with the tables; their definitions are stored in the drawing.
  void addObject(const std::wstring& name, int priority, std::vector<ODTableDefinition> tables);
  AcDbObjectId addLine();
  // Attaches the object's default records.
  void classify(AcDbObjectId entity, const std::wstring& objectName);
  // Appends a record of the stored table with the columns given by name; the others keep
  // their defaults.
  void appendRecord(AcDbObjectId entity, const std::wstring& table,
                    const std::vector<std::pair<std::wstring, ODValue>>& values);
  // Sets a column of every record of the table on the entity.
  void setValue(AcDbObjectId entity, const std::wstring& table, const std::wstring& column,
                const ODValue& value);
  // The column of the entity's first record of the table.
  ODValue valueOf(AcDbObjectId entity, const std::wstring& table, const std::wstring& column);

  AcDbObjectId* od() const;

  Description description_;
};

}  // namespace testing_frame
