#include "model/ObjectDefinition.h"

#include <utility>

#include "model/TextUtil.h"

namespace {

// The marker of a definition whose type line could not be used.
constexpr const wchar_t* kInvalidType = L"\x0001";

}  // namespace

ObjectDefinition::ObjectDefinition(std::wstring displayName, const std::wstring& typeText)
    : name(std::move(displayName)) {
  // Most objects give one type: the whole text is then its one item, with nothing to split.
  if (typeText.find(L',') == std::wstring::npos) {
    if (!typeText.empty() && !addType(typeText)) *this = ObjectDefinition();
    return;
  }
  std::vector<std::wstring> items;
  splitEscaped(items, typeText, L",");
  for (std::wstring& item : items) {
    if (!addType(std::move(item))) {
      *this = ObjectDefinition();
      return;
    }
  }
}

bool ObjectDefinition::addType(std::wstring item) {
  trimField(item);
  if (item.empty()) return false;
  types.emplace_back(std::move(item));
  return true;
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
