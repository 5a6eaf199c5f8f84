/*
 * Equality and name lookups over field and table definitions.
 */
#include "model/ODDefinitions.h"

#include "model/TextUtil.h"

bool operator==(const ODFieldDefinition& a, const ODFieldDefinition& b) {
  return a.mode == b.mode && a.name == b.name && a.flags == b.flags && a.type == b.type &&
         a.defaultValue == b.defaultValue && a.choices == b.choices;
}

bool operator==(const ODTableDefinition& a, const ODTableDefinition& b) {
  // Fields are compared element by element through the field operator==, so labels are ignored
  // here too.
  return a.name == b.name && a.fields == b.fields;
}

std::wstring fieldLabelByName(const ODTableDefinition& table, const std::wstring& fieldName) {
  for (const ODFieldDefinition& field : table.fields)
    if (field.name == fieldName) return field.label;
  return L"";
}

int findFieldDefinition(const ODTableDefinition& table, const std::wstring& name) {
  return findFieldDefinition(table.fields.vector(), name);
}

int findFieldDefinition(const std::vector<ODFieldDefinition>& fields, const std::wstring& name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (equalsLowered(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}
