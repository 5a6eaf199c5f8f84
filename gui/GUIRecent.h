#pragma once
// The Recent page: the objects drawn most often, most used first, each drawn again by a double
// click. The use counts are kept in "<description>.recent" beside the description file.
//
// A palette creates it as a child dialog (`page.Create(res::kRecentPage, palette)`) and links
// it to the Classification page with linkClassification.
#include <string>
#include <vector>

#include "afxcmn.h"
#include "gui/GUIListPage.h"

struct RecentItem {
  std::wstring text;  // the object's name as shown
  std::wstring key;   // lower case
  int count = 0;
};

class GUIRecent : public GUIListPage {
 public:
  static constexpr std::size_t kShownItems = 32;

  explicit GUIRecent(CWnd* parent = nullptr, HINSTANCE resource = nullptr);

  // Counts one use of an object (a new item starts at 0) and refreshes the tree.
  void recordUse(const std::wstring& name);
  // Sorts the list by count and shows the first 32 known objects, most used first. Names the
  // shown description does not know are dropped, unless no description (or an empty one) is
  // shown: a description that failed to read must not cost the user the list.
  void refresh();
  // Replaces the list by the file's lines; an empty list when it cannot be opened.
  void loadRecent(const std::wstring& path);
  // Writes the list when it was read from that path (letter case ignored) and that path is the
  // shown description's list file; false when nothing was written.
  bool saveRecent(const std::wstring& path);

  const std::vector<RecentItem>& items() const { return items_; }
  CTreeCtrl& tree() { return tree_; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;

  void onDoubleClick(NMHDR* header, LRESULT* result);
  void onRightClick(NMHDR* header, LRESULT* result);
  void onMenuCommand(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<RecentItem> items_;
  CTreeCtrl tree_;
};
