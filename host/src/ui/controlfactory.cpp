// The objects the host makes for the controls of a dialog template.
#include "CGridListCtrlEx.h"
#include "afxbutton.h"
#include "afxcombobox.h"
#include "afxedit.h"
#include "afxlistbox.h"
#include "afxlistctrl.h"
#include "afxstatic.h"
#include "afxtreectrl.h"
#include "wndstate.h"

namespace host::ui {

// Maps a class name, compared without regard to case, to a new control object of the matching
// class; any other name gets a plain CWnd. The caller owns the object, and createFromTemplate
// hands it to the child's window state or deletes it.
CWnd* makeControlObject(const std::wstring& className) {
  const CString name = className.c_str();
  if (name.CompareNoCase(WC_BUTTON) == 0) return new CButton;
  if (name.CompareNoCase(WC_EDIT) == 0) return new CEdit;
  if (name.CompareNoCase(WC_STATIC) == 0) return new CStatic;
  if (name.CompareNoCase(WC_LISTBOX) == 0) return new CListBox;
  if (name.CompareNoCase(WC_COMBOBOX) == 0) return new CComboBox;
  if (name.CompareNoCase(WC_TREEVIEW) == 0) return new CTreeCtrl;
  if (name.CompareNoCase(WC_LISTVIEW) == 0) return new CListCtrl;
  return new CWnd;
}

}  // namespace host::ui
