// A small module with a palette, for the palette transcript test: a palette set holding one
// palette whose page has a tree, a sorted list, a search edit and buttons that open a popup
// menu, a message box and a modal dialog. What the page does goes to the command line as
// command strings, as the real pages do.
#include "accmd.h"
#include "acdocman.h"
#include "acedads.h"
#include "acrxapp.h"
#include "acui.h"
#include "acuidialog.h"
#include "aduipaletteset.h"
#include "afxgdi.h"
#include "afximagelist.h"
#include "afxlistbox.h"
#include "afxmenu.h"
#include "afxresource.h"
#include "afxtreectrl.h"
#include "objbase.h"
#include "winuser.h"

namespace {

// Resource ids: kPage is the palette page template, kOptions the modal options dialog and kMenu
// the tree's popup menu, all keys of the table built by resources().
constexpr UINT kPage = 300, kOptions = 301, kMenu = 302;
// Command ids of the popup's Select and Remove entries, routed to Page through ON_COMMAND.
constexpr UINT kMenuSelect = 32001, kMenuRemove = 32002;

// Adds WS_CHILD | WS_VISIBLE to every control, so the item lists below give only the class styles.
HostDialogItem item(UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, short x, short y,
                    short cx, short cy) {
  return hostDialogItem(id, cls, text, style | WS_CHILD | WS_VISIBLE, x, y, cx, cy);
}

HostResourceTable resources() {
  HostResourceTable t;
  HostDialogTemplate page;
  page.style = WS_CHILD;
  page.cx = 220;
  page.cy = 200;
  // Ids 100 to 104 are the ones Page's message map and DoDataExchange use: Ask, Options, the
  // search edit, the tree whose labels can be edited, and the list that sorts and notifies.
  page.items = {item(100, WC_BUTTON, L"Ask", BS_PUSHBUTTON, 3, 1, 31, 14),
                item(104, WC_BUTTON, L"Options", BS_PUSHBUTTON, 35, 1, 31, 14),
                item(101, WC_EDIT, L"", ES_AUTOHSCROLL, 31, 22, 180, 14),
                item(102, WC_TREEVIEW, L"", TVS_HASBUTTONS | TVS_EDITLABELS, 7, 38, 204, 80),
                item(103, WC_LISTBOX, L"", LBS_SORT | LBS_NOTIFY, 7, 120, 204, 60)};
  t.dialogs[kPage] = page;
  HostDialogTemplate options;
  options.caption = L"Options";
  options.style = WS_POPUP | WS_CAPTION;
  options.cx = 150;
  options.cy = 40;
  options.items = {item(IDOK, WC_BUTTON, L"OK", BS_DEFPUSHBUTTON, 90, 7, 50, 14),
                   item(IDCANCEL, WC_BUTTON, L"Cancel", BS_PUSHBUTTON, 90, 23, 50, 14),
                   item(106, WC_BUTTON, L"Keep records", BS_AUTOCHECKBOX, 7, 7, 70, 10)};
  t.dialogs[kOptions] = options;
  HostMenuTemplate menu;
  // One popup, "Item", holding Select, a separator (id 0, no text) and Remove; onRClick shows this
  // submenu.
  menu.items.push_back(
      HostMenuItem{0,
                   L"Item",
                   0,
                   {HostMenuItem{kMenuSelect, L"Select", 0, {}}, HostMenuItem{0, L"", 0, {}},
                    HostMenuItem{kMenuRemove, L"Remove", 0, {}}}});
  t.menus[kMenu] = menu;
  return t;
}

// Built once at load from resources() and kept for the module's lifetime.
const HostModuleResources g_resources(resources());
AFX_EXTENSION_MODULE g_extension;
// Shared by OptionsDialog, which reads it at init and writes it on OK, and Page::onOptions, which
// prints it. It starts at 1, so the box starts ticked.
int g_keepRecords = 1;

// Queues text on the current document's command line; with no current document nothing is sent.
// The callers' trailing "\n" ends the command's input.
void send(const CString& text) {
  if (AcApDocument* doc = acDocManager->curDocument())
    acDocManager->sendStringToExecute(doc, text, true, false, false);
}

class OptionsDialog : public CAcUiDialog {
 public:
  OptionsDialog() : CAcUiDialog(kOptions) {}
  BOOL OnInitDialog() override {
    CAcUiDialog::OnInitDialog();
    CheckDlgButton(106, static_cast<UINT>(g_keepRecords));
    return TRUE;
  }
  // OK is mapped here instead of the default handler. The box is read after the base OnOK, so only
  // OK changes g_keepRecords and Cancel leaves it.
  void onOk() {
    CAcUiDialog::OnOK();
    g_keepRecords = static_cast<int>(IsDlgButtonChecked(106));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OptionsDialog, CAcUiDialog)
  ON_BN_CLICKED(IDOK, &OptionsDialog::onOk)
END_MESSAGE_MAP()

class Page : public CAcUiDialog {
 public:
  Page() : CAcUiDialog(kPage) {}
  CTreeCtrl tree;
  CListBox list;
  // Created on the first fill, owned by the page; the tree only refers to it.
  CImageList images;

