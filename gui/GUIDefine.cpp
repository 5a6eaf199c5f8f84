/*
 * Lists the selected objects that the loaded description defines, each with its count, and shows a
 * combo of the current object's tables and a property grid for the chosen table. The editor and
 * document-manager reactors registered in OnInitDialog drive the page. Each pick-first change
 * reloads it under a document lock, and deactivating a document clears the selection. Texts typed
 * into the grid are saved per object and table name whenever the object or table changes, and
 * passed back when that table is shown again. A horizontal splitter between the list and the combo
 * is dragged with the mouse.
 */
#include "gui/GUIDefine.h"

#include <algorithm>
#include <utility>

#include "afxwin.h"
#include "commands/frame/Selection.h"
#include "commctrl.h"
#include "engine/drawing/DocumentLock.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "gui/PropertiesIds.h"
#include "model/Description.h"
#include "model/TextTemplates.h"
#include "model/TextUtil.h"
#include "windows.h"

namespace {

// The number of pixels above and below the splitter that still start a drag.
constexpr int kSplitterGrip = 4;
constexpr int kSplitterMinTop = 39;
// The lowest splitter top allowed is the page height minus the splitter height minus this reserve.
constexpr int kSplitterBottomReserve = 108;

std::wstring lowerObjectName(const CString& entry) {
  return toLowerCopy(MyCListBox::objectNameOf(entry).GetString());
}

// "(count) name" with the count zero-padded to the given width.
std::wstring listEntry(long long count, std::size_t digits, const std::wstring& name) {
  // Example: count 7 with 3 digits gives "(007) name"; a count with more digits than the width is
  // left whole.
  std::wstring number = std::to_wstring(count);
  if (number.size() < digits) number.insert(0, digits - number.size(), L'0');
  return L"(" + number + L") " + name;
}

}  // namespace

BEGIN_MESSAGE_MAP(GUIDefine, GUIPalettePage)
  ON_WM_SIZE()
  ON_LBN_SELCHANGE(kObjectList, &GUIDefine::onObjectSelectionChange)
  ON_CBN_SELCHANGE(kTableCombo, &GUIDefine::onTableSelectionChange)
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

GUIDefine::GUIDefine(CWnd* parent, HINSTANCE resource)
    : GUIPalettePage(kPropertiesPage, parent, resource) {}

// reactorsAdded_ makes removeReactors do nothing the second time, so both the destructor and
// OnDestroy can call it.
GUIDefine::~GUIDefine() { removeReactors(); }

void GUIDefine::removeReactors() {
  if (!reactorsAdded_) return;
  acedEditor->removeReactor(this);
  acDocManager->removeReactor(this);
  reactorsAdded_ = false;
}

// The grid gets the addresses of selectedIds_ and description_, so it sees their later changes.
// Header drag is turned off so the columns keep their order. Adding the reactors here is what
// makes pickfirstModified and documentToBeDeactivated arrive.
BOOL GUIDefine::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  splitterDragging_ = false;
  grid_.setContext(&selectedIds_, &description_);
  grid_.SetExtendedStyle((grid_.GetExtendedStyle() | LVS_EX_DOUBLEBUFFER | LVS_EX_GRIDLINES) &
                         ~static_cast<DWORD>(LVS_EX_HEADERDRAGDROP));
  grid_.insertColumns();
  acedEditor->addReactor(this);
  acDocManager->addReactor(this);
  reactorsAdded_ = true;
  tableCombo_.EnableWindow(FALSE);
  initialised_ = true;
  return TRUE;
}

void GUIDefine::DoDataExchange(CDataExchange* dx) {
  CAcUiDialog::DoDataExchange(dx);
  DDX_Control(dx, kPropertyGrid, grid_);
  DDX_Control(dx, kObjectList, objectList_);
  DDX_Control(dx, kTableCombo, tableCombo_);
}

void GUIDefine::OnDestroy() {
  removeReactors();
  CAcUiDialog::OnDestroy();
}

// --- Content ---

void GUIDefine::setDescription(Description* description) {
  // Setting the same description again keeps the page as it is.
  if (description == description_) return;
  description_ = description;
  emptyPage();
}

// The data is always cleared, but the controls only once the window exists, so this can run before
// the page is created.
void GUIDefine::emptyPage() {
  objects_.clear();
  counts_.clear();
  merged_.clear();
  savedTexts_.clear();
  selectedIds_.clear();
  currentObject_ = 0;
  currentTable_ = 0;
  if (!GetSafeHwnd()) return;
  objectList_.ResetContent();
  tableCombo_.ResetContent();
  tableCombo_.EnableWindow(FALSE);
  grid_.clearCurrent();
}

void GUIDefine::pickfirstModified() { updateFromPickfirst(); }

// Without an active document, a granted lock or a description, the page is left as it was. A
// selection that is empty after layer filtering leaves the page empty.
void GUIDefine::updateFromPickfirst() {
  AcApDocument* document = acDocManager->mdiActiveDocument();
  if (!document) return;
  DocumentLock lock(document);
  if (!lock.locked() || !description_) return;
  emptyPage();
  selectedIds_ = collectImpliedSelection();
  filterByLayerState(selectedIds_);
  if (selectedIds_.empty()) return;
  collectObjects();
  if (!objects_.empty()) fillObjectList();
}

