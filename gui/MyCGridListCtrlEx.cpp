/*
 * Fills a five-column grid from a table definition, then colors, checks and edits its Value cells.
 * fill records the object and table that rowField, checkCell and the edit handlers read later, and
 * setContext gives the selection that edits write to. An edit passes through OnEditBegin, which
 * refuses a constant field whose value is valid and loads the combo list, then OnEditComplete,
 * which checks the text and writes it through writeValue. The grid keeps these pointers but does
 * not own what they point to.
 */
#include "gui/MyCGridListCtrlEx.h"

#include "CGridEditorComboBox.h"
#include "acedads.h"
#include "commands/frame/Selection.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "gui/PropertiesIds.h"
#include "model/Description.h"
#include "model/FieldChecks.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"
#include "winuser.h"

namespace {

// Marks a Value cell whose selected entities differ. Over several entities it counts as varying
// and is never written.
const wchar_t* const kVaryingCellText = L"*VARYING*";
// Each list choice counts its length plus two for the separator against this limit.
constexpr std::size_t kRangeTextLimit = 255;

const wchar_t* typeText(std::uint32_t type) {
  switch (type) {
    case FieldTypeInteger: return L"int";
    case FieldTypeReal: return L"real";
    case FieldTypeCharacter: return L"char";
    case FieldTypePoint: return L"point";
    default: return L"unknown";
  }
}

// Range mode with two choices gives "low - high", list mode gives the choices joined by commas,
// and other modes give nothing. Example: three 100-character choices count 102, 204, then 306, so
// the text is the first two choices and "...". A first choice of 253 or more characters leaves
// only "...".
std::wstring rangeText(const ODFieldDefinition& field, const ObjectDefinition* object) {
  auto expand = [&](const std::wstring& text) {
    return object ? expandVariables(*object, text) : text;
  };
  if (field.mode == FieldModeRange && field.choices.size() >= 2)
    return expand(field.choices[0]) + L" - " + expand(field.choices[1]);
  if (field.mode != FieldModeList) return L"";
  std::wstring joined;
  std::size_t total = 0;
  bool first = true;
  for (const std::wstring& choice : field.choices) {
    const std::wstring expanded = expand(choice);
    total += expanded.size() + 2;
    const std::wstring element = total >= kRangeTextLimit ? L"..." : expanded;
    joined += (first ? L"" : L", ") + element;
    first = false;
    if (total >= kRangeTextLimit) break;
  }
  return joined;
}

// Whether a value of the field's type read from the text passes the field's check; a check
// that cannot be made (a bound that is no value of the type) does not pass.
bool acceptsText(const ODFieldDefinition& field, const ObjectDefinition& object,
                 const std::wstring& text) {
  try {
    return fieldAcceptsValue(field, object, parseValue(valueTypeOf(field.type), text));
  } catch (AcMap::EErrCode) {
    return false;
  }
}

}  // namespace

// Keeps the pointers, not copies, so later changes to the page's selection are seen.
void MyCGridListCtrlEx::setContext(const std::vector<AcDbObjectId>* selectedIds,
                                   Description* const* description) {
  selectedIds_ = selectedIds;
  description_ = description;
}

void MyCGridListCtrlEx::clearCurrent() {
  object_ = nullptr;
  table_ = nullptr;
  DeleteAllItems();
}

// A title that cannot be loaded stays empty. Only the Value column gets the combo editor, opened
// by a single click.
void MyCGridListCtrlEx::insertColumns() {
  auto title = [](UINT id) {
    CString text;
    text.LoadString(id);
    return text;
  };
  InsertColumnTrait(FieldColumn, title(kFieldTitle), LVCFMT_LEFT, 100, FieldColumn,
                    new CGridColumnTraitText);
  InsertColumnTrait(TypeColumn, title(kTypeTitle), LVCFMT_LEFT, 40, TypeColumn,
                    new CGridColumnTraitText);
  auto* combo = new CGridColumnTraitCombo;
  combo->SetSingleClickEdit(true);
  InsertColumnTrait(ValueColumn, title(kValueTitle), LVCFMT_LEFT, 150, ValueColumn, combo);
  InsertColumnTrait(RangeColumn, title(kRangeTitle), LVCFMT_LEFT, 200, RangeColumn,
                    new CGridColumnTraitText);
  InsertColumnTrait(LabelColumn, title(kDescriptionTitle), LVCFMT_LEFT, 150, LabelColumn,
                    new CGridColumnTraitText);
  SetEmptyMarkupText(L" ");
}

