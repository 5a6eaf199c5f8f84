#include "commands/round/RoundValues.h"

#include <algorithm>
#include <memory>

#include "acmap.h"
#include "engine/ODRecordIterator.h"
#include "engine/ODStoredTable.h"
#include "engine/ObjectIdentity.h"
#include "model/Description.h"
#include "model/NumberText.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The whole text, blanks around it aside, is one decimal number (sign, digits, a point, an
// exponent).
bool isWholeNumberText(const std::wstring& text) {
  std::size_t i = text.find_first_not_of(L' ');
  if (i == std::wstring::npos) return false;
  if (text[i] == L'-' || text[i] == L'+') ++i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == L'.')
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    ++i;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
    const std::size_t exponent = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == exponent) return false;
  }
  return text.find_first_not_of(L' ', i) == std::wstring::npos;
}

}  // namespace

int decimalsOfNumberText(const std::wstring& text) {
  std::size_t fraction = 0;
  const std::size_t point = text.find(L'.');
  if (point != std::wstring::npos)
    while (point + 1 + fraction < text.size() && isDigit(text[point + 1 + fraction])) ++fraction;
  long long decimals = static_cast<long long>(fraction);
  // An exponent after a number's digits moves its point: "1.5e-3" is 0.0015.
  std::size_t i = text.find_first_not_of(L" \t");
  if (i != std::wstring::npos && (text[i] == L'-' || text[i] == L'+')) ++i;
  const std::size_t mantissa = i;
  while (i < text.size() && (isDigit(text[i]) || text[i] == L'.')) ++i;
  if (i > mantissa && i + 1 < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    const bool negative = text[i + 1] == L'-';
    std::size_t digit = (text[i + 1] == L'-' || text[i + 1] == L'+') ? i + 2 : i + 1;
    long long power = 0;
    for (; digit < text.size() && isDigit(text[digit]); ++digit)
      power = std::min(power * 10 + (text[digit] - L'0'), 1000LL);
    decimals += negative ? power : -power;
  }
  return static_cast<int>(std::clamp(decimals, 0LL, static_cast<long long>(kMaxRoundDecimals)));
}

int fieldDecimals(const ODFieldDefinition& field) {
  int decimals = decimalsOfNumberText(field.defaultValue);
  for (const std::wstring& choice : field.choices)
    decimals = std::max(decimals, decimalsOfNumberText(choice));
  return decimals;
}

std::vector<std::pair<std::wstring, int>> realFieldDecimals(const ODTableDefinition& table) {
  std::vector<std::pair<std::wstring, int>> fields;
  for (const ODFieldDefinition& field : table.fields)
    if (field.type == FieldTypeReal) fields.emplace_back(field.name, fieldDecimals(field));
  return fields;
}

void roundValue(ODValue& value, int decimals) {
  switch (value.type()) {
    case ODValueType::Point: {
      const AcGePoint3d p = value.asPoint();
      value.assignPoint(AcGePoint3d(roundToDecimals(p.x, decimals), roundToDecimals(p.y, decimals),
                                    roundToDecimals(p.z, decimals)));
      break;
    }
    case ODValueType::Character:
      // A text that is no number is left as it is rather than replaced by a zero; a number is
      // written with exactly the decimals, so that it reads back as the rounded number.
      if (!isWholeNumberText(value.asText())) break;
      value.assignText(formatFixed(roundToDecimals(value.asReal(), decimals), decimals));
      break;
    default:
      value.assignReal(roundToDecimals(value.asReal(), decimals));
      break;
  }
}

namespace {

// Rounds the listed fields of the entity's records of the table that name the object.
void roundTableRecords(const ODTableDefinition& table, const ObjectDefinition& object,
                       const AcDbObjectId* odDictionaryId, AcDbObjectId entity) {
  const auto fields = realFieldDecimals(table);
  if (fields.empty()) return;
  std::unique_ptr<ODStoredTable> stored;
  if (readStoredTable(odDictionaryId, stored, table.name) != AcMap::kOk) return;
  const auto [keyField, keyText] = keyFieldText(table, object);
  const std::wstring lowerKeyText = toLowerCopy(keyText);
  const auto cursor = createODRecordIteratorForTable(*stored);
  if (cursor->start(entity) != AcMap::kOk) return;
  ODRecord record;
  for (; !cursor->done(); cursor->next()) {
    if (cursor->getRecord(record) != AcMap::kOk) continue;
    const int keyColumn = findColumn(record.columns, keyField);
    if (keyColumn < 0) continue;
    if (toLowerCopy(formatValue(record.columns[keyColumn].value())) != lowerKeyText) continue;
    for (const auto& [name, decimals] : fields) {
      const int column = findColumn(record.columns, name);
      if (column >= 0) roundValue(record.columns[column].value(), decimals);
    }
    cursor->updateRecord(record);
  }
}

}  // namespace

void roundEntityRecords(EntityIdentity& identity, std::span<const ObjectDefinition* const> objects,
                        AcDbObjectId entity) {
  identity.setEntity(entity);
  forEachCarriedObject(identity, objects, [&](std::size_t position) {
    const ObjectDefinition& object = *objects[position];
    for (const ODTableDefinition& table : object.tables)
      roundTableRecords(table, object, identity.odDictionaryId(), entity);
    return true;
  });
}
