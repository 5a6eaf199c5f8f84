#pragma once
// Checks of Object Data values and tables against the field definitions of a description.
// None of them throws or prints; texts are compared after lower-casing.
#include <cstddef>

#include "model/ODDefinitions.h"
#include "model/ODValue.h"

class ObjectDefinition;

// Whether the value conforms to the field; the field's default and choices are expanded
// for the object first. A None value conforms only to a free field.
bool fieldAcceptsValue(const ODFieldDefinition& field, const ObjectDefinition& object,
                       const ODValue& value);
// The field with its default and choices expanded for the object, once for many values.
ODFieldDefinition expandedForObject(const ODFieldDefinition& field, const ObjectDefinition& object);
// fieldAcceptsValue for a field expandedForObject gave: its texts are taken as they stand.
bool expandedFieldAcceptsValue(const ODFieldDefinition& expanded, const ODValue& value);
// Whether the default of a list or range field agrees with its choices (texts as written).
bool validateFieldDefault(const ODTableDefinition& table, std::size_t fieldIndex);
// At least one field, exactly one key field, and every other default valid.
bool validateTableDefinition(const ODTableDefinition& table);
// False only for two tables of the same name (ignoring case) whose fields differ in count,
// name (ignoring case) or type.
bool tableDefinitionsCompatible(const ODTableDefinition& a, const ODTableDefinition& b);
