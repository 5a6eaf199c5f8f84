// The Classification page: tree, icons, search and double click.
#include "gui/GUI.h"

#include <algorithm>

#include "atlimage.h"
#include "commands/frame/CommandLine.h"
#include "gui/GUIFavorites.h"
#include "model/Description.h"
#include "model/TextUtil.h"
#include "resources/ResourceIds.h"
#include "winuser.h"

namespace {

// Every image in the list is this square size; icon files of any other size are scaled into it by
// addIcon.
constexpr int kIconSize = 18;
constexpr COLORREF kMaskColour = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

// The command range sends every id from kLoadDescription to kAbout to onMenuCommand, which then
// sorts out the ones that are not this page's.
BEGIN_MESSAGE_MAP(GUI, GUIPalettePage)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_EN_SETFOCUS(res::kSearchEdit, &GUI::onSearchFocus)
  ON_EN_CHANGE(res::kSearchEdit, &GUI::onSearchChange)
  ON_NOTIFY(NM_DBLCLK, res::kTree, &GUI::onDoubleClick)
  ON_BN_CLICKED(res::kFileButton, &GUI::onFileButton)
  ON_BN_CLICKED(res::kEditButton, &GUI::onEditButton)
  ON_BN_CLICKED(res::kCheckButton, &GUI::onCheckButton)
  ON_BN_CLICKED(res::kInfoButton, &GUI::onInfoButton)
  ON_NOTIFY(NM_RCLICK, res::kTree, &GUI::onRightClick)
  ON_COMMAND_RANGE(res::kLoadDescription, res::kAbout, &GUI::onMenuCommand)
END_MESSAGE_MAP()

GUI::GUI(CWnd* parent, HINSTANCE resource)
    : GUIPalettePage(res::kClassificationPage, parent, resource) {}

GUI::~GUI() = default;

void GUI::DoDataExchange(CDataExchange* dx) {
  CAcUiDialog::DoDataExchange(dx);
  DDX_Control(dx, res::kTree, tree_);
}

// Builds the all-white default bitmap used for classes and objects without a loaded icon. It also
// resets the node lists to the single root entry at index 0, which fillTree and markMatches rely
// on. initialised_ keeps OnSize from moving controls before this has run.
BOOL GUI::OnInitDialog() {
  CAcUiDialog::OnInitDialog();
  CClientDC dc(this);
  defaultBitmap_.CreateCompatibleBitmap(&dc, kIconSize, kIconSize);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&defaultBitmap_);
  memory.FillSolidRect(0, 0, kIconSize, kIconSize, kWhite);
  memory.SelectObject(old);
  description_ = nullptr;
  nodes_.assign(1, FilterNode{});
  nodeItems_.assign(1, NodeItem{});
  initialised_ = true;
  return TRUE;
}

// Example: cx 200 and cy 300 give a search edit 150 wide and a tree 190 wide and 242 high,
// starting at y 53.
void GUI::OnSize(UINT type, int cx, int cy) {
  if (!initialised_) return;
  CAcUiDialog::OnSize(type, cx, cy);
  if (CWnd* edit = GetDlgItem(res::kSearchEdit)) edit->MoveWindow(45, 29, cx - 50, 21);
  if (CWnd* tree = GetDlgItem(res::kTree)) tree->MoveWindow(5, 53, cx - 10, cy - 58);
}

// The tree is cleared while the image list still exists, and clearing also detaches the list from
// the tree.
void GUI::OnDestroy() {
  CAcUiDialog::OnDestroy();
  clearTree();
  imageList_.DeleteImageList();
  defaultBitmap_.DeleteObject();
  description_ = nullptr;
  initialised_ = false;
}

// Remove(-1) drops every image but keeps the list handle for reuse. icons_ is cleared at the same
// time, so that no entry keeps an index into the emptied list.
void GUI::clearTree() {
  if (tree_.GetSafeHwnd()) {
    tree_.DeleteAllItems();
    tree_.SetImageList(nullptr, TVSIL_NORMAL);
  }
  if (imageList_.GetSafeHandle()) imageList_.Remove(-1);
  icons_.clear();
}

