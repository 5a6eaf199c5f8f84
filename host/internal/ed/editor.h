#pragma once
// The command line of a document: the Command: prompt, the running of module and
// built-in commands, the editor's notifications, and the prompts that read answers.
#include <functional>
#include <string>

#include "eddocument.h"

namespace host::ed {

// Reads and runs commands until the document needs input that is not there, or is no
// longer the current document.
void runUntilIdle(EditorDocument& doc);
// Called each time the command line is idle, before it reads the next command (the user
// interface pumps its posted messages there).
void setIdleHook(std::function<void()> hook);
// Runs one command line as if typed at the Command: prompt ("_.line", "'zoom", "vemtrax_sel").
void runCommandLine(EditorDocument& doc, const std::wstring& text);

// Shows a prompt and reads one answer under the rule. RTNORM, or RTCAN for a cancel,
// for CANCELCMD, or when the input ran out (then inputRanOut() is true).
int askUser(EditorDocument& doc, const std::wstring& prompt, const TokenRule& rule, Token& out);
bool inputRanOut();
void clearInputRanOut();

// Answers a built-in's prompt from the command-line input: re-asks after an invalid
// answer, runs a transparent command typed at the prompt.
Answer answerFromInput(EditorDocument& doc, const Request& request);
// A built-in's prompt as shown (a blank after it) and the rule that splits its answer.
std::wstring shownPrompt(const std::wstring& prompt);
TokenRule ruleFor(const Request& request);
// Turns a typed answer into the built-in's answer; `error` is set when it is invalid.
Answer interpretAnswer(const Request& request, const std::wstring& text, std::wstring& error);
// Gives answers to a built-in until it ends or `next` has none (false is returned then).
// `next` fills the answer and returns false when it has no more.
bool driveBuiltin(EditorDocument& doc, CommandFrame& frame, BuiltinTask& task,
                  const std::function<bool(const Request&, Answer&)>& next);

// Ends the frame with the event that fits what happened to it (failed, cancelled, ended).
void fireCommandEnd(const CommandFrame& frame);
// Runs a piece of a command; a C++ exception escaping it marks the frame failed and is
// reported on the command line.
void runGuarded(CommandFrame& frame, const std::function<void()>& body);

// Marks the innermost command of the current document as failed: it ends with
// commandFailed (also the test controls' "fail the current command").
void failCurrentCommand();

// Text for the current document's command line (or the session's when none is open).
void print(const std::wstring& text);
Transcript& activeTranscript();

// Notifications of the editor reactors (names are upper-case global names).
void fireCommandWillStart(const std::wstring& name);
void fireCommandEnded(const std::wstring& name);
void fireCommandCancelled(const std::wstring& name);
void fireCommandFailed(const std::wstring& name);
void firePickfirstModified();

// Called after each command of the Command: prompt has ended (the host's audits).
using CommandAudit = std::function<void(EditorDocument& doc, const std::wstring& name)>;
void addCommandAudit(CommandAudit audit);

// Whether paper space is the current space of the document's drawing.
bool paperSpaceCurrent(EditorDocument& doc);

}  // namespace host::ed
