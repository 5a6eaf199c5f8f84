// The user-interface session: the message pump, answers from the command input, message boxes
// shown on the command line.
#include "hostui.h"

#include <vector>

#include "acedads.h"
#include "afxframe.h"
#include "editor.h"
#include "hostcontrols.h"
#include "winmsg.h"
#include "winuser.h"

namespace host::ui {
namespace {

bool g_commandInput = false;

// Message box answers typed on the command line: OK, Cancel, Yes, No, Abort, Retry, Ignore.
std::optional<int> messageBoxAnswer(const host::win::MessageBoxRecord& box) {
  host::ed::print(L"\n[" + box.caption + L"] " + box.text + L"\n");
  if (!g_commandInput) return std::nullopt;
  const UINT buttons = box.type & 0xF;
  std::vector<std::pair<const wchar_t*, int>> choices;
  switch (buttons) {
    case MB_OKCANCEL: choices = {{L"OK", IDOK}, {L"Cancel", IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: choices = {{L"Abort", IDABORT}, {L"Retry", IDRETRY}, {L"Ignore", IDIGNORE}}; break;
    case MB_YESNOCANCEL: choices = {{L"Yes", IDYES}, {L"No", IDNO}, {L"Cancel", IDCANCEL}}; break;
    case MB_YESNO: choices = {{L"Yes", IDYES}, {L"No", IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{L"Retry", IDRETRY}, {L"Cancel", IDCANCEL}}; break;
    default: choices = {{L"OK", IDOK}}; break;
  }
  std::wstring prompt = L"Answer [";
  for (size_t i = 0; i < choices.size(); ++i) prompt += (i ? L"/" : L"") + std::wstring(choices[i].first);
  prompt += L"]: ";
  for (;;) {
    std::wstring answer;
    if (!askCommandLine(prompt, answer)) {
      for (const auto& c : choices)
        if (c.second == IDCANCEL) return IDCANCEL;
      return choices.back().second;
    }
    for (const auto& c : choices)
      if (CString(c.first).CompareNoCase(answer.c_str()) == 0) return c.second;
    host::ed::print(L"Invalid answer.\n");
  }
}

// When the command line is idle the frame takes the keyboard focus back, unless the window that
// has it, or one of its parents, answers WM_ACAD_KEEPFOCUS with TRUE.
void frameTakesFocusBack() {
  CWnd* frame = acedGetAcadFrame();
  CWnd* focus = CWnd::GetFocus();
  if (!focus || focus == frame) return;
  for (CWnd* w = focus; w && w != frame; w = w->GetParent())
    if (w->SendMessage(WM_ACAD_KEEPFOCUS)) return;
  frame->SetFocus();
}

// Installed when the library is loaded: message boxes reach the transcript, and the command
// line pumps the posted messages whenever it is idle.
struct Installer {
  Installer() {
    host::win::setMessageBoxHandler(&messageBoxAnswer);
    host::ed::setIdleHook([] {
      pumpMessages();
      frameTakesFocusBack();
    });
  }
};
const Installer g_installer;

}  // namespace

void setAnswersFromCommandInput(bool on) { g_commandInput = on; }
bool answersFromCommandInput() { return g_commandInput; }

bool askCommandLine(const std::wstring& prompt, std::wstring& answer) {
  std::vector<ACHAR> buffer(4097, 0);
  if (acedGetString(1, prompt.c_str(), buffer.data(), buffer.size()) != RTNORM) return false;
  answer = buffer.data();
  while (!answer.empty() && answer.back() == L' ') answer.pop_back();
  while (!answer.empty() && answer.front() == L' ') answer.erase(0, 1);
  return true;
}

int pumpMessages() {
  int delivered = 0;
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Mouse input goes to the window that holds the capture.
    if (msg.message >= WM_MOUSEMOVE && msg.message <= WM_RBUTTONUP && GetCapture() && GetCapture() != msg.hwnd) {
      POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      if (CWnd* from = CWnd::FromHandle(msg.hwnd)) from->ClientToScreen(&p);
      msg.hwnd = GetCapture();
      if (CWnd* to = CWnd::FromHandle(msg.hwnd)) to->ScreenToClient(&p);
      msg.lParam = MAKELPARAM(p.x, p.y);
    }
    bool handled = false;
    for (CWnd* w = CWnd::FromHandle(msg.hwnd); w && !handled; w = w->GetParent()) {
      try {
        handled = w->PreTranslateMessage(&msg) != FALSE;
      } catch (...) {
        host::ed::print(L"\nError in a message filter: exception\n");
        handled = true;
      }
      if (!(w->GetStyle() & WS_CHILD)) break;  // up to the top-level window
    }
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    ++delivered;
  }
  return delivered;
}

}  // namespace host::ui
