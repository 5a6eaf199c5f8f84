/*
 * Builds command lines from a lower-cased command name, an optional name answer and numeric option
 * answers, and queues text on the current document. cancelActiveCommands reads CMDNAMES, counts
 * the running commands with activeCommandCount and queues one cancel character for each through
 * the same path.
 */
#include "commands/frame/CommandLine.h"

#include <algorithm>

#include "acdocman.h"
#include "acedads.h"
#include "afxwin.h"
#include "model/TextUtil.h"

namespace {

std::wstring joinedOptions(std::initializer_list<int> options) {
  std::wstring text;
  for (int option : options) {
    if (!text.empty()) text += L' ';
    text += std::to_wstring(option);
  }
  return text;
}

}  // namespace

std::wstring commandWithName(const std::wstring& command, const std::wstring& name,
                             std::initializer_list<int> options) {
  // Only the command is lower-cased; the name goes in as given, ended by a newline so its blanks
  // stay within one answer.
  std::wstring line = toLowerCopy(command) + L' ' + name + L'\n';
  if (options.size() > 0) line += joinedOptions(options) + L'\n';
  return line;
}

std::wstring commandWithOptions(const std::wstring& command, std::initializer_list<int> options) {
  return toLowerCopy(command) + L' ' + joinedOptions(options) + L'\n';
}

void sendCommandToCurrentDocument(const std::wstring& text) {
  AcApDocument* document = acDocManager->curDocument();
  if (!document) return;
  acDocManager->sendStringToExecute(document, text.c_str(), true, false, false);
}

int activeCommandCount(const std::wstring& commandNames) {
  if (commandNames.empty()) return 0;
  // e.g. "LINE'ZOOM" gives 2.
  return 1 + static_cast<int>(std::count(commandNames.begin(), commandNames.end(), L'\''));
}

void cancelActiveCommands() {
  resbuf value = {};
  if (acedGetVar(L"CMDNAMES", &value) != RTNORM) return;
  std::wstring names;
  if (value.restype == RTSTR && value.resval.rstring) names = value.resval.rstring;
  if (value.restype == RTSTR) acutDelString(value.resval.rstring);
  const int count = activeCommandCount(names);
  if (count > 0)
    sendCommandToCurrentDocument(std::wstring(static_cast<std::size_t>(count), L'\x03'));
}

void focusHostFrame() {
  if (CWnd* frame = acedGetAcadFrame()) frame->SetFocus();
}
