/*
 * Builds an ODFieldDefinition from its name, type, mode, default, flags and choices in one call,
 * so tests can state expected fields inline. Flags default to 0 and choices to an empty list.
 */
#pragma once
// Object Data field definitions for the tests of every part.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/ODDefinitions.h"

inline ODFieldDefinition fieldOf(const std::wstring& name, std::uint32_t type, std::int32_t mode,
                                 const std::wstring& defaultValue, std::uint32_t flags = 0,
                                 std::vector<std::wstring> choices = {}) {
  ODFieldDefinition field;
  field.name = name;
  field.type = type;
  field.mode = mode;
  field.defaultValue = defaultValue;
  field.flags = flags;
  field.choices = std::move(choices);
  return field;
}
