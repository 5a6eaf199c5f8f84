#pragma once
// What VEMTRAX_ROUND does to the records of one entity: the real fields of each table of the
// objects the entity carries are rounded to the number of decimals their definitions show.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/FlatIndex.h"
#include "dbid.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODRecord.h"

class Description;
class ObjectDefinition;
struct ODFieldDefinition;
struct ODTableDefinition;
class ODValue;
struct ODStoredTable;

// Rounding stops here: a double carries no more than 15 significant decimals, and a longer
// count would only copy the noise of its binary form.
inline constexpr int kMaxRoundDecimals = 15;

// The decimals a number written as text shows: the digits right after its first '.', less
// the power of ten of an exponent ("1.5e-3" shows 4); 0 for no fraction; at most
// kMaxRoundDecimals.
int decimalsOfNumberText(const std::wstring& text);
// The decimals of a field: the largest among its default and its choices.
int fieldDecimals(const ODFieldDefinition& field);
// (name, decimals) of the table's fields of type real, in definition order.
std::vector<std::pair<std::wstring, int>> realFieldDecimals(const ODTableDefinition& table);

// The value rounded in place, keeping its type: a number to the decimals, a text holding a
// number becomes the rounded number written with the decimals (any other text is kept), a
// point is rounded per coordinate. A value of no type throws AcMap::EErrCode 6.
void roundValue(ODValue& value, int decimals);

// One VEMTRAX_ROUND run over many entities. What rounding needs of each table of each object
// (its real fields' decimals, its stored definition, its key) is worked out once per run; the
// description and the stored tables must not change while it lives.
class RecordRounding {
 public:
  RecordRounding(const Description& description, const AcDbObjectId* odDictionaryId);
  ~RecordRounding();
  RecordRounding(const RecordRounding&) = delete;
  RecordRounding& operator=(const RecordRounding&) = delete;

  // Rounds the entity's records that identify the objects it carries (among the description's
  // objects, in the order describedObjects lists them) and rewrites them.
  void round(AcDbObjectId entity);

 private:
  struct TablePlan;
  // The stored table of that name (any case); null when it cannot be read.
  const ODStoredTable* storedOf(const std::wstring& tableName);
  // The plans of the object's tables, in its order; a reference valid until the next plansOf.
  const std::vector<TablePlan>& plansOf(const ObjectDefinition& object);
  // Rounds and rewrites the entity's records of the plan's table that name its object, among
  // those the identity has read (and keeps in step with what is written).
  void roundTableRecords(const TablePlan& plan);

  EntityIdentity identity_;
  std::vector<const ObjectDefinition*> objects_;
  // By lower-cased name.
  std::unordered_map<std::wstring, std::shared_ptr<const ODStoredTable>> stored_;
  // By the object's address: objects may hold one table list, each plan names its own object.
  vtx::ByAddress<std::vector<TablePlan>> plans_;
  ODRecord record_;  // read over from record to record, its storage kept
};
