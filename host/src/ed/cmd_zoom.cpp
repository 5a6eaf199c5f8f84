// 'ZOOM: a transparent command with nothing to show headless; Enter or Esc ends it.
// REGEN: nothing to regenerate headless; it says so.
// CANCELCMD: typed at the Command: prompt there is no command to cancel; from a module,
// acedPostCommand cancels the active ones.
#include "edbuiltin.h"
#include "editor.h"

namespace host::ed {
namespace {

BuiltinTask zoomCommand() {
  co_await ask(Request::Kind::Keyword,
               L"Specify corner of window, enter a scale factor (nX or nXP), or "
               L"[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>:",
               L"All Center Dynamic Extents Previous Scale Window Object");
}

BuiltinTask regenCommand() {
  print(L"Regenerating model.\n");
  co_return;
}

BuiltinTask cancelCommand() { co_return; }

const BuiltinCommand kZoom{L"ZOOM", true, &zoomCommand};
const BuiltinCommand kRegen{L"REGEN", false, &regenCommand};
const BuiltinCommand kCancelCmd{L"CANCELCMD", false, &cancelCommand};
const BuiltinRegistration zoomRegistration(kZoom);
const BuiltinRegistration cancelRegistration(kCancelCmd);
const BuiltinRegistration regenRegistration(kRegen);

}  // namespace
}  // namespace host::ed
