/*
 * Pairs each command's name with its handler in one constant table and registers or removes them
 * as a group in the host's command stack. registerCommands walks the table in order and adds every
 * entry under kCommandGroup with the same flags. removeCommands drops the whole group in one call.
 * The stack is looked up in the system registry on each call, and both functions do nothing when
 * it is missing.
 */
#include <iterator>

#include "accmd.h"
#include "commands/app/Commands.h"

namespace {

// Modal; may read the pick-first set and leaves it selected; refused in paper space.
constexpr Adesk::Int32 kCommandFlags =
    ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW | ACRX_CMD_NOPAPERSPACE;

// Each name serves as both the global and the local command name, and this order is the
// registration order that commandTable reports.
constexpr CommandEntry kCommands[] = {
    {L"VEMTRAX_CLASSIFY", cmdClassify},
    {L"VEMTRAX_CLASSIFY_AUTO", cmdClassifyAuto},
    {L"VEMTRAX_DRAW", cmdDraw},
    {L"VEMTRAX_GUI", cmdGui},
    {L"VEMTRAX_PROPERTIES", cmdProperties},
    {L"VEMTRAX_LOAD", cmdLoad},
    {L"VEMTRAX_RESTORE", cmdRestore},
    {L"VEMTRAX_RELOAD", cmdReload},
    {L"VEMTRAX_REMOVE", cmdRemove},
    {L"VEMTRAX_REMOVE_ALL", cmdRemoveAll},
    {L"VEMTRAX_SEL", cmdSel},
    {L"VEMTRAX_SEL_CLASS", cmdSelClass},
    {L"VEMTRAX_SEL_EXT", cmdSelExt},
    {L"VEMTRAX_SEL_ALL", cmdSelAll},
    {L"VEMTRAX_SEL_NULL", cmdSelNull},
    {L"VEMTRAX_ASSERT", cmdAssert},
    {L"VEMTRAX_SORT", cmdSort},
    {L"VEMTRAX_SEL_CLASSIFIED", cmdSelClassified},
    {L"VEMTRAX_SEL_DUPLICATES", cmdSelDuplicates},
    {L"VEMTRAX_DEL_DUPLICATES", cmdDelDuplicates},
    {L"VEMTRAX_ROUND", cmdRound},
    {L"VEMTRAX_TEMPLATE", cmdTemplate},
    {L"VEMTRAX_TYPE", cmdType},
    {L"VEMTRAX_STAT", cmdStat},
    {L"VEMTRAX_ABOUT", cmdAbout},
    {L"VEMTRAX_IMPL_INSRT", cmdImplInsrt},
    {L"VEMTRAX_IMPL_TXT", cmdImplTxt},
    {L"VEMTRAX_IMPL_MTXT", cmdImplMtxt},
};

AcEdCommandStack* commandStack() {
  return AcEdCommandStack::cast(acrxSysRegistry()->at(ACAD_REGISTERED_COMMANDS));
}

}  // namespace

const CommandEntry* commandTable(int& count) {
  // The count comes from the array itself, 28 entries here, so adding a row needs no other change.
  count = static_cast<int>(std::size(kCommands));
  return kCommands;
}

void registerCommands() {
  AcEdCommandStack* stack = commandStack();
  if (!stack) return;
  for (const CommandEntry& c : kCommands)
    stack->addCommand(kCommandGroup, c.name, c.name, kCommandFlags, c.handler, nullptr, -1, nullptr,
                      nullptr);
}

void removeCommands() {
  // Removing by group takes out every command added above at once, so registration and removal
  // must use the same group name.
  if (AcEdCommandStack* stack = commandStack()) stack->removeGroup(kCommandGroup);
}
