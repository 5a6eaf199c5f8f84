#pragma once
// Menus loaded from a module's resources, and popup menus. Headless, TrackPopupMenu returns at
// once with the entry the user chose beforehand (host::ui::chooseMenuItem), or, when the host
// answers from the command input, with the entry typed there. Without TPM_RETURNCMD the choice
// is posted to the owner as WM_COMMAND, so it arrives after the caller's handler has returned.
#include <vector>

#include "afxwnd.h"

#define MF_STRING 0x0000u
#define MF_GRAYED 0x0001u
#define MF_DISABLED 0x0002u
#define MF_CHECKED 0x0008u
#define MF_POPUP 0x0010u
#define MF_SEPARATOR 0x0800u
#define MF_BYCOMMAND 0x0000u
#define MF_BYPOSITION 0x0400u
#define MF_ENABLED 0x0000u
#define TPM_LEFTALIGN 0x0000u
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

class CMenu : public CObject {
 public:
  CMenu() = default;
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }
  static CMenu* FromHandle(HMENU menu);

  // Looks the menu up by the resource rule (current resource handle, then the chain).
  BOOL LoadMenu(UINT id);
  BOOL CreatePopupMenu();
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
  BOOL DestroyMenu();
  CMenu* GetSubMenu(int position) const;
  int GetMenuItemCount() const;
  UINT GetMenuItemID(int position) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  UINT EnableMenuItem(UINT item, UINT enable);
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};

namespace host::ui {
struct MenuEntry {
  UINT id = 0;
  std::wstring text;  // empty for a separator
  UINT flags = 0;
  std::vector<MenuEntry> children;
};
struct ShownMenu {
  std::vector<MenuEntry> entries;
  POINT at{0, 0};
  HWND owner = nullptr;
  UINT flags = 0;
  UINT chosen = 0;
};
// The entry the next popup menu returns (0: the menu is dismissed).
void chooseMenuItem(UINT id);
// Every popup menu shown, in order.
const std::vector<ShownMenu>& shownMenus();
void clearShownMenus();
// The entries of a live menu.
const std::vector<MenuEntry>* menuEntries(HMENU menu);
// "32768 Load Description" lines, with "----" for separators and an indent for sub-menus.
std::wstring menuText(const std::vector<MenuEntry>& entries, int indent = 0);
}  // namespace host::ui
