// The pages' test fixture.
#include "PageFixture.h"

#include <codecvt>
#include <locale>

#include "afxframe.h"
#include "afxmenu.h"
#include "commands/frame/CommandFrame.h"
#include "hostui.h"
#include "model/TextUtil.h"
#include "resources/ResourceIds.h"
#include "uidriver.h"

namespace guitest {

namespace {

// The object names given are the lower-case keys that addObject puts into the description's map,
// so a name with no entry there ("missing") can be placed in a class.
ClassNode classNode(const std::wstring& name, bool flag, std::vector<std::wstring> objects,
                    std::vector<ClassNode> children = {}) {
  ClassNode node;
  node.name = name;
  node.flag = flag;
  node.objects.assign(objects.begin(), objects.end());
  node.children = std::move(children);
  return node;
}

void addObject(Description& d, const std::wstring& name, bool drawable,
               const std::wstring& icon = L"") {
  // The map is keyed by the lower-cased name while the definition keeps the name as given: "Pipe"
  // is stored under "pipe" and shown as "Pipe".
  ObjectEntry& entry = d.objects[toLowerCopy(name)];
  entry.drawable = drawable;
  entry.icon = icon;
  entry.definition = ObjectDefinition(name, L"Line");
}

}  // namespace

Description sampleDescription(const std::wstring& path, const std::wstring& pipeIcon) {
  Description d;
  d.path = path;
  d.classRoot.flag = true;
  d.classRoot.children = {
      classNode(L"Roads", true, {L"pipe", L"valve", L"missing"},
                {classNode(L"Small", true, {L"tap"})}),
      classNode(L"Hidden", false, {}, {classNode(L"Deep", true, {L"pump"})}),
      classNode(L"Empty", true, {L"ghost"}),
  };
  d.classRoot.objects = {L"sign"};
  // Only Pipe can get an icon; the default empty path leaves it without one.
  addObject(d, L"Pipe", true, pipeIcon);
  addObject(d, L"Valve", true);
  addObject(d, L"Tap", true);
  addObject(d, L"Pump", true);
  addObject(d, L"Ghost", false);
  addObject(d, L"Sign", true);
  return d;
}

// Walks the siblings from first, or from the root item when first is null, and recurses into each
// item's children so they appear in parentheses after its text.
std::wstring treeText(const CTreeCtrl& tree, HTREEITEM first) {
  std::wstring out;
  for (HTREEITEM item = first ? first : tree.GetRootItem(); item;
       item = tree.GetNextSiblingItem(item)) {
    if (!out.empty()) out += L",";
    out += tree.GetItemText(item).GetString();
    if (HTREEITEM child = tree.GetChildItem(item)) out += L"(" + treeText(tree, child) + L")";
  }
  return out;
}

// Only top-level items, each followed by ";" including the last, so an empty tree gives an empty
// string.
std::wstring rootTexts(const CTreeCtrl& tree) {
  std::wstring out;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
    out += std::wstring(tree.GetItemText(item).GetString()) + L";";
  return out;
}

std::string bmpBytes(int width, int height, COLORREF colour) {
  // Each pixel row is padded to a multiple of four bytes: width 18 gives 54 bytes, rounded up to
  // 56, and height 18 then needs 1008 data bytes after the 54-byte header.
  const int rowSize = (width * 3 + 3) / 4 * 4;
  const int dataSize = rowSize * height;
  std::string b(54 + static_cast<std::size_t>(dataSize), '\0');
  // Stores v little-endian in the four bytes from at.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      b[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  // The header fields follow the BMP layout: file size at 2, pixel offset 54 at 10, info header
  // size 40 at 14, then width, height, one plane and 24 bits per pixel; the bytes left zero mean
  // no compression.
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  put32(34, static_cast<std::uint32_t>(dataSize));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t at = 54 + static_cast<std::size_t>(y * rowSize + x * 3);
      // COLORREF keeps red in its low byte while BMP pixels are stored blue, green, red, so the
      // bytes are taken in reverse order here.
      b[at] = static_cast<char>((colour >> 16) & 0xFF);
      b[at + 1] = static_cast<char>((colour >> 8) & 0xFF);
      b[at + 2] = static_cast<char>(colour & 0xFF);
    }
  return b;
}

std::wstring utf8ToWide(const std::string& text) {
  // std::wstring_convert throws std::range_error on bytes that are not valid UTF-8.
  std::wstring_convert<std::codecvt_utf8<wchar_t>> convert;
  return convert.from_bytes(text);
}

std::string wideToUtf8(const std::wstring& text) {
  std::wstring_convert<std::codecvt_utf8<wchar_t>> convert;
  return convert.to_bytes(text);
}

void PageTest::SetUp() {
  // The module's resources are pointed at the current handle before any page is made from its
  // dialog resource; TearDown sets it back to null.
  setModuleResourceHandle(AfxGetResourceHandle());
  host::ui::clearShownMenus();
  ASSERT_TRUE(palette_.CreateEx(0, L"Palette", L"", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 250, 500}, nullptr, 0));
  ASSERT_TRUE(gui_.Create(res::kClassificationPage, &palette_));
  ASSERT_TRUE(recent_.Create(res::kRecentPage, &palette_));
  ASSERT_TRUE(favorites_.Create(res::kFavoritesPage, &palette_));
  for (CWnd* page :
       {static_cast<CWnd*>(&gui_), static_cast<CWnd*>(&recent_), static_cast<CWnd*>(&favorites_)}) {
    page->ShowWindow(SW_SHOW);
    page->MoveWindow(0, 0, 250, 500);
  }
  // The links are made after all three pages exist: Recent and Favorites both point at the
  // Classification page, which points back at Favorites.
  recent_.linkClassification(&gui_);
  favorites_.linkClassification(&gui_);
  gui_.linkFavorites(&favorites_);
  // The description is only built here; no page is given it until a test calls refreshTree.
  description_ = sampleDescription(L"C:\\work\\Roads.txt");
  sandbox_.makeFolder(L"C:\\work");
}

void PageTest::TearDown() {
  // Messages still queued are delivered before the palette, and with it its child pages, is
  // destroyed.
  host::ui::pumpMessages();
  palette_.DestroyWindow();
  setModuleResourceHandle(nullptr);
}

std::wstring PageTest::sent() const {
  return session_.editor().input().bufferText() + session_.editor().input().deferredText();
}

void PageTest::clearSent() { session_.editor().input().clear(); }

void PageTest::focusAway() { gui_.GetDlgItem(res::kSearchEdit)->SetFocus(); }

bool PageTest::frameHasFocus() const {
  // Without a frame window the answer is false.
  CWnd* frame = acedGetAcadFrame();
  return frame && CWnd::GetFocus() == frame;
}

void PageTest::choose(UINT id) { host::ui::chooseMenuItem(id); }

void PageTest::pump() { host::ui::pumpMessages(); }

}  // namespace guitest
