#pragma once
// What a user does with the headless windows (the host's own API, not platform names): each
// action goes through the messages a real mouse or keyboard would cause, so notifications,
// PreTranslateMessage and reflection behave as on screen. Used by tests (host/testing) and by
// the hostshell commands that act on palettes and dialogs. An action that a user could not do
// (a hidden or disabled control, an unknown item) returns false and changes nothing.
#include <functional>
#include <string>

#include "afxdlg.h"
#include "afxtreectrl.h"

class CAdUiPalette;

namespace host::ui {

// --- Modal dialogs ---
// The next modal dialog runs this script after WM_INITDIALOG (click, type, then OK or Cancel).
void queueDialogScript(std::function<void(CDialog&)> script);
std::size_t pendingDialogScripts();
// Modal dialogs that had no script and were cancelled (a test that forgot one).
int unscriptedDialogCount();
void resetDialogScripts();
// Runs the user of a modal dialog: its script, the command input, or a cancel.
void runModalUser(CDialog& dialog);

// --- Controls ---
bool clickButton(CWnd* button);
// Gives the control the focus, as a click into it does.
bool focusWindow(CWnd* window);
// Types a whole new text into an edit control (focus first).
bool typeText(CWnd* edit, const std::wstring& text);
// Types characters one by one at the end of an edit's text: one EN_CHANGE per character.
bool typeCharacters(CWnd* edit, const std::wstring& characters);
// The left mouse button pressed, the mouse moved with it, the button released, at a point of
// the window's client area (the cursor goes there; a capturing window gets the messages).
bool mouseDown(CWnd* window, POINT client);
bool mouseMove(CWnd* window, POINT client);
bool mouseUp(CWnd* window, POINT client);
// Selects an entry of a list box (toggles it in a multiple-selection list) or a combo box.
bool selectEntry(CWnd* list, int index);
// A key press (WM_KEYDOWN) on the window that has the focus, or on `target` when given.
bool pressKey(UINT virtualKey, CWnd* target = nullptr);

// --- Trees ---
// Where the item lies (screen coordinates), its ancestors expanded first.
bool treeItemPoint(CTreeCtrl* tree, HTREEITEM item, POINT& screen);
bool clickTreeItem(CTreeCtrl* tree, HTREEITEM item);
bool doubleClickTreeItem(CTreeCtrl* tree, HTREEITEM item);
// Right click with the cursor on the item; null: on empty space below the items.
bool rightClickTreeItem(CTreeCtrl* tree, HTREEITEM item);
// Drags one item onto another (null: onto empty space below the items) with the left button.
bool dragTreeItem(CTreeCtrl* tree, HTREEITEM item, HTREEITEM target);
// Ends the open label edit: types the text and presses Enter, or presses Esc when `cancel`.
bool finishLabelEdit(CTreeCtrl* tree, const std::wstring& text, bool cancel);
// The item reached by a path of texts separated by '/', or null.
HTREEITEM findTreeItem(CTreeCtrl* tree, const std::wstring& path);

// --- Finding windows ---
// A descendant of `root` by control id ("102") or by window text (case ignored).
CWnd* findControl(CWnd* root, const std::wstring& idOrText);
// Sends WM_ACAD_KEEPFOCUS as the frame does before taking the focus back, to the window and
// (while it answers 0) to the dialogs it holds; the first non-zero answer, or 0.
LRESULT sendKeepFocus(CWnd* window);

// --- Text form and command form ---
// The window and its controls as text: kind, id, text, state, and the contents of trees,
// lists, combo boxes and grids.
std::wstring describeWindow(CWnd* window);
// The window and its descendants, one per line, each with its rectangle in its parent's client
// area ("x,y WxH").
std::wstring describeRectangles(CWnd* window);
// Whether the palette lets the frame take the focus, and the window that has the focus.
std::wstring describeFocus(CAdUiPalette* palette);
// A tree item's image ("TREEID PATH"): its indices, then the pixels of its image as rows of
// RRGGBB ("------" where the image is transparent). False when there is no such item.
bool describeTreeImage(CWnd* root, const std::wstring& args, std::wstring& out);
// Performs one action written as a line ("click 100", "dblclick 102 Pipe", "menu 32791",
// "drag 102 A B", "type 101 text", "select 103 2", "key Delete", "edit 102 A", "label text",
// "cancel-label", "append 101 c", "press 112 10 4", "move 105 10 60", "release 105 10 60",
// "cell 105 1 2", "editor text", "commit", "dragrow 105 0", "paint 105", "hover 105 0 0", "ok",
// "cancel"). `message` receives what to tell the user.
bool performAction(CWnd* root, const std::wstring& line, std::wstring& message);
// The actions a line may start with, for prompts.
const wchar_t* actionKeywords();

}  // namespace host::ui
