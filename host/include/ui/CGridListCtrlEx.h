#pragma once
// The grid control: a report-view list whose columns have traits. The grid owns the traits
// given to InsertColumnTrait. Editing: a click (single-click columns) or a double click on a cell
// calls OnEditBegin; the base makes the trait's editor, and when an override answers null the
// grid destroys the editor it made. Committing (Enter, focus loss, a combo choice) calls
// OnEditComplete once; when it answers true the editor's text becomes the cell's text. A paint
// asks OnDisplayCellColor for every cell, a hover OnDisplayCellTooltip, a row drag OnBeginDrag.
#include <memory>
#include <vector>

#include "CGridColumnTrait.h"
#include "afxlistctrl.h"

class CGridListCtrlEx : public CListCtrl {
  DECLARE_DYNAMIC(CGridListCtrlEx)
 public:
  CGridListCtrlEx();
  ~CGridListCtrlEx() override;

  int InsertColumnTrait(int col, const CString& title, int format = LVCFMT_LEFT, int width = -1, int subItem = -1,
                        CGridColumnTrait* trait = nullptr);
  CGridColumnTrait* GetColumnTrait(int col);
  CGridColumnTrait* GetCellColumnTrait(int row, int col);
  void SetEmptyMarkupText(const CString& text) { emptyText_ = text; }
  CString GetEmptyMarkupText() const { return emptyText_; }

  virtual CWnd* OnEditBegin(int row, int col, CPoint pt);
  virtual bool OnEditComplete(int row, int col, CWnd* editor, LV_DISPINFO* info);
  virtual bool OnDisplayCellTooltip(int row, int col, CString& text);
  virtual bool OnDisplayCellColor(int row, int col, COLORREF& text, COLORREF& back);
  // Asked when the user starts dragging a row; TRUE lets the drag begin (rows are not moved).
  virtual BOOL OnBeginDrag(int row, CPoint point);

  // --- What a user does (the host's API) ---
  struct CellColour {
    COLORREF text;
    COLORREF back;
  };
  // A click on a cell; it starts the edit on a single-click column or when `doubleClick`.
  bool hostClickCell(int row, int col, bool doubleClick);
  CWnd* hostEditor() const { return editor_; }
  int hostEditRow() const { return editRow_; }
  int hostEditCol() const { return editCol_; }
  bool hostCommitEdit();
  bool hostCancelEdit();
  // Asks the colour of every cell; the answers stay readable.
  void hostPaint();
  const std::vector<std::vector<CellColour>>& hostPaintedColours() const { return painted_; }
  CString hostTooltip(int row, int col);
  // The user starts dragging a row: whether the grid let the drag begin.
  bool hostDragRow(int row);

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void closeEditor();
  std::vector<std::unique_ptr<CGridColumnTrait>> traits_;  // by column
  CString emptyText_ = L"There are no items to show in this view.";
  CWnd* editor_ = nullptr;
  std::unique_ptr<CWnd> madeEditor_;  // the editor the base OnEditBegin made
  int editRow_ = -1;
  int editCol_ = -1;
  bool completing_ = false;
  std::vector<std::vector<CellColour>> painted_;
};
