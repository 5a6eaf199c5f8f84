#pragma once
// The grid's in-place combo editor: loaded with (item data, text) pairs and the entry to select;
// its window text is the text being edited. Choosing an entry commits the edit.
#include "afxcombobox.h"
#include "atlsimpcoll.h"

class CGridEditorComboBox : public CComboBox {
  DECLARE_DYNAMIC(CGridEditorComboBox)
 public:
  CGridEditorComboBox(int row, int col) : row_(row), col_(col) {}
  void LoadList(const CSimpleMap<DWORD_PTR, CString>& comboList, int selectIndex);
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  int row_;
  int col_;
};
