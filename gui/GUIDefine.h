#pragma once
// The Properties page: the described objects the selected entities carry, with the number of
// entities of each; the chosen object's tables; and the chosen table's values merged over the
// entities in the property grid, where they are edited. It follows the pick-first set through
// an editor reactor and empties itself when its document is left.
#include <map>
#include <string>
#include <vector>

#include "acdocman.h"
#include "aceditor.h"
#include "afxwin.h"
#include "dbid.h"
#include "gui/GUIPalettePage.h"
#include "gui/MyCGridListCtrlEx.h"
#include "gui/MyCListBox.h"

class Description;
class ObjectDefinition;

class GUIDefine : public GUIPalettePage, public AcEditorReactor, public AcApDocManagerReactor {
 public:
  GUIDefine(CWnd* parent = nullptr, HINSTANCE resource = nullptr);
  ~GUIDefine() override;

  // The description the page reads (not owned; null for none). A new pointer empties the
  // page, so nothing of a description that goes is kept.
  void setDescription(Description* description);
  Description* description() const { return description_; }

  // Shows the object of that name (any case) when the list has it.
  void selectObjectByName(const CString& name);

  void pickfirstModified() override;
  void documentToBeDeactivated(AcApDocument* document) override;

  // What the page shows, for tests and the palette steps.
  const std::vector<AcDbObjectId>& selectedIds() const { return selectedIds_; }
  MyCGridListCtrlEx& grid() { return grid_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnDestroy();
  void onObjectSelectionChange();
  void onTableSelectionChange();
  DECLARE_MESSAGE_MAP()

 private:
  void updateFromPickfirst();
  void emptyPage();
  // Groups the selected entities by the described objects they carry, then merges the values.
  void collectObjects();
  void fillObjectList();
  void fillTableCombo();
  void fillGrid();
  void saveGridTexts();
  void switchToObject(std::size_t index);
  // Places list, combo and grid around the splitter's top.
  void placeAroundSplitter(int splitterTop, int splitterBottom);
  void layout(int cx, int cy);
  CRect splitterRect() const;
  void removeReactors();

  MyCListBox objectList_;
  CComboBox tableCombo_;
  MyCGridListCtrlEx grid_;

  Description* description_ = nullptr;
  std::vector<const ObjectDefinition*> objects_;
  std::vector<long long> counts_;
  std::map<const ObjectDefinition*, std::map<std::wstring, TableValues>> merged_;
  std::map<std::wstring, std::map<std::wstring, GridTexts>> savedTexts_;
  std::vector<AcDbObjectId> selectedIds_;
  std::size_t currentObject_ = 0;
  std::size_t currentTable_ = 0;
  bool splitterDragging_ = false;
  int layoutWidth_ = 0;
  int layoutHeight_ = 0;
  CPoint lastMouse_;
  bool initialised_ = false;
  bool reactorsAdded_ = false;
};