// Key-mode fields get no row, so rows do not match field indexes and rowField goes by name. With
// saved texts, a field not among them shows empty, not its default. Merged values are found by the
// lower-cased name, and a field missing from them keeps its default.
void MyCGridListCtrlEx::fill(const ObjectDefinition* object, const ODTableDefinition* table,
                             const GridTexts* savedTexts, const TableValues* merged) {
  object_ = object;
  table_ = table;
  DeleteAllItems();
  if (!table) return;
  int row = 0;
  for (const ODFieldDefinition& field : table->fields) {
    if (field.mode == FieldModeKey) continue;
    std::wstring value = field.defaultValue;
    if (savedTexts) {
      value.clear();
      for (const auto& [name, text] : *savedTexts)
        if (equalsNoCase(name, field.name)) {
          value = text;
          break;
        }
    } else if (merged) {
      auto found = merged->values.find(toLowerCopy(field.name));
      if (found != merged->values.end())
        value = isVarying(found->second) ? kVaryingCellText : formatValue(found->second);
    }
    InsertItem(row, field.name.c_str());
    SetItemText(row, TypeColumn, typeText(field.type));
    SetItemText(row, ValueColumn, value.c_str());
    SetItemText(row, RangeColumn, rangeText(field, object).c_str());
    SetItemText(row, LabelColumn, fieldLabelByName(*table, field.name).c_str());
    ++row;
  }
}

GridTexts MyCGridListCtrlEx::rowTexts() const {
  GridTexts texts;
  for (int row = 0; row < GetItemCount(); ++row)
    texts.emplace_back(GetItemText(row, FieldColumn).GetString(),
                       GetItemText(row, ValueColumn).GetString());
  return texts;
}

const ODFieldDefinition* MyCGridListCtrlEx::rowField(int row) const {
  if (!table_) return nullptr;
  const int index = findFieldDefinition(*table_, GetItemText(row, FieldColumn).GetString());
  return index < 0 ? nullptr : &table_->fields[static_cast<std::size_t>(index)];
}

// A VARYING text is varying only over two or more entities; with fewer it is checked against the
// choices alone. Other fields need a text writable as the type when the type is not character,
// some text when NotEmpty, and a text the check accepts when there are choices. A key field must
// equal the object's key text, case ignored.
int MyCGridListCtrlEx::checkCell(const ODFieldDefinition& field, int row, int col) const {
  const std::wstring text = GetItemText(row, col).GetString();
  const bool hasChoices = !field.choices.empty();
  if (text == kVaryingCellText) {
    if (selectedIds_ && selectedIds_->size() >= 2) return CellVarying;
    if (hasChoices && object_ && !acceptsText(field, *object_, text)) return CellInvalid;
    return CellValid;
  }
  if (field.mode != FieldModeKey) {
    const ODValueType type = valueTypeOf(field.type);
    if (type != ODValueType::Character && !isWritableText(type, text)) return CellInvalid;
    if ((field.flags & FieldFlagNotEmpty) && text.empty()) return CellInvalid;
    if (hasChoices && object_ && !acceptsText(field, *object_, text)) return CellInvalid;
    return CellValid;
  }
  if (!object_ || !table_) return CellInvalid;
  return equalsNoCase(text, keyFieldText(*table_, *object_).second) ? CellValid : CellInvalid;
}

// Other cells, and rows without a known field, get the base tooltip.
bool MyCGridListCtrlEx::OnDisplayCellTooltip(int row, int col, CString& text) {
  if (col == FieldColumn)
    if (const ODFieldDefinition* field = rowField(row)) {
      text = (field->name + L": " + field->label).c_str();
      return true;
    }
  return CGridListCtrlEx::OnDisplayCellTooltip(row, col, text);
}

// The first match wins: a non-required field's Type cell is green, a varying Value cell blue, an
// invalid one pink, and any other cell of a constant field gray. False keeps the default colors,
// also for rows without a field.
bool MyCGridListCtrlEx::OnDisplayCellColor(int row, int col, COLORREF& text, COLORREF& back) {
  static_cast<void>(text);
  const ODFieldDefinition* field = rowField(row);
  if (!field) return false;
  if (col == TypeColumn && !(field->flags & FieldFlagRequired)) {
    back = RGB(234, 247, 210);
    return true;
  }
  if (col == ValueColumn) {
    const int check = checkCell(*field, row, col);
    if (check == CellVarying) {
      back = RGB(174, 201, 255);
      return true;
    }
    if (check == CellInvalid) {
      back = RGB(255, 174, 201);
      return true;
    }
  }
  if (field->flags & FieldFlagConst) {
    back = GetSysColor(COLOR_MENU);
    return true;
  }
  return false;
}

