// Editor notifications and the command-line output.
#include "aceditor.h"
#include "editor.h"

namespace host::ed {

void fireCommandWillStart(const std::wstring& name) {
  // notify calls the lambda once per reactor; it captures name by reference, which is valid only
  // for the duration of the call.
  acedEditor->notify([&](AcEditorReactor* r) { r->commandWillStart(name.c_str()); });
}
void fireCommandEnded(const std::wstring& name) {
  acedEditor->notify([&](AcEditorReactor* r) { r->commandEnded(name.c_str()); });
}
void fireCommandCancelled(const std::wstring& name) {
  acedEditor->notify([&](AcEditorReactor* r) { r->commandCancelled(name.c_str()); });
}
void fireCommandFailed(const std::wstring& name) {
  acedEditor->notify([&](AcEditorReactor* r) { r->commandFailed(name.c_str()); });
}
void firePickfirstModified() {
  acedEditor->notify([](AcEditorReactor* r) { r->pickfirstModified(); });
}

Transcript& activeTranscript() {
  // Created on first use; output printed while no document is current goes here instead of to a
  // document's transcript.
  static Transcript session;  // used while no document is open
  EditorDocument* doc = currentDocument();
  return doc ? doc->transcript() : session;
}

// Writes to the current document's transcript when there is one, otherwise to the session
// transcript.
void print(const std::wstring& text) { activeTranscript().output(text); }

}  // namespace host::ed
