/*
 * Registers the grid trait and editor classes and makes the combo editor. A combo trait opens a
 * drop-down combo over the cell, holding the cell's text; the base trait makes no editor.
 */
#include "CGridColumnTrait.h"
#include "CGridEditorComboBox.h"
#include "CGridListCtrlEx.h"

IMPLEMENT_DYNAMIC(CGridColumnTrait, CObject)
IMPLEMENT_DYNAMIC(CGridColumnTraitText, CGridColumnTrait)
IMPLEMENT_DYNAMIC(CGridColumnTraitCombo, CGridColumnTraitText)
IMPLEMENT_DYNAMIC(CGridEditorComboBox, CComboBox)

CWnd* CGridColumnTrait::OnEditBegin(CGridListCtrlEx&, int, int) { return nullptr; }

CWnd* CGridColumnTraitCombo::OnEditBegin(CGridListCtrlEx& owner, int row, int col) {
  CRect cell;
  if (!owner.cellRect(row, col, &cell)) return nullptr;
  auto* editor = new CGridEditorComboBox(row, col);
  // The editor is a child of the grid with id 1000; if creation fails, the object is deleted and
  // null is returned.
  if (!editor->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, cell, &owner, 1000)) {
    delete editor;
    return nullptr;
  }
  editor->SetWindowText(owner.GetItemText(row, col));
  return editor;
}

void CGridEditorComboBox::LoadList(const CSimpleMap<DWORD_PTR, CString>& comboList, int selectIndex) {
  ResetContent();
  for (int k = 0; k < comboList.GetSize(); ++k) {
    const int i = InsertString(-1, comboList.GetValueAt(k));
    SetItemData(i, comboList.GetKeyAt(k));
  }
  // Entries keep the map's order and carry its keys as item data. An out-of-range index leaves no
  // selection.
  SetCurSel(selectIndex);
}
