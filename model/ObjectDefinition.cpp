#include "model/ObjectDefinition.h"

#include "model/TextUtil.h"

namespace {

// The marker of a definition whose type line could not be used.
constexpr const wchar_t* kInvalidType = L"\x0001";

}  // namespace

ObjectDefinition::ObjectDefinition(const std::wstring& displayName, const std::wstring& typeText)
    : name(displayName) {
  std::vector<std::wstring> items;
  splitEscaped(items, typeText, L",");
  for (std::wstring& item : items) {
    trimField(item);
    if (item.empty()) {
      *this = ObjectDefinition();
      return;
    }
    types.push_back(std::move(item));
  }
}

bool ObjectDefinition::isValid() const {
  return !name.empty() && !types.empty() && types.front() != kInvalidType;
}

bool ObjectDefinition::isDrawable() const {
  return isValid() && !equalsNoCase(types.front(), PlaceholderType);
}

bool ObjectDefinition::equals(const ObjectDefinition& other) const {
  return types == other.types && name == other.name && tables == other.tables &&
         properties == other.properties;
}
