#pragma once
// Column traits of the grid control: how the cells of a column are edited. A text column has no
// editor; a combo column edits its cells with a drop-down combo box.
#include "afxobject.h"

class CGridListCtrlEx;
class CWnd;

class CGridColumnTrait : public CObject {
  DECLARE_DYNAMIC(CGridColumnTrait)
 public:
  // Makes the cell's editor (a child window of the grid over the cell), or null.
  virtual CWnd* OnEditBegin(CGridListCtrlEx& owner, int row, int col);
};

class CGridColumnTraitText : public CGridColumnTrait {
  DECLARE_DYNAMIC(CGridColumnTraitText)
};

class CGridColumnTraitCombo : public CGridColumnTraitText {
  DECLARE_DYNAMIC(CGridColumnTraitCombo)
 public:
  void SetSingleClickEdit(bool singleClick) { singleClick_ = singleClick; }
  bool GetSingleClickEdit() const { return singleClick_; }
  CWnd* OnEditBegin(CGridListCtrlEx& owner, int row, int col) override;

 private:
  bool singleClick_ = false;
};
