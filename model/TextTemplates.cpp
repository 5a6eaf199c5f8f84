/*
 * Expands three kinds of placeholders: the built-in variables, whose values come from a callback
 * by index; the %-codes of a name pattern; and the description's own "$(...)" macros, taken from a
 * map. Variable and macro expansion both go through replaceAll, which refuses any result longer
 * than kMaxExpandedLength. Each loop also has its own bound on passes or replacements.
 */
#include "model/TextTemplates.h"

#include <iterator>

#include "model/NumberText.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"

namespace {

// Replaces every occurrence of `from` with `to`; false (text unchanged) when the result
// would be longer than kMaxExpandedLength.
bool replaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  // The result is built aside, so a refused replacement leaves text untouched. The search resumes
  // after the inserted value, so a value that holds `from` is not replaced again here; for
  // example, "a$(x)b$(x)" with "Q" gives "aQbQ".
  std::wstring result;
  size_t pos = 0;
  for (size_t hit = text.find(from); hit != std::wstring::npos; hit = text.find(from, pos)) {
    result.append(text, pos, hit - pos).append(to);
    pos = hit + from.size();
    if (result.size() > kMaxExpandedLength) return false;
  }
  result.append(text, pos, std::wstring::npos);
  if (result.size() > kMaxExpandedLength) return false;
  text = std::move(result);
  return true;
}

}  // namespace

std::wstring expandVariablesWith(const std::wstring& text,
                                 const std::function<std::wstring(std::size_t)>& valueOf) {
  std::wstring result = text;
  for (int pass = 0; pass < kMaxVariablePasses; ++pass) {
    bool changed = false;
    for (size_t i = 0; i < std::size(TemplateVariables); ++i) {
      // valueOf is called only for variables the text holds; a value holding a later variable is
      // expanded in the same pass, and one holding an earlier variable in the next pass.
      if (result.find(TemplateVariables[i]) == std::wstring::npos) continue;
      // A refused replacement returns what was expanded so far.
      if (!replaceAll(result, TemplateVariables[i], valueOf(i))) return result;
      changed = true;
    }
    if (!changed) break;
  }
  return result;
}

std::wstring expandNamePattern(const std::wstring& pattern, const ObjectDefinition& definition,
                               int number) {
  const std::wstring& layer = definition.properties->layer.value;
  const std::wstring type = definition.types.empty() ? L"" : definition.types.front();
  std::wstring result;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A "%" at the end, or before an unknown code, is copied as is, so "%x" stays "%x"; with type
    // "Circle" and number 3, "%t_%i" gives "circle_3".
    if (pattern[i] == L'%' && i + 1 < pattern.size()) {
      const wchar_t code = pattern[i + 1];
      const std::wstring* value = nullptr;
      std::wstring computed;
      switch (code) {
        case L'i':
          computed = formatInt(number);
          value = &computed;
          break;
        case L'L': value = &layer; break;
        case L'l':
          computed = toLowerCopy(layer);
          value = &computed;
          break;
        case L'T': value = &type; break;
        case L't':
          computed = toLowerCopy(type);
          value = &computed;
          break;
        default: break;
      }
      if (value != nullptr) {
        result += *value;
        ++i;
        continue;
      }
    }
    result += pattern[i];
  }
  return result;
}

const ODFieldDefinition* findKeyField(const ODTableDefinition& table) {
  for (const ODFieldDefinition& field : table.fields)
    if (field.mode == FieldModeKey) return &field;
  return nullptr;
}

std::pair<std::wstring, std::wstring> keyFieldOf(const ODTableDefinition& table) {
  const ODFieldDefinition* key = findKeyField(table);
  if (key == nullptr) return {};
  return {key->name, key->defaultValue};
}

bool expandDefines(std::wstring& text, const std::map<std::wstring, std::wstring>& defines) {
  // With nothing defined there is nothing to look for, and most descriptions define nothing.
  if (defines.empty()) return true;
  int replacements = 0;
  size_t pos = 0;
  while (true) {
    const size_t open = text.find(L"$(", pos);
    if (open == std::wstring::npos) return true;
    // A "$(" with no ")" after it ends the scan with success.
    const size_t close = text.find(L')', open + 2);
    if (close == std::wstring::npos) return true;
    const std::wstring token = text.substr(open, close - open + 1);
    // The whole token is lower-cased for the lookup, so keys match only in their lower-case
    // "$(name)" form; an unknown token is skipped past its ")".
    const auto macro = defines.find(toLowerCopy(token));
    if (macro == defines.end()) {
      pos = close + 1;
      continue;
    }
    // Values are expanded in turn, so a value may bring in further tokens; a cycle or a
    // doubling chain is stopped here.
    if (++replacements > kMaxDefineReplacements) return false;
    if (!replaceAll(text, token, macro->second)) return false;
    // Scanning resumes at the replaced token, so tokens the value brought in are expanded too;
    // "$(a)" defined as "$(a)x" keeps growing until a bound stops it.
    pos = open;
  }
}
