#pragma once
// The three palette pages created as children of a test window, as a palette creates them,
// over a small description, with a document to receive what they send.
#include <gtest/gtest.h>

#include <string>

#include "ResourceTable.h"
#include "afxresource.h"
#include "gui/GUI.h"
#include "gui/GUIFavorites.h"
#include "gui/GUIRecent.h"
#include "hosttest.h"
#include "model/Description.h"
#include "ui_testing.h"
#include "win_testing.h"

namespace guitest {

// Roads (Small (Tap), Pipe, Valve, a name the map lacks), Hidden (flag off: Deep (Pump)),
// Empty (only the undrawable Ghost), then Sign outside every class. Pipe's icon is given.
Description sampleDescription(const std::wstring& path, const std::wstring& pipeIcon = L"");

// The tree as "Roads(Small(Tap),Pipe,Valve),Empty,Sign".
std::wstring treeText(const CTreeCtrl& tree, HTREEITEM first = nullptr);
// Root item texts, "a;b;c;".
std::wstring rootTexts(const CTreeCtrl& tree);
// A 24-bit BMP file of one colour.
std::string bmpBytes(int width, int height, COLORREF colour);
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);

class PageTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the pages queued on the document (cancel characters included).
  std::wstring sent() const;
  void clearSent();
  // Moves the focus away from the frame, so that a test sees which handler gives it back.
  void focusAway();
  bool frameHasFocus() const;
  // Chooses the entry the next popup menu returns, then delivers the posted command.
  void choose(UINT id);
  void pump();
  std::wstring descriptionPath() const { return description_.path; }
  std::wstring transcript() const { return session_.transcript(); }

  host::testing::ScopedSandbox sandbox_;
  host::testing::ScopedWinControls controls_;
  host::testing::Session session_;
  host::testing::UiFixture ui_{moduleResources()};
  CWnd palette_;
  GUI gui_;
  GUIRecent recent_;
  GUIFavorites favorites_;
  Description description_;
};

}  // namespace guitest