// objects_ and counts_ run in parallel. merged_ is keyed by object definition, then by lower-case
// table name.
void GUIDefine::collectObjects() {
  SelectionObjects collected =
      collectSelectionObjects(*description_, getCurrentODDictionaryId(), selectedIds_);
  objects_ = std::move(collected.objects);
  counts_ = std::move(collected.counts);
  merged_ = std::move(collected.merged);
}

// All counts are padded to the widest one's digits so that they line up. The horizontal extent is
// set to the widest entry's pixel width so that the list can scroll to it. The final call maps row
// 0 back to its object by name, so the grid follows the list row rather than the vector order.
void GUIDefine::fillObjectList() {
  currentObject_ = 0;
  currentTable_ = 0;
  objectList_.ResetContent();
  std::size_t digits = 0;
  for (long long count : counts_) digits = std::max(digits, std::to_wstring(count).size());
  int widest = 0;
  CClientDC dc(&objectList_);
  CFont* previous = dc.SelectObject(GetFont());
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const CString entry = listEntry(counts_[i], digits, objects_[i]->name).c_str();
    objectList_.AddString(entry);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(entry).cx));
  }
  dc.SelectObject(previous);
  objectList_.SetHorizontalExtent(widest);
  fillTableCombo();
  objectList_.SetCurSel(0);
  fillGrid();
  onObjectSelectionChange();
}

// An index out of range leaves the combo empty. A single table is shown but disabled, since there
// is nothing to switch to.
void GUIDefine::fillTableCombo() {
  tableCombo_.ResetContent();
  if (currentObject_ >= objects_.size()) return;
  const auto& tables = objects_[currentObject_]->tables;
  for (const ODTableDefinition& table : tables) tableCombo_.AddString(table.name.c_str());
  tableCombo_.SetCurSel(0);
  tableCombo_.EnableWindow(tables.size() >= 2 ? TRUE : FALSE);
}

// Saved texts are found by exact object and table name, merged values by object and lower-case
// table name; either may be null for the grid.
void GUIDefine::fillGrid() {
  if (currentObject_ >= objects_.size()) {
    grid_.clearCurrent();
    return;
  }
  const ObjectDefinition* object = objects_[currentObject_];
  const ODTableDefinition* table =
      currentTable_ < object->tables.size() ? &object->tables[currentTable_] : nullptr;
  const GridTexts* saved = nullptr;
  const TableValues* merged = nullptr;
  if (table) {
    auto byObject = savedTexts_.find(object->name);
    if (byObject != savedTexts_.end()) {
      auto byTable = byObject->second.find(table->name);
      if (byTable != byObject->second.end()) saved = &byTable->second;
    }
    auto mergedObject = merged_.find(object);
    if (mergedObject != merged_.end()) {
      auto mergedTable = mergedObject->second.find(toLowerCopy(table->name));
      if (mergedTable != mergedObject->second.end()) merged = &mergedTable->second;
    }
  }
  grid_.fill(object, table, saved, merged);
}

// Saves under the object and table the grid itself shows, which still name the old choice at the
// moment of a switch.
void GUIDefine::saveGridTexts() {
  const ObjectDefinition* object = grid_.currentObject();
  const ODTableDefinition* table = grid_.currentTable();
  if (!object || !table) return;
  savedTexts_[object->name][table->name] = grid_.rowTexts();
}

// Saving must come before the indices change. Switching resets the table to the first one.
void GUIDefine::switchToObject(std::size_t index) {
  if (index == currentObject_) return;
  saveGridTexts();
  currentObject_ = index;
  currentTable_ = 0;
  fillGrid();
  fillTableCombo();
}

// The row's object name is matched against objects_ without regard to letter case.
void GUIDefine::onObjectSelectionChange() {
  const int selected = objectList_.GetCurSel();
  if (selected < 0) return;
  CString entry;
  objectList_.GetText(selected, entry);
  const std::wstring name = lowerObjectName(entry);
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (toLowerCopy(objects_[i]->name) == name) {
      switchToObject(i);
      return;
    }
}

// Picking the table already shown returns without saving or refilling.
void GUIDefine::onTableSelectionChange() {
  const int selected = tableCombo_.GetCurSel();
  if (selected < 0 || currentObject_ >= objects_.size()) return;
  CString text;
  tableCombo_.GetLBText(selected, text);
  const auto& tables = objects_[currentObject_]->tables;
  for (std::size_t i = 0; i < tables.size(); ++i)
    if (equalsNoCase(tables[i].name, text.GetString())) {
      if (i == currentTable_) return;
      saveGridTexts();
      currentTable_ = i;
      fillGrid();
      return;
    }
}

