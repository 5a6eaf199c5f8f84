/*
 * Adds per-column traits and in-place cell editing to the host's list control. The grid owns one
 * trait per column in traits_, and a trait can make an editor. hostClickCell opens an edit and
 * hostCommitEdit or hostCancelEdit closes it. editor_, editRow_ and editCol_ describe the open
 * edit, and madeEditor_ owns an editor a trait made. A selection change in a combo editor commits
 * at once. hostPaint and hostTooltip collect what the overridable display hooks report.
 */
#include "CGridListCtrlEx.h"

#include "CGridEditorComboBox.h"
#include "commctrl.h"
#include "winuser.h"

IMPLEMENT_DYNAMIC(CGridListCtrlEx, CListCtrl)

CGridListCtrlEx::CGridListCtrlEx() = default;

CGridListCtrlEx::~CGridListCtrlEx() { closeEditor(); }

int CGridListCtrlEx::InsertColumnTrait(int col, const CString& title, int format, int width, int subItem,
                                       CGridColumnTrait* trait) {
  std::unique_ptr<CGridColumnTrait> owned(trait ? trait : new CGridColumnTraitText);
  const int at = InsertColumn(col, title, format, width, subItem);
  if (at < 0) return at;  // the trait is still deleted: the grid took it
  // When the column lands beyond the known traits, the gap is padded with empty slots. For
  // example, at 5 with 3 traits, slots 3 and 4 stay null until GetColumnTrait fills them.
  if (static_cast<int>(traits_.size()) < at) traits_.resize(at);
  traits_.insert(traits_.begin() + at, std::move(owned));
  return at;
}

CGridColumnTrait* CGridListCtrlEx::GetColumnTrait(int col) {
  if (col < 0 || col >= static_cast<int>(traits_.size())) return nullptr;
  // Null slots are filled lazily with a text trait.
  if (!traits_[col]) traits_[col] = std::make_unique<CGridColumnTraitText>();
  return traits_[col].get();
}

CGridColumnTrait* CGridListCtrlEx::GetCellColumnTrait(int, int col) { return GetColumnTrait(col); }

CWnd* CGridListCtrlEx::OnEditBegin(int row, int col, CPoint) {
  CGridColumnTrait* trait = GetCellColumnTrait(row, col);
  if (!trait) return nullptr;
  CWnd* editor = trait->OnEditBegin(*this, row, col);
  // madeEditor_ owns the trait's editor even when an override returns a different window.
  madeEditor_.reset(editor);
  return editor;
}

bool CGridListCtrlEx::OnEditComplete(int, int, CWnd*, LV_DISPINFO*) { return true; }

bool CGridListCtrlEx::OnDisplayCellTooltip(int, int, CString&) { return false; }

bool CGridListCtrlEx::OnDisplayCellColor(int, int, COLORREF&, COLORREF&) { return false; }

BOOL CGridListCtrlEx::OnBeginDrag(int, CPoint) { return TRUE; }

bool CGridListCtrlEx::hostDragRow(int row) {
  CRect cell;
  if (!cellRect(row, 0, &cell)) return false;
  return OnBeginDrag(row, cell.CenterPoint()) != FALSE;
}

void CGridListCtrlEx::closeEditor() {
  // Clears the edit state, then destroys and frees a grid-made editor; an editor from elsewhere is
  // only forgotten.
  editor_ = nullptr;
  editRow_ = editCol_ = -1;
  if (madeEditor_) {
    madeEditor_->DestroyWindow();
    madeEditor_.reset();
  }
}

bool CGridListCtrlEx::hostClickCell(int row, int col, bool doubleClick) {
  // Clicks on a disabled grid, or on cells outside the rows and columns, are ignored.
  if (row < 0 || row >= GetItemCount() || col < 0 || col >= GetColumnCount() || !IsWindowEnabled()) return false;
  // An open edit is committed before the new click is handled.
  if (editor_) hostCommitEdit();
  CGridColumnTrait* trait = GetCellColumnTrait(row, col);
  // Only a combo trait that asks for single-click editing opens on one click.
  auto* combo = dynamic_cast<CGridColumnTraitCombo*>(trait);
  if (!doubleClick && !(combo && combo->GetSingleClickEdit())) return true;  // a click only selects
  CRect cell;
  cellRect(row, col, &cell);
  CWnd* editor = OnEditBegin(row, col, cell.CenterPoint());
  if (!editor) {
    closeEditor();  // an override refused: the editor the base made goes
    return true;
  }
  // An override returned its own window, so the base's editor window is destroyed; its object
  // stays owned until closeEditor.
  if (madeEditor_ && madeEditor_.get() != editor) madeEditor_->DestroyWindow();
  editor_ = editor;
  editRow_ = row;
  editCol_ = col;
  return true;
}

bool CGridListCtrlEx::hostCommitEdit() {
  // completing_ stops a second commit from starting while OnEditComplete runs.
  if (!editor_ || completing_) return false;
  completing_ = true;
  CString text;
  editor_->GetWindowText(text);
  // The text is copied into a writable buffer for pszText. cchTextMax counts the terminating null,
  // and the handler may repoint pszText.
  std::wstring buffer(text.GetString());
  LV_DISPINFO info{};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  info.item.mask = LVIF_TEXT;
  info.item.iItem = editRow_;
  info.item.iSubItem = editCol_;
  info.item.pszText = buffer.data();
  info.item.cchTextMax = static_cast<int>(buffer.size()) + 1;
  const int row = editRow_, col = editCol_;
  CWnd* editor = editor_;
  bool accepted = false;
  try {
    accepted = OnEditComplete(row, col, editor, &info);
  } catch (...) {
    completing_ = false;
    closeEditor();
    throw;  // the window procedure's boundary reports it
  }
  // Only an accepted edit with non-null text is written back; setting pszText to null keeps the
  // old cell text.
  if (accepted && info.item.pszText) SetItemText(row, col, info.item.pszText);
  completing_ = false;
  closeEditor();
  return true;
}

bool CGridListCtrlEx::hostCancelEdit() {
  if (!editor_) return false;
  closeEditor();
  return true;
}

void CGridListCtrlEx::hostPaint() {
  // Each cell starts with the system window colours, which OnDisplayCellColor may change, and is
  // stored per row.
  painted_.assign(static_cast<size_t>(GetItemCount()), {});
  for (int r = 0; r < GetItemCount(); ++r)
    for (int c = 0; c < GetColumnCount(); ++c) {
      COLORREF text = GetSysColor(COLOR_WINDOWTEXT), back = GetSysColor(COLOR_WINDOW);
      OnDisplayCellColor(r, c, text, back);
      painted_[r].push_back(CellColour{text, back});
    }
  UpdateWindow();
}

CString CGridListCtrlEx::hostTooltip(int row, int col) {
  CString text = GetItemText(row, col);
  // The tooltip is the cell text unless the hook returns true, in which case the text it set is
  // kept.
  if (!OnDisplayCellTooltip(row, col, text)) text = GetItemText(row, col);
  return text;
}

LRESULT CGridListCtrlEx::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Only CBN_SELCHANGE from the current editor's window is intercepted, and it commits at once;
  // everything else reaches the list control.
  if (message == WM_COMMAND && editor_ && reinterpret_cast<HWND>(lParam) == editor_->GetSafeHwnd() &&
      HIWORD(wParam) == CBN_SELCHANGE) {
    hostCommitEdit();
    return 0;
  }
  return CListCtrl::DefWindowProc(message, wParam, lParam);
}
