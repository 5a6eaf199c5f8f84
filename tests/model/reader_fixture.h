/*
 * FakeReaderDrawing answers the reader from public sets and maps that a test fills before reading,
 * and logs each call's arguments in public vectors for checking afterwards. ReaderTest owns one
 * fake; read() writes the text to a fixed path, builds a Description against the fake, and keeps
 * only the transcript text printed during that build. isEmpty checks every part that a failed read
 * leaves cleared.
 */
#pragma once
// Reading description texts from the sandbox with a drawing whose answers the test chooses.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "model/Description.h"
#include "model/SysVarValue.h"
#include "model/TextUtil.h"
#include "model/reader/ReaderDrawing.h"

// A drawing that answers from the test's tables and remembers what it was asked.
class FakeReaderDrawing : public ReaderDrawing {
 public:
  void prepareStore() override { ++prepared; }
  // A table matches unless its name is in mismatching.
  bool storedTableMatches(const ODTableDefinition& table) override {
    compared.push_back(table.name);
    return !mismatching.contains(table.name);
  }
  // Names in uncreatable fail; with a null stored pointer only success is reported, otherwise
  // stored gets a shared copy of the test's columns, or null when none were given.
  bool ensureStoredTable(const ODTableDefinition& table, StoredColumns* stored) override {
    ensured.push_back(table.name);
    if (uncreatable.contains(table.name)) return false;
    if (stored == nullptr) return true;
    const auto it = columns.find(table.name);
    *stored =
        it == columns.end() ? nullptr : std::make_shared<const std::vector<ODColumn>>(it->second);
    return true;
  }
  // For each kind the list is replaced by the supplied names of that kind, kept only if the list
  // already held them or was empty; other kinds come back empty. Asked {water} with supplies
  // {water, gas} gives {water}; asked {} gives both.
  bool importResources(const std::wstring& path, std::uint32_t kinds, ItemLists& lists) override {
    imports.push_back(path);
    importedKinds.push_back(kinds);
    asked.push_back(lists);
    // The call is logged before a failure, so tests still see the failed path in imports.
    if (unreadable.contains(path)) return false;
    const auto supplied = supplies.find(path);
    for (int kind = 0; kind < kItemKindCount; ++kind) {
      std::vector<std::wstring> taken;
      if (supplied != supplies.end() && (kinds & kItemKindBits[kind]) != 0)
        for (const std::wstring& name : supplied->second[kind])
          if (lists[kind].empty() || listContains(lists[kind], name)) taken.push_back(name);
      lists[kind] = taken;
    }
    return true;
  }
  // The kind is ignored: a name present for one kind counts for every kind.
  bool hasItem(ItemKind, const std::wstring& name) override { return present.contains(name); }
  void writeVariable(const SysVarValue& variable) override {
    written.push_back(variable.name() + L"=" + variable.toText());
  }

  std::set<std::wstring> mismatching, uncreatable, unreadable, present;
  std::map<std::wstring, std::vector<ODColumn>> columns;
  std::map<std::wstring, ItemLists> supplies;  // lower-cased path to the names it holds
  std::vector<std::wstring> compared, ensured, imports, written;
  std::vector<std::uint32_t> importedKinds;
  int prepared = 0;
  // Holds each list as it was passed in, before importResources filled it.
  std::vector<ItemLists> asked;
};

class ReaderTest : public DrawingTest {
 protected:
  static constexpr const wchar_t* kPath = L"C:\\work\\desc.txt";

  // Reads the text as the description file; the messages printed are in `messages`.
  Description read(const std::string& text) {
    sandbox.writeFile(kPath, text);
    // Only text added during this construction is kept, so earlier reads never leak into messages.
    const std::size_t before = session.transcript().size();
    Description description(kPath, drawing);
    messages = session.transcript().substr(before);
    return description;
  }
  // The path is part of the check, so a complete description with no objects, which keeps its
  // path, does not count as empty.
  static bool isEmpty(const Description& d) {
    return d.objects.empty() && d.classRoot.children.empty() && d.classRoot.objects.empty() &&
           d.path.empty() && d.variables.empty() && d.tableKeys.empty() &&
           d.dependencyFiles.empty();
  }

  FakeReaderDrawing drawing;
  std::wstring messages;
};
