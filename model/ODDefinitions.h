#pragma once
// The Object Data tables that a description gives its objects: tables of fields, each field
// with its type, flags, mode, default and allowed values.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/CompactList.h"
#include "model/ODValue.h"
#include "model/SharedText.h"

enum FieldMode : std::int32_t {
  FieldModeFree = 0,     // any value
  FieldModeKey = 1,      // the value names the object the record identifies
  FieldModeList = 2,     // one of the choices
  FieldModeRange = 3,    // between the first and the second choice, both included
  FieldModeDefault = 4,  // the default and nothing else
};

enum FieldFlags : std::uint32_t {
  FieldFlagConst = 1,
  FieldFlagNotEmpty = 2,
  FieldFlagRequired = 4,
};

// The same numbers as ODValueType; 4 (point) occurs only in tables stored in a drawing.
enum FieldType : std::uint32_t {
  FieldTypeInteger = 1,
  FieldTypeReal = 2,
  FieldTypeCharacter = 3,
  FieldTypePoint = 4,
};

inline ODValueType valueTypeOf(std::uint32_t fieldType) {
  return fieldType >= 1 && fieldType <= 4 ? static_cast<ODValueType>(fieldType) : ODValueType::None;
}

// The texts are shared: every object carries its own copy of its tables, and those copies
// mostly repeat the same few names, labels and defaults.
struct ODFieldDefinition {
  FieldText label;
  std::int32_t mode = FieldModeFree;
  FieldText name;
  std::uint32_t flags = 0;
  std::uint32_t type = 0;
  // May hold template variables, expanded where the default is used.
  FieldText defaultValue;
  // The list entries (List) or the bounds [minimum, maximum] (Range).
  CompactList<std::wstring> choices;
};

struct ODTableDefinition {
  FieldText name;
  // Shared by the tables of a description that give the very same fields.
  CompactList<ODFieldDefinition> fields;
};

// Same name and the same fields (mode, name, flags, type, default and choices, texts with
// their case); labels are not compared.
bool operator==(const ODFieldDefinition& a, const ODFieldDefinition& b);
bool operator==(const ODTableDefinition& a, const ODTableDefinition& b);

// The label of the first field with exactly this name; "" when there is none.
std::wstring fieldLabelByName(const ODTableDefinition& table, const std::wstring& fieldName);
// Index of the first field whose name equals the name ignoring case; -1 when none.
int findFieldDefinition(const ODTableDefinition& table, const std::wstring& name);
int findFieldDefinition(const std::vector<ODFieldDefinition>& fields, const std::wstring& name);

// For one table name: the drawing's stored columns, and the lower-cased names of the key
// fields that the description's objects use with it.
struct ODTableKeys {
  // As the drawing stored them when the description was read, shared with its store rather
  // than copied; null when they could not be read.
  std::shared_ptr<const std::vector<ODColumn>> columns;
  // Shared by the tables whose key fields are the same.
  CompactList<std::wstring> keyFields;
};

// The kinds of named item a dependency file may supply.
enum DependencyKind : std::uint32_t {
  DependencyBlock = 1,
  DependencyDimensionStyle = 2,
  DependencyLayer = 4,
  DependencyLayout = 8,
  DependencyLinetype = 16,
  DependencyMLeaderStyle = 32,
  DependencyMLineStyle = 64,
  DependencyPattern = 128,
  DependencyTextStyle = 256,
};
