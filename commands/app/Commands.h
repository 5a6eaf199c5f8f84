#pragma once
// The module's commands: one handler per command, and their registration in the host's
// command stack.

void cmdClassify();
void cmdClassifyAuto();
void cmdDraw();
void cmdGui();
void cmdProperties();
void cmdLoad();
void cmdRestore();
void cmdReload();
void cmdRemove();
void cmdRemoveAll();
void cmdSel();
void cmdSelClass();
void cmdSelExt();
void cmdSelAll();
void cmdSelNull();
void cmdAssert();
void cmdSort();
void cmdSelClassified();
void cmdSelDuplicates();
void cmdDelDuplicates();
void cmdRound();
void cmdTemplate();
void cmdType();
void cmdStat();
void cmdAbout();
void cmdImplInsrt();
void cmdImplTxt();
void cmdImplMtxt();

// The command group of every command.
inline constexpr const wchar_t* kCommandGroup = L"VEMTRAX";

struct CommandEntry {
  const wchar_t* name;  // global and local name
  void (*handler)();
};
// The commands in registration order.
const CommandEntry* commandTable(int& count);

// Registers every command in the group, in table order; the results are not checked (a
// command the host refuses is simply absent).
void registerCommands();
void removeCommands();
