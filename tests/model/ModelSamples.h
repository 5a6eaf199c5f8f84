#pragma once
// Small pieces of description shared by the model's tests.
#include <string>

#include "model/ODDefinitions.h"

// A table with the key field "ID" ("$(obj_name)") and a labelled real field "height".
inline ODTableDefinition keyedTable(const std::wstring& name) {
  ODTableDefinition table;
  table.name = name;
  ODFieldDefinition key;
  key.name = L"ID";
  key.mode = FieldModeKey;
  key.type = FieldTypeCharacter;
  key.defaultValue = L"$(obj_name)";
  ODFieldDefinition height;
  height.name = L"height";
  height.label = L"Height in metres";
  height.type = FieldTypeReal;
  table.fields = {key, height};
  return table;
}
