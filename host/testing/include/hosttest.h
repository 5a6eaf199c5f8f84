#pragma once
// Test controls of the host's command line and documents (not platform names).
#include <string>
#include <vector>

#include "acdocman.h"
#include "aceditor.h"
#include "dbid.h"
#include "editor.h"

namespace host::testing {

// One new document, current and active, with a user script; everything the session
// opened is closed again at the end.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  AcApDocument* document() const { return doc_; }
  host::ed::EditorDocument& editor() const { return doc_->editor(); }
  host::ed::ScriptedUser& user() { return user_; }
  // Reads and runs commands until the buffer and the user script are used up.
  void run();
  // Queues text as a module would (sendStringToExecute, echo on).
  void send(const std::wstring& text);
  std::wstring transcript() const;
  std::wstring commandNames() const;
  // The user selects entities in the drawing: they become the pick-first set and
  // pickfirstModified fires, as a click does.
  void userSelects(const std::vector<AcDbObjectId>& ids);

 private:
  AcApDocument* doc_;
  host::ed::ScriptedUser user_;
};

// Records editor and document-manager notifications, in order, as "event(NAME)".
class EventLog : public AcEditorReactor {
 public:
  EventLog();
  ~EventLog() override;
  void commandWillStart(const ACHAR* name) override { add(L"commandWillStart", name); }
  void commandEnded(const ACHAR* name) override { add(L"commandEnded", name); }
  void commandCancelled(const ACHAR* name) override { add(L"commandCancelled", name); }
  void commandFailed(const ACHAR* name) override { add(L"commandFailed", name); }
  void pickfirstModified() override { add(L"pickfirstModified", nullptr); }
  void add(const std::wstring& event, const ACHAR* name);

  std::vector<std::wstring> events;
};

}  // namespace host::testing