  // One red image of 3 x 2 pixels whose second pixel is the transparent colour.
  void makeImages() {
    // A 24-bit list of 3 x 2 images with room for 1, growing by 1.
    images.Create(3, 2, ILC_COLOR24, 1, 1);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 3, 2);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 3, 2, RGB(255, 0, 0));
    dc.FillSolidRect(1, 0, 1, 1, RGB(255, 0, 255));
    dc.SelectObject(old);
    images.Add(&bitmap, RGB(255, 0, 255));
    bitmap.DeleteObject();
    tree.SetImageList(&images, TVSIL_NORMAL);
  }

  // Empties the tree and the list before filling them, so repeated calls give the same content.
  // The result is Fruits with the leaves Apple and Pear, plus Stone at the top level.
  void fill() {
    if (!images.GetSafeHandle()) makeImages();
    tree.DeleteAllItems();
    HTREEITEM fruits = tree.InsertItem(L"Fruits");
    for (const wchar_t* name : {L"Apple", L"Pear"}) tree.InsertItem(name, 0, 0, fruits);
    tree.InsertItem(L"Stone");
    list.ResetContent();
    // LBS_SORT sorts the entries, so the order shown need not be the order they were added.
    for (const wchar_t* name : {L"pear", L"Apple", L"stone"}) list.AddString(name);
  }
  // Binds tree and list to controls 102 and 103 while the page is created, which is why fill only
  // runs after Create.
  void DoDataExchange(CDataExchange* dx) override {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, 102, tree);
    DDX_Control(dx, 103, list);
  }
  // Enter and Escape reach the page as IDOK and IDCANCEL. They never reach the base class; instead
  // focus goes to the host frame and FALSE is returned.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
      acedGetAcadFrame()->SetFocus();
      return FALSE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
  }
  // Answers TRUE to every WM_ACAD_KEEPFOCUS.
  LRESULT onKeepFocus(WPARAM, LPARAM) { return TRUE; }
  // Only leaves send anything: double-clicking Apple sends "\003\003uitest_echo Apple\n", while
  // Fruits, which has children, sends nothing.
  void onDblClk(NMHDR*, LRESULT* result) {
    HTREEITEM h = tree.GetSelectedItem();
    // As the menus do, "^C^C" first: a command the user is in is cancelled.
    if (h && !tree.ItemHasChildren(h)) send(L"\003\003uitest_echo " + tree.GetItemText(h) + L"\n");
    *result = 0;
  }
  // The cursor comes in screen coordinates; HitTest needs tree coordinates, while the menu is
  // placed at the screen point. The hit item is selected first, so onMenu reads it. Empty space
  // gets no menu, and a result of 1 marks the click as handled.
  void onRClick(NMHDR*, LRESULT* result) {
    CPoint p;
    GetCursorPos(&p);
    CPoint client = p;
    tree.ScreenToClient(&client);
    if (HTREEITEM h = tree.HitTest(client)) {
      tree.SelectItem(h);
      CMenu menu;
      menu.LoadMenu(kMenu);
      // The page owns the menu, so Select and Remove arrive at onSelect and onRemove through its
      // message map.
      menu.GetSubMenu(0)->TrackPopupMenu(0, p.x, p.y, this);
      menu.DestroyMenu();
    }
    *result = 1;
  }
  void onSelect() { onMenu(L"select"); }
  void onRemove() { onMenu(L"remove"); }
  // Remove on Pear sends "uitest_echo remove Pear\n". There is no ^C^C prefix, unlike a
  // double-click.
  void onMenu(const wchar_t* what) {
    if (HTREEITEM h = tree.GetSelectedItem())
      send(CString(L"uitest_echo ") + what + L" " + tree.GetItemText(h) + L"\n");
  }
  // A nonzero result cancels the label edit, so items with children, such as Fruits, cannot be
  // renamed while leaves can.
  void onBeginEdit(NMHDR* header, LRESULT* result) {
    *result =
        tree.ItemHasChildren(reinterpret_cast<NMTVDISPINFO*>(header)->item.hItem) ? TRUE : FALSE;
  }
  // pszText is null when the user cancels the edit; otherwise TRUE accepts the new label.
  void onEndEdit(NMHDR* header, LRESULT* result) {
    *result = reinterpret_cast<NMTVDISPINFO*>(header)->item.pszText ? TRUE : FALSE;
  }
  void onAsk() {
    const int answer =
        MessageBoxW(GetSafeHwnd(), L"Remove every record?", L"UITEST", MB_YESNO | MB_ICONQUESTION);
    acutPrintf(L"The answer was %s.\n", answer == IDYES ? L"yes" : L"no");
  }
  // Prints the outcome together with the current flag, for example "Options gave OK, keep records
  // 0." after unticking the box.
  void onOptions() {
    OptionsDialog dialog;
    const INT_PTR result = dialog.DoModal();
    acutPrintf(L"Options gave %s, keep records %i.\n", result == IDOK ? L"OK" : L"Cancel",
               g_keepRecords);
  }
  // Runs on every change of the edit, so each keystroke prints the whole text typed so far.
  void onSearch() {
    CString text;
    GetDlgItemText(101, text);
    acutPrintf(L"Searching for \"%s\".\n", text.GetString());
  }
  void onListChange() {
    CString text;
    list.GetText(list.GetCurSel(), text);
    acutPrintf(L"Chosen: %s\n", text.GetString());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CAcUiDialog)
  ON_MESSAGE(WM_ACAD_KEEPFOCUS, &Page::onKeepFocus)
  ON_NOTIFY(NM_DBLCLK, 102, &Page::onDblClk)
  ON_NOTIFY(NM_RCLICK, 102, &Page::onRClick)
  ON_NOTIFY(TVN_BEGINLABELEDIT, 102, &Page::onBeginEdit)
  ON_NOTIFY(TVN_ENDLABELEDIT, 102, &Page::onEndEdit)
  ON_COMMAND(kMenuSelect, &Page::onSelect)
  ON_COMMAND(kMenuRemove, &Page::onRemove)
  ON_BN_CLICKED(100, &Page::onAsk)
  ON_BN_CLICKED(104, &Page::onOptions)
  ON_EN_CHANGE(101, &Page::onSearch)
  ON_LBN_SELCHANGE(103, &Page::onListChange)
