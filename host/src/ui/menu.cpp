/*
 * Emulates Win32 menus with a process-wide registry: menu contents keyed by counter values cast to
 * HMENU, a map from handles to their CMenu objects, a queue of preset choices and a log of shown
 * popups. LoadMenu and CreatePopupMenu make root menus, GetSubMenu lazily builds a child menu and
 * a CMenu that the parent owns, and destroying a root removes its children recursively.
 * TrackPopupMenu asks userChoice for a command and keeps it only if it names an enabled command of
 * that menu. It then logs the result and either returns it or posts WM_COMMAND.
 */
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "afxmenu.h"
#include "afxresource.h"
#include "editor.h"
#include "hostui.h"

namespace host::ui {
namespace {

struct MenuData {
  std::vector<MenuEntry> entries;
  std::vector<HMENU> subMenus;  // handles made for the popups, by position (null elsewhere)
  // Wrappers for the submenu handles, created lazily and owned here; both vectors stay the same
  // length as entries.
  std::vector<std::unique_ptr<CMenu>> subObjects;
  // CMenu::DestroyMenu frees only root menus; submenus go with their root.
  bool root = true;
};

struct Menus {
  std::map<HMENU, std::unique_ptr<MenuData>> data;
  std::map<HMENU, CMenu*> objects;
  std::uintptr_t next = 0x50000;
  std::deque<UINT> choices;
  std::vector<ShownMenu> shown;
};

Menus& menus() {
  static Menus* m = new Menus;
  return *m;
}

MenuData* find(HMENU h) {
  auto it = menus().data.find(h);
  return it == menus().data.end() ? nullptr : it->second.get();
}

HMENU makeMenu(std::vector<MenuEntry> entries, bool root) {
  Menus& m = menus();
  m.next += 0x10;
  HMENU h = reinterpret_cast<HMENU>(m.next);
  auto d = std::make_unique<MenuData>();
  d->entries = std::move(entries);
  d->root = root;
  d->subMenus.assign(d->entries.size(), nullptr);
  d->subObjects.resize(d->entries.size());
  m.data[h] = std::move(d);
  return h;
}

std::vector<MenuEntry> fromTemplate(const std::vector<HostMenuItem>& items) {
  std::vector<MenuEntry> out;
  for (const HostMenuItem& i : items) {
    MenuEntry e{i.id, i.text, i.flags, fromTemplate(i.children)};
    if (!e.children.empty()) e.flags |= MF_POPUP;
    // Items with neither text nor children become separators, and any item with children becomes a
    // popup, recursively.
    if (e.text.empty() && e.children.empty()) e.flags |= MF_SEPARATOR;
    out.push_back(std::move(e));
  }
  return out;
}

void destroyMenu(HMENU h) {
  MenuData* d = find(h);
  if (!d) return;
  for (size_t i = 0; i < d->subMenus.size(); ++i) {
    // Detaches the owned wrapper first, so its later destructor finds no handle and does not
    // destroy again.
    if (d->subObjects[i]) d->subObjects[i]->m_hMenu = nullptr;
    destroyMenu(d->subMenus[i]);
  }
  menus().objects.erase(h);
  menus().data.erase(h);
}

bool hasCommand(const std::vector<MenuEntry>& entries, UINT id) {
  for (const MenuEntry& e : entries) {
    // Only enabled plain commands count; popups and separators never match, whatever their id.
    if (!(e.flags & (MF_POPUP | MF_SEPARATOR)) && e.id == id && !(e.flags & (MF_GRAYED | MF_DISABLED))) return true;
    if (hasCommand(e.children, id)) return true;
  }
  return false;
}

// The user's choice: the one chosen beforehand, else (in hostshell) the command input.
UINT userChoice(const std::vector<MenuEntry>& entries) {
  Menus& m = menus();
  if (!m.choices.empty()) {
    const UINT id = m.choices.front();
    m.choices.pop_front();
    return id;
  }
  if (!answersFromCommandInput()) return 0;
  host::ed::print(L"Popup menu:\n" + menuText(entries, 1));
  for (;;) {
    std::wstring answer;
    if (!askCommandLine(L"Menu item (id or text, Enter for none): ", answer) || answer.empty()) return 0;
    UINT id = 0;
    // Text matches are case-insensitive over the whole tree, depth first, and the first non-popup
    // match wins; only when nothing matches is the answer read as a number.
    std::function<void(const std::vector<MenuEntry>&)> byText = [&](const std::vector<MenuEntry>& list) {
      for (const MenuEntry& e : list) {
        if (!id && !e.text.empty() && CString(e.text.c_str()).CompareNoCase(answer.c_str()) == 0 &&
            !(e.flags & MF_POPUP))
          id = e.id;
        byText(e.children);
      }
    };
    byText(entries);
    if (!id) id = static_cast<UINT>(_wtoi(answer.c_str()));
    // Invalid answers prompt again; only an empty answer or failed input ends the loop, returning
    // 0.
    if (hasCommand(entries, id)) return id;
    host::ed::print(L"No such menu item.\n");
  }
}

}  // namespace

void chooseMenuItem(UINT id) { menus().choices.push_back(id); }
const std::vector<ShownMenu>& shownMenus() { return menus().shown; }
void clearShownMenus() {
  menus().shown.clear();
  // Pending choices are dropped too, so leftovers cannot carry over into a later popup.
  menus().choices.clear();
}

const std::vector<MenuEntry>* menuEntries(HMENU menu) {
  MenuData* d = find(menu);
  return d ? &d->entries : nullptr;
}

std::wstring menuText(const std::vector<MenuEntry>& entries, int indent) {
  std::wstring out;
  for (const MenuEntry& e : entries) {
    // Two spaces per level: a popup named File holding command 5 Open prints "File" and then "  5
    // Open" at indent 0.
    out += std::wstring(static_cast<size_t>(indent) * 2, L' ');
    if (e.flags & MF_SEPARATOR)
      out += L"----\n";
    else if (e.flags & MF_POPUP)
      out += e.text + L"\n" + menuText(e.children, indent + 1);
    else
      out += std::to_wstring(e.id) + L" " + e.text + ((e.flags & (MF_GRAYED | MF_DISABLED)) ? L" (disabled)\n" : L"\n");
  }
  return out;
}

}  // namespace host::ui

