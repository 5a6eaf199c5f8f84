#pragma once
// The reader of a description file: it reads the file line by line, prints every problem
// with its line number and builds the description. An error ends the reading and leaves the
// description empty; warnings let it go on.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/Description.h"
#include "model/reader/DescriptionLexer.h"
#include "model/reader/KnownTables.h"
#include "model/reader/ReaderDrawing.h"
#include "model/reader/SharedLists.h"

class DescriptionReader {
 public:
  DescriptionReader(Description& description, ReaderDrawing& drawing);
  DescriptionReader(const DescriptionReader&) = delete;
  DescriptionReader& operator=(const DescriptionReader&) = delete;

  // Reads the file at the description's path into the description.
  void read();

 private:
  using Fields = LineFields;

  // Each handler returns false when the reading must end.
  bool handleLine(Fields& fields);
  bool handleDefine(const Fields& fields);
  bool handleAutoConst(const Fields& fields);
  bool handleClass(const Fields& fields);
  bool handleEndClass(const Fields& fields);
  bool handleObjName(const Fields& fields);
  bool handleObjType(const Fields& fields);
  bool handleObjProp(const Fields& fields);
  bool handleOdName(const Fields& fields);
  bool handleOdFld(const Fields& fields);
  bool handleOdKey(const Fields& fields);
  bool handleVariable(const Fields& fields);
  // The dependency-file keywords; false for a keyword that is none of them.
  bool isDependencyKeyword(const std::wstring& keyword) const;
  bool handleDependency(const Fields& fields);

  bool expandMacros(std::wstring& text) const;
  bool hasPendingObject() const { return !pendingName_.empty(); }
  // Lists the pending object in the innermost open class, once.
  void classifyPendingObject();
  // Stores the pending object; atEnd gives the end-of-file variant of the checks.
  bool commitPendingObject(bool atEnd);
  bool closePendingTable();
  // True when the test holds for a definition met under the table's name: a known one or
  // one new to the reading that the pending object gave before.
  template <typename Test>
  bool anyTableNamed(const std::wstring& name, Test&& test) const;
  // The text, held once however many tables of the reading give it.
  FieldText sharedText(const std::wstring& text);
  // Registers a dependency file with a kind bit.
  void registerFile(const std::wstring& path, std::uint32_t bit);

  // The end of the file: closing, importing, checking names, setting up the drawing.
  bool finish();
  bool importDependencies(ItemLists& lists);
  void warnMissingItems(const ItemLists& lists);
  // The tables of the objects, in the order of the objects.
  bool setUpTables(const std::vector<const ODTableDefinition*>& tables);

  // Prints a message with the line number (and a text); the error forms return false.
  bool fail(const wchar_t* message);
  bool fail(const wchar_t* message, const std::wstring& text);
  void warn(const wchar_t* message);
  void warn(const wchar_t* message, const std::wstring& text);

  Description& description_;
  ReaderDrawing& drawing_;

  int lineNumber_ = 0;
  bool notUtf8Reported_ = false;
  ObjectEntry pendingObject_;
  FieldText pendingName_;  // shared with the object's key and its classes' lists
  FieldText lastClassedName_;
  ODTableDefinition pendingTable_;
  // The fields of the pending table until it is closed, in room used again by every table.
  std::vector<ODFieldDefinition> pendingFields_;
  // The table definitions of the objects stored so far, known where the description keeps
  // them; the pending object's own new ones (positions in its tables) join them when it is
  // stored, since its tables may still move until then.
  KnownTables knownTables_;
  std::vector<std::size_t> pendingNewTables_;
  // Known definitions that an object's definition dropped when it started again.
  std::deque<ODTableDefinition> droppedTables_;
  // The lists a description repeats (the objects' types and tables, the tables' fields, each
  // table's key names), each held once however many give it.
  SharedTextLists typeLists_;
  SharedFieldLists fieldLists_;
  SharedTableLists tableLists_;
  SharedTextLists keyFieldLists_;
  // A table's key field names while its list is made.
  std::vector<std::wstring> keyFieldNames_;
  // The open classes, innermost last; the root is never popped.
  std::vector<ClassNode*> classStack_;
  // The class flag in force outside each open class, restored when the class is closed.
  std::vector<int> outerFlags_;
  int classDepth_ = 0;
  int classFlag_ = 1;
  bool autoConst_ = false;
  std::map<std::wstring, std::wstring> defines_;
  // The texts of the fields read so far (names, labels, defaults), found by the text read.
  std::unordered_set<FieldText, std::hash<FieldText>, std::equal_to<>> texts_;
  std::map<std::wstring, std::uint32_t> dependencyKinds_;
  bool errorFlag_ = false;
};
