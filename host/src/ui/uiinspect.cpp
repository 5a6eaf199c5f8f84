// What a user sees of a palette beyond its contents: where its windows lie, where the focus
// is, and the images of its tree items.
#include <string>

#include "aduipalette.h"
#include "afximagelist.h"
#include "afxtreectrl.h"
#include "uidriver.h"
#include "wformat.h"
#include "wndstate.h"

namespace host::ui {
namespace {

// Builds a label from the class name, the ID when it is nonzero, and single-line text in quotes,
// as in Button 1 "OK".
std::wstring nameOf(const WindowState* s) {
  std::wstring out = s->className;
  if (s->id) out += L" " + std::to_wstring(s->id);
  if (!s->text.empty() && s->text.find(L'\n') == std::wstring::npos) out += L" \"" + s->text + L"\"";
  return out;
}

// Prints one line per window, indented two spaces per level of depth. Each line shows the stored
// rectangle as left,top widthxheight, then recurses into the children in order. "(hidden)"
// reflects only the window's own WS_VISIBLE bit, not its parents'.
void rectangles(HWND hwnd, int depth, std::wstring& out) {
  const WindowState* s = windowState(hwnd);
  if (!s) return;
  const RECT& r = s->rect;
  out += std::wstring(static_cast<size_t>(depth) * 2, L' ') + nameOf(s) +
         hostFormat(L"  %d,%d %dx%d", static_cast<int>(r.left), static_cast<int>(r.top),
                    static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)) +
         (s->style & WS_VISIBLE ? L"" : L" (hidden)") + L"\n";
  for (HWND child : s->children) rectangles(child, depth + 1, out);
}

}  // namespace

std::wstring describeRectangles(CWnd* window) {
  std::wstring out;
  if (window) rectangles(window->GetSafeHwnd(), 0, out);
  return out;
}

std::wstring describeFocus(CAdUiPalette* palette) {
  std::wstring out = L"Can take the focus: ";
  // Reports whether the palette's framework says it can take the focus, then which window holds it
  // now.
  out += palette->CanFrameworkTakeFocus() ? L"yes\n" : L"no\n";
  const CWnd* focus = CWnd::GetFocus();
  const WindowState* s = focus ? windowState(focus->GetSafeHwnd()) : nullptr;
  out += L"Focus: " + (s ? nameOf(s) : std::wstring(L"none")) + L"\n";
  return out;
}

// The arguments are a control ID or text, a space, and an item path. It returns false when the
// control is not a tree or the item is not found. Otherwise it prints the item's image indexes
// and, when the normal image list holds that image, one row of pixels per line.
bool describeTreeImage(CWnd* root, const std::wstring& args, std::wstring& out) {
  const size_t blank = args.find(L' ');
  auto* tree = dynamic_cast<CTreeCtrl*>(findControl(root, args.substr(0, blank)));
  std::wstring path = blank == std::wstring::npos ? L"" : args.substr(blank + 1);
  std::erase(path, L'"');  // a path in double quotes, as the other actions take it
  HTREEITEM item = tree && !path.empty() ? findTreeItem(tree, path) : nullptr;
  int image = 0, selected = 0;
  if (!item || !tree->GetItemImage(item, image, selected)) return false;
  out = hostFormat(L"Image %d (selected %d)\n", image, selected);
  CImageList* list = tree->GetImageList(TVSIL_NORMAL);
  const auto* images = list ? imageListImages(list->GetSafeHandle()) : nullptr;
  // An index outside the list, or a tree with no normal image list, still succeeds but shows no
  // pixels.
  if (!images || image < 0 || image >= static_cast<int>(images->size())) {
    out += L"(no image list holds it)\n";
    return true;
  }
  const ImageListImage& shown = (*images)[static_cast<size_t>(image)];
  const BitmapPixels& pixels = shown.pixels;
  for (int y = 0; y < pixels.height; ++y) {
    std::wstring row;
    for (int x = 0; x < pixels.width; ++x) {
      const COLORREF c = pixels.at(x, y);
      if (x) row += L" ";
      // A pixel whose colour equals the mask colour prints as dashes. Every other pixel prints as
      // six hex digits in red, green, blue order.
      if (shown.mask != CLR_NONE && c == shown.mask)
        row += L"------";  // transparent
      else
        row += hostFormat(L"%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    }
    out += row + L"\n";
  }
  return true;
}

}  // namespace host::ui
