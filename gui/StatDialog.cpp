// VEMTRAX_STAT shows its report in the module's text window, installed when the module loads.
#include "commands/stat/StatReport.h"
#include "gui/GUITextBox.h"
#include "gui/GuiInstall.h"

namespace {

void showStatReport(const std::wstring& caption, const std::wstring& text, int width, int height) {
  GUITextBox box(nullptr, nullptr);
  box.caption = caption.c_str();
  box.requestedWidth = width;
  box.requestedHeight = height;
  box.setTextLines(text.c_str());
  box.DoModal();
}

}  // namespace

void installStatWindow() { setStatReportViewer(showStatReport); }
