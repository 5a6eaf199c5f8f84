#pragma once
// The text of a description template: commented dependency lines naming the drawing, the
// drawing's unit variables, one class per entity type with an object per distinct kind of
// entity, and commented outlines of the drawing's Object Data tables.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/FlatIndex.h"
#include "model/ODValue.h"
#include "model/ObjectDefinition.h"

class SysVarValue;

// A name pattern is accepted when it holds "%T" or "%t", and "%i" (case-sensitive).
bool isValidNamePattern(const std::wstring& pattern);

// The definitions read from entities, in the order read.
class DefinitionCollector {
 public:
  // Adds the definition unless it has no type, names an anonymous or unknown block
  // ("BlockReference" with an empty block name or one that begins with "*"), or equals one
  // collected already.
  void add(ObjectDefinition definition);
  std::deque<ObjectDefinition> take() {
    byKey_.clear();
    return std::move(collected_);
  }

 private:
  // A deque: collecting many kinds never moves those collected, which would touch them all
  // again and again, each of them hundreds of bytes.
  std::deque<ObjectDefinition> collected_;
  // The collected definitions by the hash of a key that equal definitions share with at least
  // one of a few neighbouring keys, so that each is compared with those alone. Only the hash
  // is kept: a look-up then touches one slot, not a node and a string of each key.
  vtx::FlatPositions byKey_;
};

struct TemplateTable {
  std::wstring name;
  std::vector<ODColumn> columns;
};

struct TemplateInput {
  std::wstring drawingPath;
  std::vector<SysVarValue> variables;  // INSUNITS, LUPREC
  std::wstring namePattern;
  std::deque<ObjectDefinition> definitions;  // in collection order
  std::vector<TemplateTable> tables;         // user tables, in the drawing's order
};

struct TemplateText {
  std::wstring text;
  int written = 0;  // object definitions in the text
};

// The template. A definition holding a name or text that a description line cannot hold is
// left out, and `skipped` hears its display name and the offending text; a class left
// without objects is not written.
TemplateText buildTemplateText(
    TemplateInput input,
    const std::function<void(const std::wstring& object, const std::wstring& text)>& skipped);

// Writes the text as UTF-8; false when the file cannot be created or a write fails (an
// incomplete file is removed then).
bool writeTemplateFile(const std::wstring& path, const std::wstring& text);
