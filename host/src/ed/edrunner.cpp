// The Command: prompt and the running of commands.
#include <cstddef>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "accmd.h"
#include "editor.h"
#include "edsysvars.h"
#include "edtext.h"

namespace host::ed {

namespace {

constexpr int kCommandLock = 0x04;  // kWrite

std::vector<CommandAudit>& audits() {
  static std::vector<CommandAudit> list;
  return list;
}

void reportFailure(const std::wstring& name, const std::wstring& what) {
  print(L"\n** Command " + name + L" failed: " + what + L" **\n");
}

// A built-in that acedCommand left waiting when the module's handler returned goes on
// with the command-line input.
void finishNested(EditorDocument& doc, CommandFrame& outer) {
  if (!outer.nestedTask) return;
  CommandFrame& nested = *outer.nestedFrame;
  runGuarded(nested, [&] {
    driveBuiltin(doc, nested, *outer.nestedTask, [&](const Request& req, Answer& a) {
      a = answerFromInput(doc, req);
      return true;
    });
  });
  outer.nestedTask.reset();
  outer.nestedFrame = nullptr;
  fireCommandEnd(nested);
  if (nested.cancelled) outer.cancelled = true;
  doc.popFrame();
  doc.popLock();
}

void runModuleCommand(EditorDocument& doc, const AcEdCommand& cmd) {
  std::wstring name = toUpper(cmd.globalName());
  if ((cmd.commandFlags() & ACRX_CMD_NOPAPERSPACE) && paperSpaceCurrent(doc)) {
    print(L"** Command not allowed in paper space **\n");
    return;
  }
  doc.pushLock(kCommandLock);
  CommandFrame& frame = doc.pushFrame(name);
  frame.moduleCommand = &cmd;
  fireCommandWillStart(name);
  runGuarded(frame, [&] { cmd.functionAddr()(); });
  finishNested(doc, frame);
  fireCommandEnd(frame);
  doc.popFrame();
  doc.popLock();
}

void runBuiltinCommand(EditorDocument& doc, const BuiltinCommand& cmd) {
  doc.pushLock(kCommandLock);
  CommandFrame& frame = doc.pushFrame(cmd.name);
  frame.builtin = &cmd;
  fireCommandWillStart(cmd.name);
  runGuarded(frame, [&] {
    BuiltinTask task = cmd.start();
    task.start();
    driveBuiltin(doc, frame, task, [&](const Request& req, Answer& a) {
      a = answerFromInput(doc, req);
      return true;
    });
  });
  fireCommandEnd(frame);
  doc.popFrame();
  doc.popLock();
}

// The user acting outside commands: its prompts belong to no command, and what modules send
// meanwhile waits until it is done, then goes to the prompt or Command: line that waits.
class UserActionScope {
 public:
  explicit UserActionScope(EditorDocument& doc)
      : doc_(doc),
        outerDepth_(std::exchange(doc.userActionDepth, doc.frames().size())),
        outerHeld_(doc.input().held()),
        mark_(doc.input().deferredSize()) {
    doc.input().setHeld(true);
  }
  ~UserActionScope() {
    doc_.userActionDepth = outerDepth_;
    doc_.input().setHeld(outerHeld_);
    if (!outerHeld_) doc_.input().releaseDeferredSince(mark_);
  }
  UserActionScope(const UserActionScope&) = delete;
  UserActionScope& operator=(const UserActionScope&) = delete;

