#include "model/reader/DescriptionReader.h"

#include <algorithm>
#include <string_view>

#include "acedads.h"
#include "model/FieldChecks.h"
#include "model/NumberText.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"
#include "model/reader/DescriptionLexer.h"
#include "model/reader/ReaderMessages.h"

namespace msg = reader_messages;

namespace {

// Deeper nesting than any classification needs; it keeps the recursive walks of the class
// tree (lookups, copies, destruction) far from the stack's limit.
constexpr int kMaxClassDepth = 256;
constexpr std::size_t kMaxObjectNameLength = 132;
constexpr std::size_t kMaxTableNameLength = 25;
constexpr std::size_t kMaxFieldNameLength = 31;

// The one-character type texts that mark a definition without usable types.
constexpr wchar_t kNoTypeMarker = L'\x0001';
constexpr wchar_t kBadTypeMarker = L'\xFFFF';

bool isValidFieldName(const std::wstring& name) {
  return name.size() <= kMaxFieldNameLength && !hasForbiddenNameChar(name);
}

}  // namespace

Description::Description(const std::wstring& path) : Description(path, currentReaderDrawing()) {}

Description::Description(const std::wstring& path, ReaderDrawing& drawing) : path(path) {
  DescriptionReader(*this, drawing).read();
}

DescriptionReader::DescriptionReader(Description& description, ReaderDrawing& drawing)
    : description_(description), drawing_(drawing) {
  classStack_.push_back(&description_.classRoot);
}

void DescriptionReader::read() {
  DescriptionFile file(description_.path);
  if (!file.isOpen()) return;
  drawing_.prepareStore();
  bool complete = false;
  std::wstring line;
  Fields fields;
  for (;;) {
    const DescriptionFile::Read result = file.next(line);
    if (result == DescriptionFile::Read::End) {
      complete = finish();
      break;
    }
    if (result == DescriptionFile::Read::Failed) break;
    ++lineNumber_;
    // Bytes that are not UTF-8 come as replacement characters, which would go on into every
    // record: the user hears of the first such line, and the reading goes on.
    if (!notUtf8Reported_ && line.find(L'\uFFFD') != std::wstring::npos) {
      warn(msg::NotUtf8);
      notUtf8Reported_ = true;
    }
    splitDescriptionLine(line, fields);
    if (!fields.empty() && !handleLine(fields)) break;
  }
  if (!complete) description_ = Description();
}

bool DescriptionReader::expandMacros(std::wstring& text) const {
  return expandDefines(text, defines_);
}

bool DescriptionReader::handleLine(Fields& fields) {
  for (std::wstring& field : fields)
    // A macro that rebuilds itself or grows without end would never finish expanding.
    if (!expandMacros(field)) return fail(msg::InvalidDefinition);
  // Views compare lengths first: most keywords differ from a line's in length.
  using namespace std::string_view_literals;
  const std::wstring& keyword = fields.front();
  if (keyword == L"define"sv) return handleDefine(fields);
  if (keyword == L"autoconst"sv) return handleAutoConst(fields);
  if (keyword == L"class"sv) return handleClass(fields);
  if (keyword == L"/class"sv) return handleEndClass(fields);
  if (keyword == L"obj_name"sv) return handleObjName(fields);
  if (keyword == L"obj_type"sv) return handleObjType(fields);
  if (keyword == L"obj_prop"sv) return handleObjProp(fields);
  if (keyword == L"od_name"sv) return handleOdName(fields);
  if (keyword == L"od_fld"sv) return handleOdFld(fields);
  if (keyword == L"od_key"sv) return handleOdKey(fields);
  if (keyword == L"variable"sv) return handleVariable(fields);
  if (isDependencyKeyword(keyword)) return handleDependency(fields);
  return fail(msg::InvalidSyntax, keyword);
}

bool DescriptionReader::handleDefine(const Fields& fields) {
  if (fields.size() != 3) return fail(msg::InvalidDefinition);
  const std::wstring name = toLowerCopy(fields[1]);
  if (name == L"obj_name" || hasForbiddenNameChar(name)) return fail(msg::InvalidDefinition);
  const std::wstring token = L"$(" + name + L")";
  const std::wstring& value = fields[2];
  const auto existing = defines_.find(token);
  if (existing == defines_.end()) {
    if (toLowerCopy(value).find(token) != std::wstring::npos) {
      warn(msg::RecursiveDefinition);
    } else {
      defines_.emplace(token, value);
    }
    return true;
  }
  existing->second = value;
  warn(msg::MacroRedefinition, fields[1]);
  return true;
}