END_MESSAGE_MAP()

class TreePalette : public CAdUiPalette {
 public:
  Page page;
  // A base failure (-1) aborts creation. Otherwise the page is created as a child, moved to (0, 0)
  // at the palette's size, and filled only after its controls are bound.
  int OnCreate(LPCREATESTRUCT cs) {
    if (CAdUiPalette::OnCreate(cs) == -1) return -1;
    page.Create(kPage, this);
    page.ShowWindow(SW_SHOW);
    CRect r;
    GetWindowRect(&r);
    page.MoveWindow(0, 0, r.Width(), r.Height(), TRUE);
    page.fill();
    return 0;
  }
  void OnSize(UINT type, int cx, int cy) {
    CAdUiPalette::OnSize(type, cx, cy);
    // Sizes that arrive before the page has a window are skipped.
    if (page.GetSafeHwnd()) page.MoveWindow(0, 0, cx, cy, TRUE);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TreePalette, CAdUiPalette)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CAdUiPaletteSet* g_set = nullptr;

// UITEST_PALETTE: creates the set once, then shows it.
void cmdPalette() {
  // The set is built on the first call only; later calls just show it again.
  if (!g_set) {
    g_set = new CAdUiPaletteSet(0);
    g_set->Create(L"UITEST", WS_OVERLAPPED | WS_DLGFRAME, CRect(0, 0, 250, 500), acedGetAcadFrame(),
                  46);
    CLSID id{};
    // Parses the fixed CLSID text into id; the same id goes to SetToolID and AdUiRegisterTool.
    CLSIDFromString(L"{81E9ECE7-E218-4800-B33B-DCF82C573ABB}", &id);
    g_set->SetToolID(&id);
    AdUiRegisterTool(L"UITEST", L"UITEST", &id);
    auto* palette = new TreePalette;
    palette->Create(WS_CHILD | WS_VISIBLE, L"Tree", g_set);
    g_set->AddPalette(palette);
    g_set->EnableDocking(CBRS_ALIGN_ANY);
    g_set->RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, nullptr);
  }
  // Runs on every call, so the set comes back after the user closes it.
  acedGetAcadFrame()->ShowControlBar(g_set, TRUE, FALSE);
}