 private:
  EditorDocument& doc_;
  std::optional<std::size_t> outerDepth_;
  bool outerHeld_;
  std::size_t mark_;
};

// A built-in that stands for what the user does outside commands: its prompts are read
// as usual, but no command frame, lock or event surrounds it. Esc goes where the user's hand
// is: the action ends itself on a cancel, or asks again when a window of its own took the key.
void runUserAction(EditorDocument& doc, const BuiltinCommand& cmd) {
  const UserActionScope acting(doc);
  try {
    BuiltinTask task = cmd.start();
    task.start();
    while (!task.done()) task.resume(answerFromInput(doc, task.request()));
  } catch (const std::exception& e) {
    std::string w = e.what();
    print(L"** " + std::wstring(cmd.name) + L" failed: " + std::wstring(w.begin(), w.end()) + L" **\n");
  } catch (...) {
    print(L"** " + std::wstring(cmd.name) + L" failed **\n");
  }
}

// Runs the module command or built-in the command line named, and after one typed at the
// Command: prompt, the host's audits.
void runNamed(EditorDocument& doc, const std::wstring& name, const AcEdCommand* moduleCmd,
              const BuiltinCommand* builtin) {
  const bool outermost = doc.idle();
  if (builtin && builtin->userAction) {
    runUserAction(doc, *builtin);
  } else {
    if (outermost) doc.lastCommand = name;
    if (moduleCmd)
      runModuleCommand(doc, *moduleCmd);
    else
      runBuiltinCommand(doc, *builtin);
  }
  if (!outermost) return;
  const std::wstring ended = moduleCmd ? toUpper(moduleCmd->globalName()) : std::wstring(builtin->name);
  for (auto& audit : audits()) audit(doc, ended);
}

}  // namespace

void fireCommandEnd(const CommandFrame& frame) {
  if (frame.failed)
    fireCommandFailed(frame.name);
  else if (frame.cancelled)
    fireCommandCancelled(frame.name);
  else
    fireCommandEnded(frame.name);
}

void runGuarded(CommandFrame& frame, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    frame.failed = true;
    std::string w = e.what();
    reportFailure(frame.name, L"unhandled exception (" + std::wstring(w.begin(), w.end()) + L")");
  } catch (...) {
    frame.failed = true;
    reportFailure(frame.name, L"unhandled exception");
  }
}

void failCurrentCommand() {
  if (EditorDocument* doc = currentDocument())
    if (CommandFrame* frame = doc->innermost()) frame->failed = true;
}

void addCommandAudit(CommandAudit audit) { audits().push_back(std::move(audit)); }

void runCommandLine(EditorDocument& doc, const std::wstring& text) {
  std::wstring name = text;
  if (name.empty()) name = doc.lastCommand;  // Enter repeats the last command
  if (name.empty()) return;
  bool transparent = name[0] == L'\'';
  if (transparent) name.erase(0, 1);
  bool builtinOnly = false;
  while (!name.empty() && (name[0] == L'_' || name[0] == L'.')) {
    if (name[0] == L'.') builtinOnly = true;
    name.erase(0, 1);
  }
  const AcEdCommand* moduleCmd = builtinOnly ? nullptr : acedRegCmds->lookupCmd(name.c_str());
  const BuiltinCommand* builtin = moduleCmd ? nullptr : findBuiltin(name);
  bool allowed = doc.idle() || (moduleCmd && (moduleCmd->commandFlags() & ACRX_CMD_TRANSPARENT)) ||
                 (builtin && builtin->transparent);
  if (!moduleCmd && !builtin) {
    print(L"Unknown command \"" + toUpper(name) + L"\".\n");
    return;
  }
  if (!allowed || (!doc.idle() && !transparent)) {
    print(L"** That command may not be invoked transparently **\n");
    return;
  }
  runNamed(doc, name, moduleCmd, builtin);
}

std::function<void()>& idleHook() {
  static std::function<void()> hook;
  return hook;
}

void setIdleHook(std::function<void()> hook) { idleHook() = std::move(hook); }

void runUntilIdle(EditorDocument& doc) {
  for (;;) {
    if (currentDocument() != &doc) return;  // a command made another document current
    if (doc.idle()) {
      doc.input().releaseDeferred();
      if (idleHook()) idleHook()();  // the user interface's posted messages
    }
    Token tok;
    if (!doc.transcript().waitsAt(L"Command: ")) doc.transcript().prompt(L"Command: ");
    TokenRule rule;
    rule.idle = true;
    if (doc.input().read(rule, tok) != ReadStatus::Ok) return;
    UserInput* user = doc.input().user();
    doc.transcript().input(tok, user && !user->echoes());
    if (tok.pick) continue;  // picking at the Command: prompt selects nothing here
    runCommandLine(doc, tok.text);
    // A command that opened or made another document: the user goes on typing there.
    EditorDocument* now = currentDocument();
    if (now && now != &doc) doc.input().handOverTyped(now->input());
  }
}

}  // namespace host::ed

namespace host::ed {
bool paperSpaceCurrent(EditorDocument&) { return sysVarInt(L"TILEMODE") == 0 && sysVarInt(L"CVPORT") == 1; }
}  // namespace host::ed