using host::ui::find;

CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU menu) {
  auto& objects = host::ui::menus().objects;
  auto it = objects.find(menu);
  return it == objects.end() ? nullptr : it->second;
}

BOOL CMenu::LoadMenu(UINT id) {
  if (m_hMenu) return FALSE;
  const HostMenuTemplate* t = hostFindMenuTemplate(id);
  if (!t) return FALSE;
  m_hMenu = host::ui::makeMenu(host::ui::fromTemplate(t->items), true);
  host::ui::menus().objects[m_hMenu] = this;
  return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
  if (m_hMenu) return FALSE;
  m_hMenu = host::ui::makeMenu({}, true);
  host::ui::menus().objects[m_hMenu] = this;
  return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCTSTR text) {
  host::ui::MenuData* d = find(m_hMenu);
  if (!d) return FALSE;
  // For a popup, id holds the submenu handle. Its entries are copied now, so later changes to that
  // menu are not seen here, and the stored id becomes 0.
  host::ui::MenuEntry e{static_cast<UINT>(id), text ? text : L"", flags, {}};
  if (flags & MF_POPUP) {
    const auto* sub = host::ui::menuEntries(reinterpret_cast<HMENU>(id));
    if (sub) e.children = *sub;
    e.id = 0;
  }
  d->entries.push_back(std::move(e));
  d->subMenus.push_back(nullptr);
  d->subObjects.emplace_back();
  return TRUE;
}

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  host::ui::MenuData* d = find(m_hMenu);
  // A submenu wrapper only drops its handle; its data lives until its root menu is destroyed.
  if (d && d->root) host::ui::destroyMenu(m_hMenu);
  m_hMenu = nullptr;
  return TRUE;
}

CMenu* CMenu::GetSubMenu(int position) const {
  host::ui::MenuData* d = find(m_hMenu);
  if (!d || position < 0 || position >= static_cast<int>(d->entries.size())) return nullptr;
  if (!(d->entries[position].flags & MF_POPUP)) return nullptr;
  if (!d->subObjects[position]) {
    // The submenu is a copy of the entry's children, so edits made through it do not change the
    // parent's entries that TrackPopupMenu and hasCommand read.
    d->subMenus[position] = host::ui::makeMenu(d->entries[position].children, false);
    d->subObjects[position] = std::make_unique<CMenu>();
    d->subObjects[position]->m_hMenu = d->subMenus[position];
    host::ui::menus().objects[d->subMenus[position]] = d->subObjects[position].get();
  }
  return d->subObjects[position].get();
}

int CMenu::GetMenuItemCount() const {
  host::ui::MenuData* d = find(m_hMenu);
  return d ? static_cast<int>(d->entries.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const {
  host::ui::MenuData* d = find(m_hMenu);
  if (!d || position < 0 || position >= static_cast<int>(d->entries.size())) return 0;
  const auto& e = d->entries[position];
  // Popups report -1 and separators 0, the same 0 returned for out-of-range positions.
  if (e.flags & MF_POPUP) return static_cast<UINT>(-1);
  return (e.flags & MF_SEPARATOR) ? 0 : e.id;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  text.Empty();
  host::ui::MenuData* d = find(m_hMenu);
  if (!d) return 0;
  for (size_t i = 0; i < d->entries.size(); ++i) {
    const bool hit = (flags & MF_BYPOSITION) ? i == item : d->entries[i].id == item;
    if (hit) {
      text = d->entries[i].text.c_str();
      return text.GetLength();
    }
  }
  return 0;
}

UINT CMenu::EnableMenuItem(UINT item, UINT enable) {
  host::ui::MenuData* d = find(m_hMenu);
  if (!d) return static_cast<UINT>(-1);
  for (size_t i = 0; i < d->entries.size(); ++i) {
    auto& e = d->entries[i];
    if ((enable & MF_BYPOSITION) ? i == item : e.id == item) {
      const UINT previous = e.flags & (MF_GRAYED | MF_DISABLED);
      // Replaces only the gray and disabled bits and returns the old ones; -1 means no item at
      // this level matched.
      e.flags = (e.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
      return previous;
    }
  }
  return static_cast<UINT>(-1);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT) {
  host::ui::MenuData* d = find(m_hMenu);
  if (!d || !owner || !owner->GetSafeHwnd()) return FALSE;
  host::ui::ShownMenu shown{d->entries, POINT{x, y}, owner->GetSafeHwnd(), flags, 0};
  UINT id = host::ui::userChoice(d->entries);
  if (id && !host::ui::hasCommand(d->entries, id)) id = 0;  // not an entry of this menu
  shown.chosen = id;
  host::ui::menus().shown.push_back(shown);
  // With TPM_RETURNCMD the id is returned (0 for none) and nothing is posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
  if (id) owner->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  return TRUE;
}
