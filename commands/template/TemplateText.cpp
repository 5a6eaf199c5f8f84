#include "commands/template/TemplateText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include "model/SysVarValue.h"
#include "model/TemplateWriter.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"
#include "model/Tolerance.h"
#include "windows.h"

namespace {

const wchar_t* const kDependencyKeywords[] = {
    L"BlockReference", L"BlockReferenceFile", L"Dimension", L"Layer",
    L"Layout",         L"Linetype",           L"MLeader",   L"Mline",
    L"Pattern",        L"Textstyle",
};

const wchar_t* typeWord(ODValueType type) {
  switch (type) {
    case ODValueType::Integer: return L"Integer";
    case ODValueType::Real: return L"Real";
    case ODValueType::Character: return L"Character";
    case ODValueType::Point: return L"Point";
    default: return L"Unknown";
  }
}

void appendDependencies(std::wstring& text, const std::wstring& drawingPath) {
  bool first = true;
  for (const wchar_t* keyword : kDependencyKeywords) {
    if (!first) text += L"\n";
    first = false;
    text += L"#" + std::wstring(keyword) + L"\t" + drawingPath;
  }
  text += L"\n\n";
}

void appendVariables(std::wstring& text, const std::vector<SysVarValue>& variables) {
  bool any = false;
  for (const SysVarValue& variable : variables) {
    const std::wstring value = variable.toText();
    if (value.empty()) continue;
    text += L"Variable\t" + variable.name() + L"\t" + value + L"\n";
    any = true;
  }
  if (any) text += L"\n";
}

void appendTables(std::wstring& text, const std::vector<TemplateTable>& tables) {
  for (const TemplateTable& table : tables) {
    text += L"\n#od_name\t" + table.name + L"\n";
    for (const ODColumn& column : table.columns)
      text += L"#\tod_fld\t" + column.name() + L"\tdescription\t" + typeWord(column.type()) + L"\n";
  }
}

}  // namespace

bool isValidNamePattern(const std::wstring& pattern) {
  const bool type =
      pattern.find(L"%T") != std::wstring::npos || pattern.find(L"%t") != std::wstring::npos;
  return type && pattern.find(L"%i") != std::wstring::npos;
}

namespace {

// Numbers equal within the tolerance fall in the same or neighbouring cells of twice its width
// (clamped, so that every number has one).
std::int64_t cellOf(double value, double tolerance) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 1e17;
  return static_cast<std::int64_t>(
      std::clamp(std::floor(value / (2 * tolerance)), -kLimit, kLimit));
}

void appendCell(std::wstring& key, std::int64_t cell) {
  const auto bits = static_cast<std::uint64_t>(cell);
  for (int shift = 0; shift < 64; shift += 16)
    key += static_cast<wchar_t>(1 + ((bits >> shift) & 0xFFFF));
}

// What equal definitions have alike: their types, name, layer, linetype and colours (texts
// without case), and which of their numbers are given.
void appendExactPart(std::wstring& key, const ObjectDefinition& d) {
  for (const std::wstring& type : d.types) {
    key += type;
    key += L'\n';
  }
  key += d.name;
  key += L'\n';
  appendLowered(key, d.properties->layer.value);
  key += L'\n';
  appendLowered(key, d.properties->linetype.value);
  key += L'\n';
  for (const ColorSpec& color : d.properties->color.colors) {
    for (int part : color) {
      key += std::to_wstring(part);
      key += L',';
    }
    key += L';';
  }
}

// The numbers of a definition most likely to tell kinds apart; those given make part of its key.
std::array<const RealProperty*, 9> keyNumbers(const ObjectDefinition& d) {
  return {&d.properties->textual->textheight,     &d.properties->circle->circleradius,
          &d.properties->linetypescale,           &d.properties->insertion->angle,
          &d.properties->polyline->constantwidth, &d.properties->polyline->elevation,
          &d.properties->mline->mlinescale,       &d.properties->hatch->patternscale,
          &d.properties->hatch->patternangle};
}

// At most this many numbers make part of a key: each asks three cells of the definitions.
constexpr std::size_t kKeyNumbers = 3;

}  // namespace

void DefinitionCollector::add(ObjectDefinition definition) {
  if (definition.types.empty() || definition.types.front().empty()) return;
  if (definition.types.front() == L"BlockReference") {
    const std::wstring& block = definition.properties->insertion->blockname.value;
    if (block.empty() || block.front() == L'*') return;
  }
  const double tolerance = luprecTolerance();
  std::wstring key;
  // A key is a few dozen characters: held at once rather than grown step by step.
  key.reserve(64);
  appendExactPart(key, definition);
  std::array<std::int64_t, kKeyNumbers> cells{};
  std::size_t cellCount = 0;
  const auto numbers = keyNumbers(definition);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i]->state == PropertyState::Unset) continue;
    key += static_cast<wchar_t>(L'A' + i);
    if (cellCount < kKeyNumbers) cells[cellCount++] = cellOf(numbers[i]->value, tolerance);
  }
  // The keys of the definition's cells and of every cell next to them.
  const std::size_t base = key.size();
  std::array<int, kKeyNumbers> offsets;
  offsets.fill(-1);
  for (;;) {
    key.resize(base);
    for (std::size_t i = 0; i < cellCount; ++i) appendCell(key, cells[i] + offsets[i]);
    const auto equal = [&](std::uint32_t index) { return collected_[index].equals(definition); };
    if (byKey_.find(vtx::hashOfText(key), equal) != vtx::FlatPositions::kNone) return;
    std::size_t i = 0;
    while (i < cellCount && offsets[i] == 1) offsets[i++] = -1;
    if (i == cellCount) break;
    ++offsets[i];
  }
  key.resize(base);
  for (std::size_t i = 0; i < cellCount; ++i) appendCell(key, cells[i]);
  byKey_.add(vtx::hashOfText(key), static_cast<std::uint32_t>(collected_.size()));
  collected_.push_back(std::move(definition));
}

TemplateText buildTemplateText(
    TemplateInput input,
    const std::function<void(const std::wstring& object, const std::wstring& text)>& skipped) {
  TemplateText result;
  std::wstring& text = result.text;
  appendDependencies(text, input.drawingPath);
  appendVariables(text, input.variables);

  // Keyword to the definitions whose first type it is, keywords in code-unit order.
  std::map<std::wstring, std::vector<ObjectDefinition*>> classes;
  for (ObjectDefinition& definition : input.definitions)
    classes[definition.types.front()].push_back(&definition);
  for (auto& [keyword, definitions] : classes) {
    std::wstring objects;
    int number = 0;
    for (ObjectDefinition* definition : definitions) {
      definition->name = expandNamePattern(input.namePattern, *definition, number + 1);
      if (const auto bad = textDescriptionCannotHold(*definition)) {
        skipped(definition->name, *bad);
        continue;
      }
      ++number;
      objects += formatObjectDefinition(*definition);
      objects += L"\tod_name\tOD_NAME\n\t\tod_key\tOD_KEY\n\n";
    }
    // A class whose objects were all left out is left out too: its keyword may be what
    // a description line cannot hold.
    if (number == 0) continue;
    text += L"Class\t" + keyword + L"\t1\n\n" + objects + L"/Class\n\n";
    result.written += number;
  }
  appendTables(text, input.tables);
  return result;
}

bool writeTemplateFile(const std::wstring& path, const std::wstring& text) {
  FILE* file = _wfopen(path.c_str(), L"w,ccs=UTF-8");
  if (!file) return false;
  const bool written = fwprintf(file, L"%s", text.c_str()) >= 0 && std::ferror(file) == 0;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  _wremove(path.c_str());
  return false;
}
