#pragma once
// The Classification page: a search box above the class tree of the loaded description, each
// class and drawable object with its icon. A double click draws the object; the buttons and the
// tree's context menus send command strings (ClassificationMenus.cpp). The page owns the
// 18 x 18 image list that the Recent and Favorites pages show their items with, and tells them
// which names exist and which image an object has.
//
// A palette creates the page as a child dialog: `GUI page; page.Create(res::kClassificationPage,
// palette);` then links the Favorites page with linkFavorites.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "afxcmn.h"
#include "afxwin.h"
#include "gui/GUIPalettePage.h"

class Description;
class GUIFavorites;
struct ClassNode;
struct ObjectEntry;

// One class or object the tree can show, flattened in tree order for the search.
struct FilterNode {
  bool visible = true;
  std::wstring name;         // lower case
  std::int64_t parent = -1;  // index of the parent class node; -1 for the root
};

class GUI : public GUIPalettePage {
 public:
  explicit GUI(CWnd* parent = nullptr, HINSTANCE resource = nullptr);
  ~GUI() override;

  // Rebuilds the icons, the tree and the search nodes from a description (null: none); the
  // current search text is applied again.
  void refreshTree(Description* description);
  // Index of the first node (from 1) of that name, any letter case; -1 when the tree cannot
  // show it. Both classes and objects count.
  std::int64_t findNode(const std::wstring& name) const;
  // The lower-case name of a node; empty for an index out of range.
  std::wstring nodeName(std::int64_t index) const;
  // The image of a described object; false without a description, for an unknown object or
  // one whose icon did not load.
  bool getObjectImage(int& image, int& selectedImage, const std::wstring& name) const;
  // The described object of that name (any letter case), or null.
  const ObjectEntry* findDescribedObject(const std::wstring& name) const;
  // The shown description's path; empty without one.
  std::wstring descriptionPath() const;
  const Description* description() const { return description_; }
  CImageList* imageList() { return &imageList_; }

  void linkFavorites(GUIFavorites* favorites) { favorites_ = favorites; }
  GUIFavorites* favorites() const { return favorites_; }

  // Shows one of the four button menus (File, Edit, Check, Info) at the cursor, owned by this
  // page, so that the chosen command arrives here. The Recent and Favorites pages call it
  // for their buttons.
  void showButtonMenu(UINT menuId);

  CTreeCtrl& tree() { return tree_; }
  const std::vector<FilterNode>& nodes() const { return nodes_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void onSearchFocus();
  void onSearchChange();
  void onDoubleClick(NMHDR* header, LRESULT* result);
  // ClassificationMenus.cpp
  void onFileButton();
  void onEditButton();
  void onCheckButton();
  void onInfoButton();
  void onRightClick(NMHDR* header, LRESULT* result);
  void onMenuCommand(UINT id);

  DECLARE_MESSAGE_MAP()

 private:
  struct IconEntry {
    std::unique_ptr<CBitmap> bitmap;
    int image = 0;
  };
  // What the tree shows for a node (parallel to nodes_).
  struct NodeItem {
    std::wstring text;
    int image = 0;
  };

  void clearTree();
  void addIcon(const std::wstring& path);
  void addClassIcons(const ClassNode& node);
  int iconImage(const std::wstring& path) const;
  void buildNodes(const ClassNode& node, std::int64_t parent);
  // Fills the tree from the node list: every node, or the visible ones only.
  void fillTree(bool visibleOnly);
  // Makes the nodes matching the text (and their ancestors) visible; false when none matches.
  bool markMatches(const std::wstring& text);
  // Whether the item is a leaf whose text names a described object.
  bool isObjectItem(HTREEITEM item) const;

  GUIFavorites* favorites_ = nullptr;
  std::map<std::wstring, IconEntry> icons_;
  CBitmap defaultBitmap_;
  CImageList imageList_;
  int defaultImage_ = 0;
  Description* description_ = nullptr;
  std::vector<FilterNode> nodes_;
  std::vector<NodeItem> nodeItems_;
  std::map<std::wstring, std::int64_t> firstNode_;
  bool initialised_ = false;
  CTreeCtrl tree_;
};