bool DescriptionReader::handleAutoConst(const Fields& fields) {
  if (fields.size() != 2) return fail(msg::InvalidSyntax, fields[0]);
  autoConst_ = parseLeadingInt(fields[1]) > 0;
  return true;
}

void DescriptionReader::classifyPendingObject() {
  if (pendingName_ == lastClassedName_) return;
  classStack_.back()->objects.push_back(pendingName_);
  lastClassedName_ = pendingName_;
}

bool DescriptionReader::handleClass(const Fields& fields) {
  if (fields.size() != 3 && fields.size() != 4) return fail(msg::InvalidClass);
  if (classDepth_ >= kMaxClassDepth) return fail(msg::InvalidClass);
  ++classDepth_;
  if (hasPendingObject() && pendingObject_.definition.isDrawable()) classifyPendingObject();
  ClassNode node;
  node.name = fields[1];
  trimField(node.name);
  if (description_.findClassNode(toLowerCopy(node.name), description_.classRoot) != nullptr)
    return fail(msg::Redefinition, node.name);
  outerFlags_.push_back(classFlag_);
  classFlag_ = std::clamp(parseLeadingInt(fields[2]), 0, 1);
  node.flag = classFlag_ == 1;
  if (fields.size() == 4) node.icon = fields[3];
  ClassNode* parent = classStack_.back();
  parent->children.push_back(std::move(node));
  classStack_.push_back(&parent->children.back());
  return true;
}

bool DescriptionReader::handleEndClass(const Fields& fields) {
  if (fields.size() != 1) return fail(msg::InvalidClass);
  --classDepth_;
  if (classDepth_ < 0) return fail(msg::InvalidClass);
  // The enclosing class's flag is in force again, so that a class of flag 0 keeps its
  // objects undrawable after a nested class has been closed.
  classFlag_ = outerFlags_.back();
  outerFlags_.pop_back();
  if (hasPendingObject() && pendingObject_.definition.isDrawable()) classifyPendingObject();
  classStack_.pop_back();
  return true;
}

bool DescriptionReader::commitPendingObject(bool atEnd) {
  if (!pendingObject_.definition.isDrawable()) return fail(msg::InvalidObject);
  // Where the name is or would go: the place is looked for once.
  const auto place = description_.objects.lower_bound(pendingName_);
  if (place != description_.objects.end() && place->first == pendingName_)
    return fail(msg::Redefinition,
                atEnd ? place->second.definition.name : pendingObject_.definition.name);
  if (!closePendingTable()) return false;
  classifyPendingObject();
  // The entry is reset before the next object, so it is moved rather than copied. Its tables
  // do not move any more once it is stored.
  ObjectDefinition& definition = pendingObject_.definition;
  typeLists_.share(definition.types);
  // Identical lists have equal first tables, so a list whose first table is new to the
  // reading matches none met before.
  if (!pendingNewTables_.empty() && pendingNewTables_.front() == 0)
    tableLists_.keepUnmatched(definition.tables);
  else
    tableLists_.share(definition.tables);
  const auto stored =
      description_.objects.emplace_hint(place, pendingName_, std::move(pendingObject_));
  const CompactList<ODTableDefinition>& tables = stored->second.definition.tables;
  for (const std::size_t at : pendingNewTables_) knownTables_.add(tables[at]);
  pendingNewTables_.clear();
  return true;
}

bool DescriptionReader::handleObjName(const Fields& fields) {
  if (hasPendingObject() && !commitPendingObject(false)) return false;
  pendingObject_.reset();
  pendingNewTables_.clear();
  pendingName_ = FieldText();
  pendingTable_ = ODTableDefinition();
  pendingFields_.clear();
  if ((fields.size() != 4 && fields.size() != 5) || fields[1].size() > kMaxObjectNameLength)
    return fail(msg::InvalidObjName);
  pendingName_ = toLowerCopy(fields[1]);
  pendingObject_.definition.name = fields[1];
  pendingObject_.drawable = classFlag_ == 1 && parseLeadingInt(fields[2]) != 0;
  pendingObject_.priority = parseLeadingInt(fields[3]);
  if (fields.size() == 5) pendingObject_.icon = fields[4];
  return true;
}

bool DescriptionReader::handleObjType(const Fields& fields) {
  if (!hasPendingObject()) return fail(msg::NoObjName);
  if (fields.size() != 2) return fail(msg::InvalidObjType);
  ObjectDefinition& definition = pendingObject_.definition;
  // The definition starts again without the tables given so far; those new to the reading
  // stay known all the same.
  for (const std::size_t at : pendingNewTables_)
    knownTables_.add(droppedTables_.emplace_back(std::move(definition.tables[at])));
  pendingNewTables_.clear();
  definition = ObjectDefinition(std::move(definition.name), fields[1]);
  if (!definition.isValid()) return fail(msg::InvalidObjType);
  return true;
}