void GUI::refreshTree(Description* description) {
  clearTree();
  if (!imageList_.GetSafeHandle()) imageList_.Create(kIconSize, kIconSize, ILC_COLOR24, 0, 1);
  // The default image is added first into the emptied or new list, so it takes index 0.
  defaultImage_ = imageList_.Add(&defaultBitmap_, kMaskColour);
  description_ = description;
  nodes_.assign(1, FilterNode{});
  nodeItems_.assign(1, NodeItem{});
  firstNode_.clear();
  if (!description_) return;

  // Class icons are loaded only for classes that contain objects, the same test buildNodes uses.
  if (description_->countObjects(description_->classRoot) > 0)
    addClassIcons(description_->classRoot);
  // Every described object's icon is loaded, drawable or not.
  for (const auto& [key, entry] : description_->objects) addIcon(entry.icon);
  tree_.SetImageList(&imageList_, TVSIL_NORMAL);
  // Nodes are built only after all icons are in, so that iconImage finds their indices.
  buildNodes(description_->classRoot, 0);

  CString text;
  GetDlgItemText(res::kSearchEdit, text);
  // A search that matches nothing leaves the whole tree, so that a refresh never hides it.
  fillTree(!text.IsEmpty() && markMatches(text.GetString()));
  // The image indices changed: the favourites shown with this list must follow.
  if (favorites_) favorites_->updateImages();
}

void GUI::addClassIcons(const ClassNode& node) {
  addIcon(node.icon);
  for (const ClassNode& child : node.children)
    if (description_->countObjects(child) > 0) addClassIcons(child);
}

// Each path is loaded at most once. A file that fails to load gets no entry, so iconImage gives
// the default image for it. An image that is not 18 x 18 is scaled to keep its aspect ratio,
// placed at the left and centred vertically on white. Example: a 36 x 18 image gets scale 0.5 and
// is drawn 18 x 9 at y 4.
void GUI::addIcon(const std::wstring& path) {
  if (path.empty() || icons_.count(path)) return;
  CImage image;
  if (FAILED(image.Load(path.c_str())) || image.IsNull()) return;
  auto bitmap = std::make_unique<CBitmap>();
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (width == kIconSize && height == kIconSize) {
    // Detach hands the image's bitmap handle over to the CBitmap, so image no longer owns it.
    bitmap->Attach(image.Detach());
  } else {
    CClientDC dc(this);
    bitmap->CreateCompatibleBitmap(&dc, kIconSize, kIconSize);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(bitmap.get());
    memory.FillSolidRect(0, 0, kIconSize, kIconSize, kWhite);
    const float scale = std::min(static_cast<float>(kIconSize) / static_cast<float>(width),
                                 static_cast<float>(kIconSize) / static_cast<float>(height));
    const float scaledWidth = static_cast<float>(width) * scale;
    const float scaledHeight = static_cast<float>(height) * scale;
    image.StretchBlt(memory.GetSafeHdc(), 0,
                     static_cast<int>((static_cast<float>(kIconSize) - scaledHeight) * 0.5f),
                     static_cast<int>(scaledWidth), static_cast<int>(scaledHeight), 0, 0, width,
                     height, SRCCOPY);
    memory.SelectObject(old);
    image.Destroy();
  }
  const int index = imageList_.Add(bitmap.get(), kMaskColour);
  // The CBitmap is held in icons_ until clearTree empties the map.
  icons_[path] = IconEntry{std::move(bitmap), index};
}

int GUI::iconImage(const std::wstring& path) const {
  auto it = icons_.find(path);
  return it == icons_.end() ? defaultImage_ : it->second.image;
}

// Child classes first (with `flag` set and objects below them), each followed by its own
// subtree, then the drawable objects the class lists: the order the tree shows them in.
void GUI::buildNodes(const ClassNode& node, std::int64_t parent) {
  // A class with flag unset or without objects is skipped with its whole subtree, because the
  // recursion only follows kept classes. A kept class's index is taken before the push, so its
  // children record it as their parent.
  for (const ClassNode& child : node.children) {
    if (!child.flag || description_->countObjects(child) == 0) continue;
    const auto index = static_cast<std::int64_t>(nodes_.size());
    const std::wstring key = toLowerCopy(child.name);
    nodes_.push_back(FilterNode{true, key, parent});
    nodeItems_.push_back(NodeItem{child.name, iconImage(child.icon)});
    // emplace leaves an existing key untouched, so findNode returns the earliest node of a name in
    // tree order.
    firstNode_.emplace(key, index);
    buildNodes(child, index);
  }
  for (const std::wstring& name : node.objects) {
    auto it = description_->objects.find(name);
    // Names missing from the description or not drawable get no node.
    if (it == description_->objects.end() || !it->second.drawable) continue;
    const std::wstring key = toLowerCopy(name);
    firstNode_.emplace(key, static_cast<std::int64_t>(nodes_.size()));
    nodes_.push_back(FilterNode{true, key, parent});
    nodeItems_.push_back(NodeItem{it->second.definition.name, iconImage(it->second.icon)});
  }
}