// UITEST_ECHO: prints what the palette sent.
void cmdEcho() {
  ACHAR text[133];
  // A nonzero first argument lets the string contain spaces, so "remove Pear" arrives as one
  // answer, ended by the newline.
  if (acedGetString(1, L"Text: ", text) == RTNORM) acutPrintf(L"Echo: %s\n", text);
}

class PaletteApp : public AcRxArxApp {
 public:
  // Registers both commands in group UITEST, which On_kUnloadAppMsg removes as a whole.
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    AcRx::AppRetCode rc = AcRxArxApp::On_kInitAppMsg(pkt);
    acedRegCmds->addCommand(L"UITEST", L"UITEST_PALETTE", L"UITEST_PALETTE", ACRX_CMD_MODAL,
                            cmdPalette);
    acedRegCmds->addCommand(L"UITEST", L"UITEST_ECHO", L"UITEST_ECHO", ACRX_CMD_MODAL, cmdEcho);
    return rc;
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
    // The palette set's window is destroyed before the object is deleted, and g_set is reset so a
    // new UITEST_PALETTE would build a fresh set.
    if (g_set) {
      g_set->DestroyWindow();
      delete g_set;
      g_set = nullptr;
    }
    acedRegCmds->removeGroup(L"UITEST");
    return AcRxArxApp::On_kUnloadAppMsg(pkt);
  }
  void RegisterServerComponents() override {}
};

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason,
                                                               void*) {
  // Reason 1 is process attach and 0 is process detach; on attach the extension module is set up
  // before the AcUi DLL is initialised.
  if (reason == 1) {
    if (!AfxInitExtensionModule(g_extension, instance)) return FALSE;
    new CDynLinkLibrary(g_extension);
    InitAcUiDLL();
  } else if (reason == 0) {
    AfxTermExtensionModule(g_extension);
  }
  return TRUE;
}

IMPLEMENT_ARX_ENTRYPOINT(PaletteApp)
