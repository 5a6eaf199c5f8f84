#pragma once
// Knobs of the host's Win32 layer (its own API, not platform names): what a scripted session or a
// test sets instead of a user, a clock or a failing disk. host/testing wraps them for tests.
#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windef.h"

namespace host::win {

// --- Files: injected failures (they apply to files opened with _wfopen) ---
struct FileFaults {
  bool openForWrite = false;  // _wfopen with "w" or "a" fails (EACCES)
  bool write = false;         // writes fail (EIO); the stream's error flag is set
  bool read = false;          // reads fail (EIO); the stream's error flag is set
};
void setFileFaults(const FileFaults& faults);
FileFaults fileFaults();
// How often the streams of _wfopen have asked their file for a position or moved in it.
std::size_t fileSeeks();

// --- Clock ---
// With a time set, time() returns it; with an offset set, localtime() uses it (seconds east of
// UTC) instead of the machine's zone.
void setClock(std::optional<std::time_t> now);
void setUtcOffset(std::optional<long> seconds);

// --- User and computer names (nullopt: the call fails) ---
void setUserName(std::optional<std::wstring> name);
void setComputerName(std::optional<std::wstring> name);

// --- Message boxes ---
struct MessageBoxRecord {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};
// Answers for the next message boxes, in order; IDOK when none is left.
void queueMessageBoxAnswers(std::vector<int> answers);
std::vector<MessageBoxRecord> messageBoxLog();
void clearMessageBoxLog();
// A handler asked before the queued answers (the shell reads answers from its script);
// it returns nullopt to leave the box to the queue. An empty function removes it.
void setMessageBoxHandler(std::function<std::optional<int>(const MessageBoxRecord&)> handler);

// --- Clipboard ---
// The text last set as CF_UNICODETEXT, if any.
std::optional<std::wstring> clipboardText();
void clearClipboard();
// Global memory blocks not yet freed (a block handed to the clipboard belongs to it).
std::size_t liveGlobalBlocks();

// --- Keyboard and mouse ---
void setKeyDown(int virtualKey, bool down);
void setCursorPos(POINT screen);

// --- Format argument checks (wformat.h) ---
struct FormatMismatch {
  std::wstring format;
  std::wstring problem;  // e.g. "argument 1 is a 64-bit integer; %i takes a 32-bit integer"
};
std::vector<FormatMismatch> formatMismatches();
void clearFormatMismatches();
// Whether each mismatch is also written to standard error (on at start).
void setFormatMismatchEcho(bool toStderr);

// Back to the start state: no faults, real clock and zone, default names, no pending answers,
// empty logs (format mismatches included, echo on) and clipboard, no key down, cursor at (0, 0), no open clipboard.
void resetControls();

}  // namespace host::win