// Nodes are stored with each parent before its children, so a parent's handle exists when its
// children are reached. A hidden node keeps a null handle, which also skips its whole subtree.
void GUI::fillTree(bool visibleOnly) {
  tree_.DeleteAllItems();
  std::vector<HTREEITEM> items(nodes_.size(), nullptr);
  items[0] = TVI_ROOT;
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    const FilterNode& node = nodes_[i];
    if (visibleOnly && !node.visible) continue;
    HTREEITEM parent = items[static_cast<std::size_t>(node.parent)];
    if (!parent) continue;
    items[i] = tree_.InsertItem(nodeItems_[i].text.c_str(), nodeItems_[i].image,
                                nodeItems_[i].image, parent, TVI_LAST);
  }
}

// Each node whose lower-case name contains the text is shown along with its ancestors. The upward
// walk stops at the first node already visible, whose ancestors were marked before. Example: with
// class "road" at 1 and object "roadsign" at 2, the text "sign" marks 2, then 1, then 0.
bool GUI::markMatches(const std::wstring& text) {
  const std::wstring key = toLowerCopy(text);
  for (FilterNode& node : nodes_) node.visible = false;
  bool any = false;
  for (std::size_t i = 1; i < nodes_.size(); ++i) {
    if (nodes_[i].name.find(key) == std::wstring::npos) continue;
    any = true;
    for (std::int64_t at = static_cast<std::int64_t>(i); at >= 0 && !nodes_[at].visible;
         at = nodes_[at].parent)
      nodes_[at].visible = true;
  }
  // The root is visible even when nothing matched.
  nodes_[0].visible = true;
  return any;
}

// Every change of the text refilters, whatever its length: matches and their ancestors show;
// a text that matches nothing empties the tree; an empty text shows everything.
void GUI::onSearchChange() {
  // Without a description there is only the root node, so there is nothing to filter.
  if (!description_) return;
  CString text;
  GetDlgItemText(res::kSearchEdit, text);
  if (text.IsEmpty()) {
    for (FilterNode& node : nodes_) node.visible = true;
    fillTree(false);
    return;
  }
  markMatches(text.GetString());
  fillTree(true);
}

void GUI::onSearchFocus() {
  // Posted rather than sent, so it runs after the current focus messages and selects the whole
  // text.
  if (CWnd* edit = GetDlgItem(res::kSearchEdit))
    edit->PostMessage(EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

std::int64_t GUI::findNode(const std::wstring& name) const {
  auto it = firstNode_.find(toLowerCopy(name));
  return it == firstNode_.end() ? -1 : it->second;
}

std::wstring GUI::nodeName(std::int64_t index) const {
  if (index < 0 || index >= static_cast<std::int64_t>(nodes_.size())) return {};
  return nodes_[static_cast<std::size_t>(index)].name;
}

const ObjectEntry* GUI::findDescribedObject(const std::wstring& name) const {
  if (!description_) return nullptr;
  // The name is looked up as a lower-case copy.
  auto it = description_->objects.find(toLowerCopy(name));
  return it == description_->objects.end() ? nullptr : &it->second;
}

// Only an icon that actually loaded counts; the default image is never returned here. Both outputs
// get the same index.
bool GUI::getObjectImage(int& image, int& selectedImage, const std::wstring& name) const {
  const ObjectEntry* entry = findDescribedObject(name);
  if (!entry) return false;
  auto it = icons_.find(entry->icon);
  if (it == icons_.end()) return false;
  image = selectedImage = it->second.image;
  return true;
}

std::wstring GUI::descriptionPath() const {
  return description_ ? description_->path : std::wstring();
}

bool GUI::isObjectItem(HTREEITEM item) const {
  return item && !tree_.ItemHasChildren(item) &&
         findDescribedObject(tree_.GetItemText(item).GetString()) != nullptr;
}

// Active commands are cancelled before the draw command is sent. A result of 0 leaves the tree's
// default double-click handling in place.
void GUI::onDoubleClick(NMHDR*, LRESULT* result) {
  cancelActiveCommands();
  HTREEITEM item = tree_.GetSelectedItem();
  if (isObjectItem(item)) {
    focusHostFrame();
    sendCommandToCurrentDocument(
        commandWithName(L"vemtrax_draw", tree_.GetItemText(item).GetString()));
  }
  *result = 0;
}