// Entry 0 is the cell text. A non-list field adds the editor text, or the expanded default when
// that is empty, and in default mode also adds the default when it differs. A list field adds the
// edited text, the default, then the unlisted choices, all expanded. Exact duplicates are dropped
// after the first: cell "A", editor "A" and default "B" in default mode give (0, A) and (2, B).
std::vector<std::pair<DWORD_PTR, CString>> MyCGridListCtrlEx::comboEntries(
    const ODFieldDefinition& field, const CString& cellText, const CString& editorText) const {
  auto expand = [&](const std::wstring& text) {
    return object_ ? expandVariables(*object_, text) : text;
  };
  const std::wstring edited = editorText.GetString();
  const std::wstring expandedDefault = expand(field.defaultValue);
  std::vector<std::pair<DWORD_PTR, CString>> entries{{0, cellText}};
  if (field.mode != FieldModeList) {
    if (edited.empty()) {
      entries.emplace_back(1, expandedDefault.c_str());
    } else {
      entries.emplace_back(1, editorText);
      if (field.mode == FieldModeDefault && !equalsNoCase(expandedDefault, edited))
        entries.emplace_back(2, expandedDefault.c_str());
    }
  } else {
    std::vector<std::wstring> list;
    if (!edited.empty()) list.push_back(edited);
    if (list.empty() || !equalsNoCase(list.front(), expandedDefault))
      list.push_back(expandedDefault);
    for (const std::wstring& choice : field.choices) {
      const std::wstring expanded = expand(choice);
      bool known = false;
      for (const std::wstring& element : list) known = known || equalsNoCase(element, expanded);
      if (!known) list.push_back(choice);
    }
    for (std::size_t k = 0; k < list.size(); ++k)
      entries.emplace_back(k + 1, expand(list[k]).c_str());
  }
  std::vector<std::pair<DWORD_PTR, CString>> distinct;
  for (const auto& entry : entries) {
    bool seen = false;
    for (const auto& earlier : distinct) seen = seen || earlier.second == entry.second;
    if (!seen) distinct.push_back(entry);
  }
  return distinct;
}

// The refusal flag is reset for each edit; OnEditComplete reads it to drop a refused edit.
CWnd* MyCGridListCtrlEx::OnEditBegin(int row, int col, CPoint point) {
  editRefused_ = false;
  CWnd* editor = CGridListCtrlEx::OnEditBegin(row, col, point);
  if (!editor) return nullptr;
  const ODFieldDefinition* field = rowField(row);
  if (!field) return editor;
  // A constant field may be edited only while its value is invalid.
  if ((field->flags & FieldFlagConst) && checkCell(*field, row, ValueColumn) != CellInvalid) {
    editRefused_ = true;
    return nullptr;
  }
  if (!GetCellColumnTrait(row, col) ||
      !GetCellColumnTrait(row, col)->IsKindOf(RUNTIME_CLASS(CGridColumnTraitCombo)))
    return editor;
  // The start text lets OnEditComplete tell that a cell is unchanged, and restore it after a
  // failed write.
  editStartText_ = GetItemText(row, col);
  CString editorText;
  editor->GetWindowText(editorText);
  if (auto* combo = dynamic_cast<CGridEditorComboBox*>(editor)) {
    CSimpleMap<DWORD_PTR, CString> entries;
    for (const auto& [data, text] : comboEntries(*field, editStartText_, editorText))
      entries.Add(data, text);
    combo->LoadList(entries, 0);
  }
  return editor;
}

// written counts the entities whose record took the value, so a successful lock may still write
// nothing. The caller has checked the table, object and selection. One key, taken from the shown
// object, serves every entity.
bool MyCGridListCtrlEx::writeValue(const ODFieldDefinition& field, const std::wstring& text,
                                   int& written) const {
  written = 0;
  DocumentLock lock(acDocManager->mdiActiveDocument());
  if (!lock.locked()) return false;
  const AcDbObjectId* dictionary = getCurrentODDictionaryId();
  const TableKey key = keyFieldText(*table_, *object_);
  for (AcDbObjectId id : *selectedIds_)
    if (setFieldValue(dictionary, id, table_->name, field.name, text, key)) ++written;
  return true;
}

// A refused edit, or an empty implied selection, ends before the base handler runs and writes
// nothing.
bool MyCGridListCtrlEx::OnEditComplete(int row, int col, CWnd* editor, LV_DISPINFO* info) {
  if (editRefused_) return false;
  if (collectImpliedSelection().empty()) return false;
  const bool accepted = CGridListCtrlEx::OnEditComplete(row, col, editor, info);
  CString edited;
  editor->GetWindowText(edited);
  // Opening and leaving a cell changes nothing: the shown text is no stored value.
  if (edited == editStartText_) return accepted;
  // The cell takes the text before any check, so a text that cannot be written stays shown as
  // invalid.
  SetItemText(row, col, edited);
  const ODFieldDefinition* field = rowField(row);
  if (!field || !object_ || !table_ || !selectedIds_) return accepted;
  const std::wstring text = edited.GetString();
  // Leaving the marker in place keeps the entities' differing values.
  if (text == kVaryingCellText && selectedIds_->size() > 1) return accepted;
  const ODValueType type = valueTypeOf(field->type);
  if (!isWritableText(type, text)) {
    // The cell keeps the text, shown as invalid; no entity is touched.
    acutPrintf(L"\nThe value \"%s\" does not fit the %s field \"%s\"; nothing was written.\n",
               text.c_str(), typeText(field->type), field->name.c_str());
    return accepted;
  }
  int written = 0;
  // A value no entity took is not shown as if it had been stored.
  if (!writeValue(*field, text, written) || written == 0) {
    // The cell returns to the text it had when editing began.
    SetItemText(row, col, editStartText_);
    return false;
  }
  return accepted;
}

BOOL MyCGridListCtrlEx::OnBeginDrag(int, CPoint) { return FALSE; }
