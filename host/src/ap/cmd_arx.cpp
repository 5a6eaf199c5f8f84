// The host's commands for modules: ARXLOAD, ARXUNLOAD, ARXLIST and REGCMDS (the command
// groups and their commands, in registration order).
#include "accmd.h"
#include "aploader.h"
#include "edbuiltin.h"
#include "editor.h"

namespace host::ap {
namespace {

using ed::Answer;
using ed::ask;
using ed::BuiltinTask;
using ed::print;
using ed::Request;

// A cancelled or otherwise non-normal answer ends the command without a message. After a
// successful load, the new module is last in the list, which is where its name is read from.
BuiltinTask arxLoadCommand() {
  Answer file = co_await ask(Request::Kind::Name, L"Enter module file name:");
  if (file.status != RTNORM) co_return;
  std::wstring error;
  if (ModuleLoader::instance().load(file.text, error))
    print(L"Module " + ModuleLoader::instance().modules().back()->name + L" loaded.\n");
  else
    print(error + L"\n");
}

BuiltinTask arxUnloadCommand() {
  Answer name = co_await ask(Request::Kind::Name, L"Enter module name:");
  if (name.status != RTNORM) co_return;
  std::wstring error;
  // The module is looked up before unloading because unload destroys it. The message shows its
  // stored name, or the typed text when nothing matched.
  LoadedModule* m = ModuleLoader::instance().find(name.text);
  std::wstring shown = m ? m->name : name.text;
  if (ModuleLoader::instance().unload(name.text, error))
    print(L"Module " + shown + L" unloaded.\n");
  else
    print(error + L"\n");
}

// Modules are listed in load order, each with its name and path.
BuiltinTask arxListCommand() {
  auto modules = ModuleLoader::instance().modules();
  if (modules.empty()) print(L"No module is loaded.\n");
  for (const LoadedModule* m : modules) print(m->name + L"  (" + m->path + L")\n");
  co_return;
}

// Each group's commands are numbered from 1 and shown with their global name and flags.
BuiltinTask regCmdsCommand() {
  auto groups = acedRegCmds->groups();
  if (groups.empty()) print(L"No command is registered.\n");
  for (const std::wstring& group : groups) {
    auto cmds = acedRegCmds->commandsOfGroup(group.c_str());
    print(L"Group " + group + L", " + std::to_wstring(cmds.size()) + L" command(s):\n");
    int n = 0;
    for (const AcEdCommand* c : cmds)
      print(L"  " + std::to_wstring(++n) + L" " + c->globalName() + L" (flags " + std::to_wstring(c->commandFlags()) +
            L")\n");
  }
  co_return;
}

const ed::BuiltinCommand kArxLoad{L"ARXLOAD", false, &arxLoadCommand};
const ed::BuiltinCommand kArxUnload{L"ARXUNLOAD", false, &arxUnloadCommand};
const ed::BuiltinCommand kArxList{L"ARXLIST", false, &arxListCommand};
const ed::BuiltinCommand kRegCmds{L"REGCMDS", false, &regCmdsCommand};
const ed::BuiltinRegistration r1(kArxLoad), r2(kArxUnload), r3(kArxList), r4(kRegCmds);

}  // namespace
}  // namespace host::ap
