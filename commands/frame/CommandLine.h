#pragma once
// Starting commands from the palettes and the drawing engine: command strings queued on the
// current document, and cancelling the running commands.
#include <initializer_list>
#include <string>

// A command line: the command's name in lower case and a blank, then the answers in prompt
// order (a name answer ends with "\n", since the name prompt takes blanks; option answers
// are numbers separated by blanks), the whole ended by "\n".
// e.g. commandWithName(L"vemtrax_sel_ext", L"Road", {1, 0, 0}) is "vemtrax_sel_ext Road\n1 0 0\n".
std::wstring commandWithName(const std::wstring& command, const std::wstring& name,
                             std::initializer_list<int> options = {});
// e.g. commandWithOptions(L"vemtrax_sel_all", {1, 0, 1}) is "vemtrax_sel_all 1 0 1\n".
std::wstring commandWithOptions(const std::wstring& command, std::initializer_list<int> options);

// Queues the text on the current document, which runs it once idle, after any running
// command; nothing happens when no document is open.
void sendCommandToCurrentDocument(const std::wstring& text);
// Sends one cancel character per active command (transparent commands included).
void cancelActiveCommands();
// The number of active commands that CMDNAMES lists: 0 for an empty text, else one more
// than its apostrophes.
int activeCommandCount(const std::wstring& commandNames);
// Gives the keyboard focus to the host's main window, so that what the palettes send is
// typed into the command line rather than into the palette.
void focusHostFrame();