bool DescriptionReader::handleObjProp(const Fields& fields) {
  if (!hasPendingObject()) return fail(msg::NoObjName);
  const std::vector<std::wstring>& types = pendingObject_.definition.types;
  if (types.empty() || isSingleChar(types.front(), kNoTypeMarker) ||
      isSingleChar(types.front(), kBadTypeMarker))
    return fail(msg::NoObjType);
  if (fields.size() >= 5) {
    warn(msg::InvalidObjProp);
  } else if (fields.size() >= 3) {
    const std::wstring choices = fields.size() == 4 ? fields[3] : std::wstring();
    if (!pendingObject_.definition.setProperty(fields[1], fields[2], choices))
      warn(msg::InvalidObjProp);
  }
  return true;
}

bool DescriptionReader::handleOdName(const Fields& fields) {
  if (!hasPendingObject()) return fail(msg::NoObjName);
  if (fields.size() != 2 || fields[1].size() > kMaxTableNameLength ||
      hasForbiddenNameChar(fields[1]))
    return fail(msg::InvalidOdName);
  if (!closePendingTable()) return false;
  // Held as read: most names are met once, and a set of every one costs more than it saves.
  pendingTable_.name = FieldText(fields[1]);
  pendingFields_.clear();
  return true;
}

bool DescriptionReader::handleOdFld(const Fields& fields) {
  if (pendingTable_.name.empty()) return fail(msg::NoOdName);
  if (fields.size() < 4 || fields.size() > 6 || !isValidFieldName(fields[1]))
    return fail(msg::InvalidOdFld);
  const int existing = findFieldDefinition(pendingFields_, fields[1]);
  if (existing >= 0) return fail(msg::FieldRedefinition, pendingFields_[existing].name);
  std::wstring label = fields[2];
  trimValue(label);
  ODFieldDefinition field;
  field.name = sharedText(fields[1]);
  field.label = sharedText(label);
  const ParsedFieldType parsed = parseFieldType(fields[3]);
  if (parsed.type == 0) return fail(msg::InvalidOdFld);
  field.flags = parsed.flags;
  field.type = parsed.type;
  std::wstring defaultValue;
  if (fields.size() == 4) {
    field.mode = FieldModeFree;
  } else {
    defaultValue = fields[4];
    field.mode = FieldModeDefault;
  }
  if (fields.size() == 6) {
    std::vector<std::wstring> choices;
    splitEscaped(choices, fields[5], L":,");
    int colonsInChoices = 0;
    for (const std::wstring& choice : choices) colonsInChoices += countChar(choice, L':');
    field.choices = std::move(choices);
    if (countChar(fields[5], L':') == colonsInChoices + 1) {
      if (field.choices.size() != 2) return fail(msg::InvalidOdFld);
      field.mode = FieldModeRange;
    } else {
      field.mode = FieldModeList;
    }
  }
  trimValue(defaultValue);
  if (!expandMacros(defaultValue)) return fail(msg::InvalidDefinition);
  field.defaultValue = sharedText(defaultValue);
  // A field without choices is left holding none.
  if (!field.choices.empty()) {
    for (std::wstring& choice : field.choices.edit()) {
      trimValue(choice);
      if (!expandMacros(choice)) return fail(msg::InvalidDefinition);
    }
  }
  if (autoConst_ && field.choices.size() == 1 && field.defaultValue == field.choices.front())
    field.flags |= FieldFlagConst;
  pendingFields_.push_back(std::move(field));
  return true;
}

bool DescriptionReader::handleOdKey(const Fields& fields) {
  if (pendingTable_.name.empty()) return fail(msg::NoOdName);
  if (fields.size() != 2 || !isValidFieldName(fields[1])) return fail(msg::InvalidOdKey);
  // Two fields of one name would give the drawing's table one column fewer than the
  // description's, and no record of the table could be written or matched afterwards.
  const int existing = findFieldDefinition(pendingFields_, fields[1]);
  if (existing >= 0) return fail(msg::FieldRedefinition, pendingFields_[existing].name);
  ODFieldDefinition field;
  field.mode = FieldModeKey;
  field.name = sharedText(fields[1]);
  field.type = FieldTypeCharacter;
  static const std::wstring kObjectNameVariable = L"$(obj_name)";
  field.defaultValue = sharedText(kObjectNameVariable);
  pendingFields_.push_back(std::move(field));
  return true;
}

