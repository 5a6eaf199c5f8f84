/*
 * Queues an attribute-sync line on the current document for each block of a set that has attribute
 * definitions and a name usable as one answer, then an optional regen, holding CMDECHO at 0 while
 * queueing. classifyUi returns one function-local ClassifyUi shared by every caller.
 */
#include "commands/classify/BlockSync.h"

#include "commands/classify/ClassifyUi.h"
#include "commands/frame/CommandLine.h"
#include "engine/drawing/DrawingUtils.h"
#include "model/SysVarValue.h"

ClassifyUi& classifyUi() {
  static ClassifyUi ui;
  return ui;
}

bool quoteForCommandLine(const std::wstring& name, std::wstring& answer) {
  if (name.empty()) return false;
  bool blank = false;
  for (wchar_t c : name) {
    if (c == L'"' || c < L' ' || c == 0x7f) return false;
    if (c == L' ') blank = true;
  }
  // e.g. My Door becomes "My Door", while door stays door.
  answer = blank ? L"\"" + name + L"\"" : name;
  return true;
}

void queueAttributeSync(const BlockNameSet& blocks, bool regenerate) {
  SysVarValue echo(L"CMDECHO");
  const bool saved = echo.read();
  if (saved) {
    SysVarValue quiet = echo;
    quiet.setInt(0);
    quiet.write();
  }
  for (const std::wstring& block : blocks) {
    std::wstring answer;
    // A name no answer can carry is not queued: it would split into further input.
    if (countAttributeDefinitions(block) <= 0 || !quoteForCommandLine(block, answer)) continue;
    sendCommandToCurrentDocument(L"_.attsync _n " + answer + L"\n");
  }
  if (regenerate) sendCommandToCurrentDocument(L"_.regen\n");
  if (saved) echo.write();
}
