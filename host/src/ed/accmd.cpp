// The command stack.
#include "accmd.h"

#include <algorithm>
#include <cwctype>

#include "edtext.h"

ACRX_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject);

using host::ed::equalsNoCase;

// Returns eInvalidInput when group, a non-empty global name or the handler is missing, and
// eDuplicateKey when lookupGlobalCmd finds the global name ignoring case. Only global names are
// compared; a null or empty local name falls back to the global one. The UI context and instance
// arguments are not kept. The stack owns the new command, and *command stays null on any failure.
Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* globalName, const ACHAR* localName,
                                               Adesk::Int32 flags, AcRxFunctionPtr handler, AcEdUIContext*, int fcode,
                                               HINSTANCE, AcEdCommand** command) {
  if (command) *command = nullptr;
  if (!group || !globalName || !*globalName || !handler) return Acad::eInvalidInput;
  if (lookupGlobalCmd(globalName)) return Acad::eDuplicateKey;
  const ACHAR* local = localName && *localName ? localName : globalName;
  commands_.push_back(std::make_unique<AcEdCommand>(group, globalName, local, flags, handler, fcode));
  if (command) *command = commands_.back().get();
  return Acad::eOk;
}

// Removes only the first command whose group and global name both match, ignoring case. Erasing
// destroys it, so pointers handed out by addCommand or the lookups dangle afterwards.
Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* group, const ACHAR* globalName) {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const auto& c) {
    return equalsNoCase(c->groupName(), group) && equalsNoCase(c->globalName(), globalName);
  });
  if (it == commands_.end()) return Acad::eKeyNotFound;
  commands_.erase(it);
  return Acad::eOk;
}

// Erases every command of the group; eKeyNotFound only when none matched.
Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group) {
  if (!group) return Acad::eInvalidInput;
  auto removed = std::erase_if(commands_, [&](const auto& c) { return equalsNoCase(c->groupName(), group); });
  return removed ? Acad::eOk : Acad::eKeyNotFound;
}

// Matches either the global or the local name, ignoring case; the earliest registered match wins.
AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* name) const {
  if (!name) return nullptr;
  for (const auto& c : commands_)
    if (equalsNoCase(c->globalName(), name) || equalsNoCase(c->localName(), name)) return c.get();
  return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* name) const {
  if (!name) return nullptr;
  for (const auto& c : commands_)
    if (equalsNoCase(c->globalName(), name)) return c.get();
  return nullptr;
}

// The pointers stay owned by the stack and are valid only until their command is removed.
std::vector<const AcEdCommand*> AcEdCommandStack::commands() const {
  std::vector<const AcEdCommand*> out;
  for (const auto& c : commands_) out.push_back(c.get());
  return out;
}

std::vector<const AcEdCommand*> AcEdCommandStack::commandsOfGroup(const ACHAR* group) const {
  std::vector<const AcEdCommand*> out;
  for (const auto& c : commands_)
    if (equalsNoCase(c->groupName(), group)) out.push_back(c.get());
  return out;
}

// Distinct group names in first-seen order; names differing only in case count as one, keeping the
// first spelling seen.
std::vector<std::wstring> AcEdCommandStack::groups() const {
  std::vector<std::wstring> out;
  for (const auto& c : commands_) {
    bool seen =
        std::any_of(out.begin(), out.end(), [&](const std::wstring& g) { return equalsNoCase(g, c->groupName()); });
    if (!seen) out.push_back(c->groupName());
  }
  return out;
}

// Every call returns the same stack, which is never deleted.
AcEdCommandStack* acedRegCmdsPtr() {
  // Registered on first use and kept for the whole session.
  static AcEdCommandStack* stack = [] {
    auto* s = new AcEdCommandStack();
    acrxSysRegistry()->atPut(ACAD_REGISTERED_COMMANDS, s);
    return s;
  }();
  return stack;
}

// The command stack is in the registry before any module looks for it.
static const bool registeredAtStart = (acedRegCmdsPtr(), true);
