#include "commands/round/RoundValues.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "acmap.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODStoredTable.h"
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
    default: value.assignReal(roundToDecimals(value.asReal(), decimals)); break;
  }
}

namespace {

// Whether rounding changed the value: a value keeps its type, and only a number that is no
// number (NaN) differs from itself, which reads as a change.
bool changedBy(const ODValue& before, const ODValue& after) { return !before.equals(after); }

}  // namespace

// What rounding needs of one table of one object, worked out once per run: its real fields
// with their decimals, its stored table (null when unreadable or nothing is rounded), its key
// field and key text.
struct RecordRounding::TablePlan {
  std::vector<std::pair<std::wstring, int>> fields;
  const ODStoredTable* stored = nullptr;
  std::wstring keyField;
  std::wstring lowerKeyText;
};

RecordRounding::RecordRounding(const Description& description, const AcDbObjectId* odDictionaryId)
    : identity_(description, odDictionaryId), objects_(describedObjects(description)) {}

RecordRounding::~RecordRounding() = default;

const ODStoredTable* RecordRounding::storedOf(const std::wstring& tableName) {
  const auto [at, made] = stored_.try_emplace(toLowerCopy(tableName));
  if (made) at->second = sharedStoredTable(identity_.odDictionaryId(), tableName);
  return at->second.get();
}

const std::vector<RecordRounding::TablePlan>& RecordRounding::plansOf(
    const ObjectDefinition& object) {
  const auto [at, made] = plans_.findOrAdd(&object);
  std::vector<TablePlan>& plans = plans_[at];
  if (!made) return plans;
  for (const ODTableDefinition& table : object.tables) {
    TablePlan& plan = plans.emplace_back();
    plan.fields = realFieldDecimals(table);
    if (plan.fields.empty()) continue;
    plan.stored = storedOf(table.name);
    if (!plan.stored) continue;
    const auto [keyField, keyText] = keyFieldText(table, object);
    plan.keyField = keyField;
    plan.lowerKeyText = toLowerCopy(keyText);
  }
  return plans;
}

namespace {

// Whether the record names the plan's object: its key field holds the key text (any case).
bool namesObjectOf(const std::wstring& keyField, const std::wstring& lowerKeyText,
                   const ODRecord& record) {
  const int keyColumn = findColumn(record.columns, keyField);
  return keyColumn >= 0 &&
         toLowerCopy(formatValue(record.columns[keyColumn].value())) == lowerKeyText;
}

// Rounds the fields of the record; true when a value changed.
bool roundFields(const std::vector<std::pair<std::wstring, int>>& fields, ODRecord& record) {
  bool changed = false;
  for (const auto& [name, decimals] : fields) {
    const int column = findColumn(record.columns, name);
    if (column < 0) continue;
    ODValue& value = record.columns[column].value();
    const ODValue before = value;
    roundValue(value, decimals);
    changed = changedBy(before, value) || changed;
  }
  return changed;
}

}  // namespace

void RecordRounding::roundTableRecords(const TablePlan& plan) {
  if (!plan.stored) return;
  const std::span<const ODRecord> records = identity_.records();
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (!equalsNoCase(records[r].tableName, plan.stored->name) ||
        !namesObjectOf(plan.keyField, plan.lowerKeyText, records[r]))
      continue;
    record_ = records[r];
    // A record rounded already is left as it is: writing it again would change nothing but
    // mark the drawing modified.
    if (roundFields(plan.fields, record_)) identity_.updateRecord(r, record_);
  }
}

void RecordRounding::round(AcDbObjectId entity) {
  identity_.setEntity(entity);
  forEachCarriedObject(identity_, objects_, [&](std::size_t position) {
    for (const TablePlan& plan : plansOf(*objects_[position])) roundTableRecords(plan);
    // The identity's records hold what was written: the walk goes on without reading them
    // again.
    return false;
  });
}
