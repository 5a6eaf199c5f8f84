#pragma once
// What VEMTRAX_ROUND does to the records of one entity: the real fields of each table of the
// objects the entity carries are rounded to the number of decimals their definitions show.
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dbid.h"

class Description;
class EntityIdentity;
class ObjectDefinition;
struct ODFieldDefinition;
struct ODTableDefinition;
class ODValue;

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

// Rounds the entity's records that identify the objects it carries (among the description's
// objects, in the order describedObjects lists them) and rewrites them.
void roundEntityRecords(EntityIdentity& identity, std::span<const ObjectDefinition* const> objects,
                        AcDbObjectId entity);
