/*
 * Checks Object Data values against a field's mode. Free accepts anything; Key matches the default
 * as text; List matches any choice; Range lies within the first two choices; Default matches the
 * default. fieldAcceptsValue expands the object's variables in each text at the moment it
 * compares; expandedForObject expands a field once, after which expandedFieldAcceptsValue uses its
 * texts as they are. A parse that throws AcMap::EErrCode counts as not accepted. Table validation
 * requires exactly one key field and requires that List and Range defaults fit their choices;
 * compatibility compares same-named tables field by field.
 */
#include "model/FieldChecks.h"

#include "model/ObjectDefinition.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"

namespace {

// All three texts are lower-cased and compared in order; for example, "b" lies between "A" and
// "C".
bool textBetween(const std::wstring& lo, const std::wstring& text, const std::wstring& hi) {
  const std::wstring value = toLowerCopy(text);
  return toLowerCopy(lo) <= value && value <= toLowerCopy(hi);
}

// Bounds are parsed in the value's own type and are inclusive; a point must lie inside the box
// given by the two corners, coordinate by coordinate.
bool inRange(const ODValue& value, const std::wstring& lo, const std::wstring& hi) {
  switch (value.type()) {
    case ODValueType::Integer:
      return parseValue(ODValueType::Integer, lo).asInt() <= value.asInt() &&
             value.asInt() <= parseValue(ODValueType::Integer, hi).asInt();
    case ODValueType::Real:
      return parseValue(ODValueType::Real, lo).asReal() <= value.asReal() &&
             value.asReal() <= parseValue(ODValueType::Real, hi).asReal();
    case ODValueType::Character: return textBetween(lo, value.asText(), hi);
    case ODValueType::Point: {
      // A bound that is no point text throws; the value is then not in the range.
      const AcGePoint3d low = parseValue(ODValueType::Point, lo).asPoint();
      const AcGePoint3d high = parseValue(ODValueType::Point, hi).asPoint();
      const AcGePoint3d p = value.asPoint();
      return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y && low.z <= p.z &&
             p.z <= high.z;
    }
    // A value with no type is never in range.
    case ODValueType::None: break;
  }
  return false;
}

// The value equals the text: texts without case, other types parsed in the value's type.
bool matchesText(const ODValue& value, const std::wstring& text) {
  if (value.type() == ODValueType::Character) return equalsLowered(value.asText(), text);
  return parseValue(value.type(), text).equals(value);
}

// The test of a value against the field, each default or choice text passed through expand
// before it is compared.
template <typename Expand>
bool accepts(const ODFieldDefinition& field, const ODValue& value, Expand expand) {
  // Free comes before the type check, so it accepts even a value with no type.
  if (field.mode == FieldModeFree) return true;
  if (value.type() == ODValueType::None) return false;
  switch (field.mode) {
    case FieldModeKey: return equalsLowered(value.asText(), expand(field.defaultValue));
    case FieldModeList:
      for (const std::wstring& choice : field.choices)
        if (matchesText(value, expand(choice))) return true;
      return false;
    case FieldModeRange:
      // With fewer than two choices nothing is accepted; any choices after the second are ignored.
      return field.choices.size() >= 2 &&
             inRange(value, expand(field.choices[0]), expand(field.choices[1]));
    case FieldModeDefault: return matchesText(value, expand(field.defaultValue));
    default: return false;
  }
}

}  // namespace

bool fieldAcceptsValue(const ODFieldDefinition& field, const ObjectDefinition& object,
                       const ODValue& value) {
  // Parse errors from the bounds, the choices or the expansion make the result false.
  try {
    return accepts(field, value,
                   [&](const std::wstring& text) { return expandVariables(object, text); });
  } catch (AcMap::EErrCode) {
    return false;
  }
}

ODFieldDefinition expandedForObject(const ODFieldDefinition& field,
                                    const ObjectDefinition& object) {
  ODFieldDefinition expanded = field;
  expanded.defaultValue = expandVariables(object, field.defaultValue);
  // edit() is called only when there are choices, so an empty list stays empty without holding a
  // vector.
  if (!expanded.choices.empty())
    for (std::wstring& choice : expanded.choices.edit()) choice = expandVariables(object, choice);
  return expanded;
}

bool expandedFieldAcceptsValue(const ODFieldDefinition& expanded, const ODValue& value) {
  try {
    return accepts(expanded, value,
                   [](const std::wstring& text) -> const std::wstring& { return text; });
  } catch (AcMap::EErrCode) {
    return false;
  }
}

// An index past the end gives false. Only List and Range fields are checked, and only Character,
// Integer and Real types can pass; every other mode passes.
bool validateFieldDefault(const ODTableDefinition& table, std::size_t fieldIndex) {
  if (fieldIndex >= table.fields.size()) return false;
  const ODFieldDefinition& field = table.fields[fieldIndex];
  const ODValueType type = valueTypeOf(field.type);
  const bool numeric = type == ODValueType::Integer || type == ODValueType::Real;
  if (field.mode == FieldModeList) {
    if (type != ODValueType::Character && !numeric) return false;
    const ODValue value = parseValue(type, field.defaultValue);
    for (const std::wstring& choice : field.choices)
      if (matchesText(value, choice)) return true;
    return false;
  }
  if (field.mode == FieldModeRange) {
    if ((type != ODValueType::Character && !numeric) || field.choices.size() < 2) return false;
    return inRange(parseValue(type, field.defaultValue), field.choices[0], field.choices[1]);
  }
  return true;
}

// An empty table fails. Key fields skip the default check, and the table passes only with exactly
// one key field.
bool validateTableDefinition(const ODTableDefinition& table) {
  if (table.fields.empty()) return false;
  int keys = 0;
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (table.fields[i].mode == FieldModeKey) {
      ++keys;
    } else if (!validateFieldDefault(table, i)) {
      return false;
    }
  }
  return keys == 1;
}

bool tableDefinitionsCompatible(const ODTableDefinition& a, const ODTableDefinition& b) {
  // Tables with different names never conflict.
  if (!equalsNoCase(a.name, b.name)) return true;
  if (a.fields.size() != b.fields.size()) return false;
  for (std::size_t i = 0; i < a.fields.size(); ++i) {
    // Field names are compared ignoring case and types exactly, position by position.
    if (!equalsNoCase(a.fields[i].name, b.fields[i].name) || a.fields[i].type != b.fields[i].type)
      return false;
  }
  return true;
}
