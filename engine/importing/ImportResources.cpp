/*
 * Imports from a dependency file by choosing one importer from the file's extension. Drawings go
 * to importFromDrawing, .lin files to the working drawing's linetype loader and .mln files to the
 * multiline-style loader. For .pat files, the wanted definitions are appended to the user's
 * pattern files. Each importer fills a fresh ItemLists, which replaces the caller's lists only on
 * success. For .lin, .mln and .pat files, the matching kind bit must be set.
 */
#include "engine/importing/ImportResources.h"

#include <memory>

#include "acedads.h"
#include "dbmain.h"
#include "engine/importing/ImportDefinitions.h"
#include "engine/importing/ImportDrawing.h"
#include "model/TextUtil.h"
#include "model/reader/DependencyFiles.h"
#include "windows.h"

namespace {

std::vector<std::wstring> lowerAll(std::vector<std::wstring> names) {
  for (std::wstring& name : names) name = toLowerCopy(name);
  return names;
}

bool importLinetypes(const std::wstring& path, const std::vector<std::wstring>& wanted,
                     std::vector<std::wstring>& found) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return false;
  std::vector<std::wstring> defined = lowerAll(listDefinitionNamesInFile(path));
  if (wanted.empty()) {
    // The "?*" name loads every linetype in the file. found then lists every definition name in
    // the file, lower-cased.
    if (db->loadLineTypeFile(L"?*", path.c_str()) != Acad::eOk) return false;
    found = defined;
    return true;
  }
  for (const std::wstring& name : wanted) {
    Acad::ErrorStatus es = db->loadLineTypeFile(name.c_str(), path.c_str());
    // A linetype the drawing has already is still supplied by this file.
    bool present = es == Acad::eDuplicateRecordName && listContains(defined, toLowerCopy(name));
    if (es == Acad::eOk || present) found.push_back(name);
  }
  return true;
}

void importMlineStyles(const std::wstring& path, const std::vector<std::wstring>& wanted,
                       std::vector<std::wstring>& found) {
  for (const std::wstring& name : wanted) {
    Acad::ErrorStatus es = acdbLoadMlineStyleFile(name.c_str(), path.c_str());
    // A duplicate counts as supplied without checking that the file defines the name.
    if (es == Acad::eOk || es == Acad::eDuplicateRecordName) found.push_back(name);
  }
}

// Opens the file and closes it again at once; only the open result is kept.
bool canRead(const std::wstring& path) { return static_cast<bool>(DefinitionFile(path, L"r")); }

// The first folder of the support path that is a user's support folder holding both pattern
// files; empty when there is none.
std::wstring patternSupportFolder() {
  std::vector<ACHAR> buffer(8192, L'\0');
  // The ACAD environment value is the support path, with folders separated by ";".
  if (acedGetEnv(L"ACAD", buffer.data(), buffer.size()) != RTNORM) return {};
  std::vector<std::wstring> folders;
  splitEscaped(folders, buffer.data(), L";");
  for (const std::wstring& folder : folders) {
    std::wstring lower = toLowerCopy(folder);
    // Only folders whose path contains "support" and not "program files" qualify, and both pattern
    // files must open.
    if (lower.find(L"support") == std::wstring::npos) continue;
    if (lower.find(L"program files") != std::wstring::npos) continue;
    if (canRead(folder + L"\\acad.pat") && canRead(folder + L"\\acadiso.pat")) return folder;
  }
  return {};
}

// Appends the definitions the pattern file lacks; the names it has afterwards are marked.
void appendPatterns(const std::wstring& patFile, const std::vector<std::wstring>& names,
                    const std::vector<std::wstring>& definitions, std::vector<bool>& present) {
  // "a+" allows reading the whole file and appending to its end.
  DefinitionFile file(patFile, L"a+");
  if (!file) return;
  std::vector<std::wstring> existing = lowerAll(listDefinitionNames(file.get()));
  // The stream has been read to its end: it must be positioned before it is written.
  fseek(file.get(), 0, SEEK_END);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty definition means the source lacks the name, so it stays unmarked by this file.
    if (definitions[i].empty()) continue;
    if (!listContains(existing, toLowerCopy(names[i]))) {
      // A failed write leaves the name unmarked here, though the other pattern file can still mark
      // it.
      if (fwprintf(file.get(), L"\n%s\n", definitions[i].c_str()) < 0) continue;
      existing.push_back(toLowerCopy(names[i]));
    }
    // A name is marked whether it was just written or was already in the file.
    present[i] = true;
  }
}

bool importPatterns(const std::wstring& path, const std::vector<std::wstring>& wanted,
                    std::vector<std::wstring>& found) {
  // An empty wanted list imports nothing and still succeeds.
  if (wanted.empty()) return true;
  std::wstring folder = patternSupportFolder();
  if (folder.empty()) return false;
  std::vector<std::wstring> definitions;
  {
    DefinitionFile source(path, L"r");
    if (!source) return false;
    // One source stream serves every name, since readDefinitionBlock rewinds before each search.
    for (const std::wstring& name : wanted)
      definitions.push_back(readDefinitionBlock(source.get(), name));
  }
  // Only names that a pattern file really holds afterwards count as supplied.
  std::vector<bool> present(wanted.size(), false);
  appendPatterns(folder + L"\\acad.pat", wanted, definitions, present);
  appendPatterns(folder + L"\\acadiso.pat", wanted, definitions, present);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (present[i]) found.push_back(wanted[i]);
  }
  return true;
}

int index(ItemKind kind) { return static_cast<int>(kind); }

}  // namespace

bool importResources(const std::wstring& path, std::uint32_t kinds, ItemLists& lists) {
  // No kind bits, or a file that cannot be opened, fails before any importer runs.
  if (kinds == 0 || !canRead(path)) return false;
  ItemLists found;
  auto wants = [kinds](ItemKind kind) { return (kinds & kItemKindBits[index(kind)]) != 0; };
  if (hasExtension(path, L".dwg") || hasExtension(path, L".dwt")) {
    if (!importFromDrawing(path, kinds, lists, found)) return false;
  } else if (hasExtension(path, L".lin") && wants(ItemKind::Linetype)) {
    int at = index(ItemKind::Linetype);
    if (!importLinetypes(path, lists[at], found[at])) return false;
  } else if (hasExtension(path, L".mln") && wants(ItemKind::MLineStyle)) {
    int at = index(ItemKind::MLineStyle);
    importMlineStyles(path, lists[at], found[at]);
  } else if (hasExtension(path, L".pat") && wants(ItemKind::Pattern)) {
    int at = index(ItemKind::Pattern);
    if (!importPatterns(path, lists[at], found[at])) return false;
  } else {
    return false;
  }
  // On success, found replaces lists, so each list then holds only what this file supplied.
  lists = std::move(found);
  return true;
}
