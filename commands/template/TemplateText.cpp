#include "commands/template/TemplateText.h"

#include <cstdio>
#include <map>

#include "model/SysVarValue.h"
#include "model/TemplateWriter.h"
#include "model/TextTemplates.h"
#include "wstdio.h"

namespace {

const wchar_t* const kDependencyKeywords[] = {
    L"BlockReference", L"BlockReferenceFile", L"Dimension", L"Layer",   L"Layout",
    L"Linetype",       L"MLeader",            L"Mline",     L"Pattern", L"Textstyle",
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
  const bool type = pattern.find(L"%T") != std::wstring::npos || pattern.find(L"%t") != std::wstring::npos;
  return type && pattern.find(L"%i") != std::wstring::npos;
}

void collectDefinition(std::vector<ObjectDefinition>& collected, ObjectDefinition definition) {
  if (definition.types.empty() || definition.types.front().empty()) return;
  if (definition.types.front() == L"BlockReference") {
    const std::wstring& block = definition.insertion.blockname.value;
    if (block.empty() || block.front() == L'*') return;
  }
  for (const ObjectDefinition& known : collected)
    if (known.equals(definition)) return;
  collected.push_back(std::move(definition));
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