// Nothing happens for an empty name, a page not yet created or an empty list; a name with no
// matching row leaves the selection as it is.
void GUIDefine::selectObjectByName(const CString& name) {
  if (name.IsEmpty() || !GetSafeHwnd() || objectList_.GetCount() == 0) return;
  const std::wstring wanted = toLowerCopy(name.GetString());
  for (int i = 0; i < objectList_.GetCount(); ++i) {
    CString entry;
    objectList_.GetText(i, entry);
    if (lowerObjectName(entry) == wanted) {
      objectList_.SetCurSel(i);
      onObjectSelectionChange();
      return;
    }
  }
}

void GUIDefine::documentToBeDeactivated(AcApDocument*) {
  // Clearing the pick-first set empties the page through the editor reactor.
  setPickfirst({});
  acedEditor->removeReactor(this);
  acedEditor->addReactor(this);
}

// --- Layout and splitter ---

CRect GUIDefine::splitterRect() const {
  CRect page;
  GetWindowRect(&page);
  CRect splitter;
  GetDlgItem(kSplitter)->GetWindowRect(&splitter);
  return CRect(splitter.left - page.left, splitter.top - page.top, splitter.right - page.left,
               splitter.bottom - page.top);
}

// The object list ends 4 pixels above the splitter. The combo starts 4 pixels below it, and the
// grid 30 below it, ending 5 pixels above the page bottom. Example: height 400 and splitter bottom
// 150 give a grid at y 180 that is 215 high.
void GUIDefine::placeAroundSplitter(int splitterTop, int splitterBottom) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  objectList_.SetWindowPos(nullptr, 5, 5, layoutWidth_ - 10, splitterTop - 9, flags);
  tableCombo_.SetWindowPos(nullptr, 5, splitterBottom + 4, layoutWidth_ - 10, 22, flags);
  grid_.SetWindowPos(nullptr, 5, splitterBottom + 30, layoutWidth_ - 10,
                     layoutHeight_ - splitterBottom - 35, flags);
}

// The splitter keeps its current top and height and only takes the new width; the other controls
// are then placed around it.
void GUIDefine::layout(int cx, int cy) {
  layoutWidth_ = cx;
  layoutHeight_ = cy;
  const CRect splitter = splitterRect();
  GetDlgItem(kSplitter)->SetWindowPos(nullptr, 10, splitter.top, cx - 20, splitter.Height(),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
  placeAroundSplitter(splitter.top, splitter.top + splitter.Height());
}

void GUIDefine::OnSize(UINT type, int cx, int cy) {
  if (!initialised_) return;
  CAcUiDialog::OnSize(type, cx, cy);
  layout(cx, cy);
}

// A drag starts only when the press falls within the grip. Default() still passes the click on.
void GUIDefine::OnLButtonDown(UINT flags, CPoint point) {
  if (flags & MK_LBUTTON) {
    CRect grip = splitterRect();
    grip.InflateRect(0, kSplitterGrip, 0, kSplitterGrip);
    if (grip.PtInRect(point)) {
      splitterDragging_ = true;
      lastMouse_ = point;
    }
  }
  Default();
}

// Mouse moves over the list, combo or grid go to those windows, not to the page. For this reason
// the drag is followed here for any window that has the page as an ancestor, with points converted
// to the page's window frame.
BOOL GUIDefine::PreTranslateMessage(MSG* msg) {
  CWnd* target = CWnd::FromHandle(msg->hwnd);
  bool ours = false;
  for (CWnd* w = target; w && !ours; w = w->GetParent()) ours = w == this;
  if (ours && msg->message == WM_MOUSEMOVE) {
    CRect targetRect;
    target->GetWindowRect(&targetRect);
    CRect page;
    GetWindowRect(&page);
    const CPoint point(GET_X_LPARAM(msg->lParam) + targetRect.left - page.left,
                       GET_Y_LPARAM(msg->lParam) + targetRect.top - page.top);
    // Moves with an unchanged y are skipped.
    if ((msg->wParam & MK_LBUTTON) && splitterDragging_ && point.y != lastMouse_.y) {
      const CRect splitter = splitterRect();
      // Example: page height 400, splitter height 6 and reserve 108 give a lowest top of 286; a y
      // of 20 is raised to 39.
      const int lowest = layoutHeight_ - splitter.Height() - kSplitterBottomReserve;
      int y = point.y;
      bool clamped = false;
      if (y < kSplitterMinTop) {
        y = kSplitterMinTop;
        clamped = true;
      }
      if (y > lowest) {
        y = lowest;
        clamped = true;
      }
      // Example: with a splitter 6 high, the top lands 3 below y.
      const int top = y + (splitter.Height() >> 1);
      GetDlgItem(kSplitter)->SetWindowPos(nullptr, 10, top, layoutWidth_ - 20, splitter.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE);
      placeAroundSplitter(top, top + splitter.Height());
      // A clamped move does not force an immediate repaint.
      if (!clamped) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    lastMouse_ = point;
  } else if (ours && msg->message == WM_LBUTTONUP) {
    // Any button release inside the page ends a drag.
    splitterDragging_ = false;
  }
  return CAcUiDialog::PreTranslateMessage(msg);
}
