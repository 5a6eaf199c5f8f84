#pragma once
// Host internal: drawings opened and saved as documents (hostshell's --open and --save,
// OPEN and SAVEAS). An open drawing is locked against other processes by a lock file
// beside it ("<drawing>.lock", naming the user, machine and process); a drawing another
// live process holds is opened read-only, and a save over it is refused.
#include <string>

class AcApDocument;

namespace host::ap {

// Opens the drawing as a new current document, printing its read warnings and, when
// another process holds it, who does. nullptr with the cause when it cannot be read.
AcApDocument* openDrawingDocument(const std::wstring& path, std::wstring& cause);

// Saves the document's drawing as `path`, which it is then named by (and holds); false
// with the cause when it cannot (a drawing another process holds is not written over).
bool saveDocumentAs(AcApDocument* doc, const std::wstring& path, std::wstring& cause);

}  // namespace host::ap
