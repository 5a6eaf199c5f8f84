#pragma once
// Host internal: drawings opened and saved as documents (hostshell's --open and --save,
// OPEN and SAVEAS). An open drawing is locked against other processes by a lock file
// beside it ("<drawing>.lock", naming the user, machine and process); a drawing another
// live process holds, whose lock file cannot be read, or that another document has open, is
// opened read-only, and a save over it is refused. A drawing named through a link is locked
// and saved as its target.
#include <string>

class AcApDocument;

namespace host::ap {

// Opens the drawing as a new current document, printing its read warnings and, when it is
// read-only, why: another process holds it, its lock file cannot be read, or another
// document of this session has it open. nullptr with the cause when it cannot be read.
AcApDocument* openDrawingDocument(const std::wstring& path, std::wstring& cause);

// Saves the document's drawing as `path`, which it is then named by (and holds); false
// with the cause when it cannot (a drawing another process holds, or another document of
// this session has open, is not written over).
bool saveDocumentAs(AcApDocument* doc, const std::wstring& path, std::wstring& cause);

// How many saves of this session have failed: hostshell's exit status tells of them.
int failedSaves();

}  // namespace host::ap
