// A small module for the transcript tests: commands that exercise the host's command
// line the way the real module's commands will (prompts, queued text, nested commands,
// the pick-first notification).
#include <string>

#include "accmd.h"
#include "acdocman.h"
#include "acedads.h"
#include "aceditor.h"
#include "acrxapp.h"
#include "dbads.h"

namespace {

// Logs the notifications the transcript tests look at.
class Watcher : public AcEditorReactor {
 public:
  void commandWillStart(const ACHAR* name) override {
    acutPrintf(L"[commandWillStart %s]\n", name);
  }
  void commandEnded(const ACHAR* name) override { acutPrintf(L"[commandEnded %s]\n", name); }
  void commandCancelled(const ACHAR* name) override {
    acutPrintf(L"[commandCancelled %s]\n", name);
  }
  void commandFailed(const ACHAR* name) override { acutPrintf(L"[commandFailed %s]\n", name); }
  void pickfirstModified() override { acutPrintf(L"[pickfirstModified]\n"); }
};
Watcher g_watcher;

AcEditor* editor() { return AcEditor::cast(acrxSysRegistry()->at(L"AcEditor")); }

void printCmdNames() {
  resbuf rb{};
  if (acedGetVar(L"CMDNAMES", &rb) != RTNORM) return;
  acutPrintf(L"CMDNAMES=%s\n", rb.resval.rstring);
  acutDelString(rb.resval.rstring);
}

// E2E_ASK: a name prompt (blanks kept) and two option prompts (a blank ends them).
void cmdAsk() {
  ACHAR buf[133];
  int rc = acedGetString(1, L"Object: ", buf);
  if (rc != RTNORM) {
    acutPrintf(L"Object prompt gave %i\n", rc);
    return;
  }
  acutPrintf(L"Object <%s>\n", buf);
  for (int i = 0; i < 2; ++i) {
    rc = acedGetString(0, L"Flag [0/1]<0>: ", buf);
    if (rc != RTNORM) {
      acutPrintf(L"Flag prompt gave %i\n", rc);
      return;
    }
    acutPrintf(L"Flag <%s>\n", buf);
  }
}

// E2E_SEND: queues a line on the current document as a palette does; "\n" in the answer
// stands for a new line.
void cmdSend() {
  ACHAR buf[133];
  if (acedGetString(1, L"Text to queue: ", buf) != RTNORM) return;
  std::wstring text = buf;
  for (size_t at; (at = text.find(L"\\n")) != std::wstring::npos;) text.replace(at, 2, L"\n");
  acDocManager->sendStringToExecute(acDocManager->curDocument(), text.c_str(), true, false, true);
  acutPrintf(L"Queued.\n");
}

// E2E_NEST: LINE from a first point to a point the user gives (PAUSE), then ends it.
void cmdNest() {
  int rc = acedCommand(RTSTR, L"_.line", RTSTR, L"0,0", RTSTR, L"\\", RTNONE);
  acutPrintf(L"acedCommand gave %i\n", rc);
  printCmdNames();
  if (rc != RTNORM) return;
  rc = acedCommand(RTSTR, L"", RTNONE);
  acutPrintf(L"acedCommand gave %i\n", rc);
  printCmdNames();
}

// E2E_PICK: sets an empty pick-first set, then clears it.
void cmdPick() {
  ads_name ss;
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM) return;
  acedSSSetFirst(ss, nullptr);
  acutPrintf(L"acedSSSetFirst returned\n");
  acedSSFree(ss);
  acedSSSetFirst(nullptr, nullptr);
  acutPrintf(L"acedSSSetFirst returned\n");
}

// E2E_SELECT: asks "Select objects:" as the module's commands do and prints what came back:
// the status, then the handles of the set in order.
void cmdSelect() {
  ads_name ss;
  int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  acutPrintf(L"acedSSGet gave %i", rc);
  if (rc == RTNORM) {
    Adesk::Int32 length = 0;
    acedSSLength(ss, &length);
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name e;
      AcDbObjectId id;
      if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk) continue;
      ACHAR handle[17];
      id.handle().getIntoAsciiBuffer(handle, 17);
      acutPrintf(L" %s", handle);
    }
    acedSSFree(ss);
  }
  acutPrintf(L"\n");
}

// E2E_WATCH / E2E_UNWATCH: the reactor that logs notifications.
void cmdWatch() { editor()->addReactor(&g_watcher); }
void cmdUnwatch() { editor()->removeReactor(&g_watcher); }

// E2E_THROW: a handler that lets an exception escape.
void cmdThrow() { throw 42; }

class E2eApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override {
    AcRx::AppRetCode rc = AcRxArxApp::On_kInitAppMsg(pkt);
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
    const struct {
      const wchar_t* name;
      void (*handler)();
    } cmds[] = {{L"E2E_ASK", cmdAsk},     {L"E2E_SEND", cmdSend},    {L"E2E_NEST", cmdNest},
                {L"E2E_PICK", cmdPick},   {L"E2E_WATCH", cmdWatch},  {L"E2E_UNWATCH", cmdUnwatch},
                {L"E2E_THROW", cmdThrow}, {L"E2E_SELECT", cmdSelect}};
    for (const auto& c : cmds) stack->addCommand(L"E2E", c.name, c.name, 70, c.handler);
    return rc;
  }
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override {
    auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"));
    stack->removeGroup(L"E2E");
    return AcRxArxApp::On_kUnloadAppMsg(pkt);
  }
  void RegisterServerComponents() override {}
};

}  // namespace

IMPLEMENT_ARX_ENTRYPOINT(E2eApp)