bool DescriptionReader::handleVariable(const Fields& fields) {
  if (fields.size() != 3) return fail(msg::InvalidVariable);
  SysVarValue variable(fields[1]);
  if (!variable.read()) {
    warn(msg::UnknownVariable, fields[1]);
    return true;
  }
  const std::wstring& value = fields[2];
  switch (variable.kind()) {
    case SysVarKind::Long:
    case SysVarKind::Short: variable.setInt(parseLeadingInt(value)); break;
    case SysVarKind::Real: variable.setReal(parseLeadingReal(value)); break;
    case SysVarKind::Text: variable.setText(value); break;
    case SysVarKind::Point2d:
    case SysVarKind::Point3d: {
      std::vector<std::wstring> items;
      splitEscaped(items, value, L",");
      std::vector<double> numbers;
      for (std::wstring& item : items) {
        trimField(item);
        if (item.empty()) continue;
        if (!isNumberText(item)) return fail(msg::InvalidVariable);
        numbers.push_back(parseLeadingReal(item));
      }
      const std::size_t wanted = variable.kind() == SysVarKind::Point3d ? 3 : 2;
      if (numbers.size() != wanted) return fail(msg::InvalidVariable);
      if (wanted == 3) {
        variable.setPoint3d(numbers[0], numbers[1], numbers[2]);
      } else {
        variable.setPoint2d(numbers[0], numbers[1]);
      }
      break;
    }
    case SysVarKind::NotRead: break;
  }
  if (hasPendingObject()) {
    pendingObject_.variables.push_back(variable);
  } else {
    description_.variables.push_back(variable);
  }
  return true;
}

template <typename Test>
bool DescriptionReader::anyTableNamed(const std::wstring& name, Test&& test) const {
  if (knownTables_.anyNamed(name, test)) return true;
  const std::vector<ODTableDefinition>& tables = pendingObject_.definition.tables;
  return std::any_of(pendingNewTables_.begin(), pendingNewTables_.end(), [&](std::size_t at) {
    return equalsLowered(tables[at].name, name) && test(tables[at]);
  });
}

bool DescriptionReader::closePendingTable() {
  if (pendingTable_.name.empty()) return true;
  // The fields as a list: one met before when identical, without a list made for them first.
  pendingTable_.fields = fieldLists_.held(pendingFields_);
  pendingFields_.clear();
  if (!validateTableDefinition(pendingTable_)) warn(msg::IllFormedTable, pendingTable_.name);
  // Only definitions of the same name (in any case) can conflict, so the earlier ones are
  // found by that name.
  const ODTableDefinition& table = pendingTable_;
  // A table met before under the very same name lends this one its text.
  const ODTableDefinition* spelledAlike = nullptr;
  const bool known = anyTableNamed(table.name, [&](const ODTableDefinition& t) {
    if (spelledAlike == nullptr && t.name == table.name) spelledAlike = &t;
    return t == table;
  });
  // An ill-formed table is compared with the drawing too: a difference would otherwise only
  // show when the object is drawn. A table met before was compared then, with the same
  // answer: the drawing gets no table before the end of the reading.
  if (!known && !drawing_.storedTableMatches(pendingTable_))
    return fail(msg::TableMismatch, pendingTable_.name);
  if (spelledAlike != nullptr) pendingTable_.name = spelledAlike->name;
  std::vector<ODTableDefinition>& tables = pendingObject_.definition.tables.edit();
  if (!known) {
    if (anyTableNamed(table.name, [&](const ODTableDefinition& t) {
          return !tableDefinitionsCompatible(t, table);
        }))
      return fail(msg::ConflictingTables, table.name);
    if (errorFlag_) return false;
    pendingNewTables_.push_back(tables.size());
  }
  tables.push_back(std::move(pendingTable_));
  pendingTable_ = ODTableDefinition();
  return true;
}

FieldText DescriptionReader::sharedText(const std::wstring& text) {
  const auto known = texts_.find(text);
  return known != texts_.end() ? *known : *texts_.emplace(text).first;
}

bool DescriptionReader::fail(const wchar_t* message) {
  warn(message);
  return false;
}

bool DescriptionReader::fail(const wchar_t* message, const std::wstring& text) {
  warn(message, text);
  return false;
}

void DescriptionReader::warn(const wchar_t* message) { acutPrintf(message, lineNumber_); }

void DescriptionReader::warn(const wchar_t* message, const std::wstring& text) {
  acutPrintf(message, lineNumber_, text.c_str());
}
