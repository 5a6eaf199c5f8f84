#pragma once
// The Properties page's grid: one row per field of the shown table of the shown object, with
// its type, its value merged over the selected entities, its range and its description. The
// Value column is edited in place with a drop-down combo box; a changed, well-formed value is
// written at once into the matching record of every selected entity, under a document lock of
// the grid's own.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CGridListCtrlEx.h"
#include "dbid.h"
#include "gui/PropertyStore.h"

class Description;
class ObjectDefinition;

// The texts the grid showed for one table of one object: (field name, value text) per row.
using GridTexts = std::vector<std::pair<std::wstring, std::wstring>>;

class MyCGridListCtrlEx : public CGridListCtrlEx {
 public:
  enum Column {
    FieldColumn = 0,
    TypeColumn = 1,
    ValueColumn = 2,
    RangeColumn = 3,
    LabelColumn = 4
  };
  enum CellCheck { CellInvalid = 0, CellVarying = 1, CellValid = 2 };

  // The page's members the grid follows (set once when the page starts).
  void setContext(const std::vector<AcDbObjectId>* selectedIds, Description* const* description);
  // Forgets the shown object and table (their description may be going).
  void clearCurrent();
  const ObjectDefinition* currentObject() const { return object_; }
  const ODTableDefinition* currentTable() const { return table_; }

  // Inserts the five columns, titles from the string table.
  void insertColumns();
  // Shows the table of the object: the saved texts when given, else the merged values when
  // given, else the fields' defaults.
  void fill(const ObjectDefinition* object, const ODTableDefinition* table,
            const GridTexts* savedTexts, const TableValues* merged);
  // (field name, value text) of every row.
  GridTexts rowTexts() const;

  // The check of a Value cell against the field: invalid, VARYING over several entities,
  // or valid.
  int checkCell(const ODFieldDefinition& field, int row, int col) const;

  CWnd* OnEditBegin(int row, int col, CPoint point) override;
  bool OnEditComplete(int row, int col, CWnd* editor, LV_DISPINFO* info) override;
  bool OnDisplayCellTooltip(int row, int col, CString& text) override;
  bool OnDisplayCellColor(int row, int col, COLORREF& text, COLORREF& back) override;
  // Rows cannot be dragged.
  BOOL OnBeginDrag(int row, CPoint point) override;

 private:
  // The field of the row (by its Field cell), or null.
  const ODFieldDefinition* rowField(int row) const;
  std::vector<std::pair<DWORD_PTR, CString>> comboEntries(const ODFieldDefinition& field,
                                                          const CString& cellText,
                                                          const CString& editorText) const;
  // Writes the text into every selected entity; false when the document could not be locked.
  bool writeValue(const ODFieldDefinition& field, const std::wstring& text, int& written) const;

  const ObjectDefinition* object_ = nullptr;
  const ODTableDefinition* table_ = nullptr;
  const std::vector<AcDbObjectId>* selectedIds_ = nullptr;
  Description* const* description_ = nullptr;
  bool editRefused_ = false;
  CString editStartText_;
};
