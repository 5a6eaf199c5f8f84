#pragma once
// What the Properties page and its grid read from and write to the entities' Object Data
// records. Both use one rule for which records of a table belong to an object, so that every
// value the page shows can also be written back.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dbid.h"
#include "model/ODDefinitions.h"
#include "model/ODValue.h"

class Description;
class ObjectDefinition;
struct ODRecord;
struct ODStoredTable;

// The values of one table of one object over the selected entities: the number of columns
// read, and the first value read per field name (lower case).
struct TableValues {
  long long count = 0;
  std::map<std::wstring, ODValue> values;
};

// Equal counts, and every field of a present in b with a matching value.
bool operator==(const TableValues& a, const TableValues& b);

// (key field name, key text) of a table for an object.
using TableKey = std::pair<std::wstring, std::wstring>;

// Whether the record belongs to the key: every record of a keyless table (empty name and
// text) does; otherwise the stored table must have the key column and the record's value
// there must match the key text read in that column's type.
bool recordHasKey(const ODStoredTable& stored, const ODRecord& record, const TableKey& key);

// The values of the entity's records of the table that belong to the key; empty when the
// table is not stored in the drawing.
TableValues collectTableValues(const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                               const std::wstring& tableName, const TableKey& key);

// The described objects a selection carries, in the order first met (an entity's objects in
// the order of its records), with the number of entities that carry each and, per object and
// table (lower-cased name), the entities' values merged in selection order.
struct SelectionObjects {
  std::vector<const ObjectDefinition*> objects;
  std::vector<long long> counts;
  std::map<const ObjectDefinition*, std::map<std::wstring, TableValues>> merged;
};
SelectionObjects collectSelectionObjects(const Description& description,
                                         const AcDbObjectId* odDictionaryId,
                                         const std::vector<AcDbObjectId>& entities);

// Merges one entity's values into those kept so far: the first non-empty values are taken
// whole; later ones turn every kept field they disagree on into the VARYING marker.
void mergeTableValues(TableValues& kept, const TableValues& incoming);

// Whether a text can be stored in a column of the type: any text in a character column, a
// number in a number column (no fraction in an integer column), three numbers "x,y,z" in a
// point column.
bool isWritableText(ODValueType type, const std::wstring& text);

// Writes the text into the field of the entity's first record of the table that belongs to
// the key and has the field: true when a record was written. Text that the column cannot
// hold is not written; nothing throws.
bool setFieldValue(const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                   const std::wstring& tableName, const std::wstring& fieldName,
                   const std::wstring& text, const TableKey& key);
