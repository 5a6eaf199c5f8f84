// Test controls of the command line and documents.
#include "hosttest.h"

#include "dbads.h"
#include "edselection.h"

namespace host::testing {

// Each session opens a new document and wires its editor input to the session's scripted user. It
// also clears the ran-out state of the input.
Session::Session() : doc_(acDocManager->newDocument()) {
  doc_->editor().input().setUser(&user_);
  host::ed::clearInputRanOut();
}

Session::~Session() {
  // Detached first, so the editor keeps no pointer to user_ while the document closes.
  doc_->editor().input().setUser(nullptr);
  acDocManager->closeDocument(doc_);
}

void Session::run() { host::ed::runUntilIdle(doc_->editor()); }

void Session::send(const std::wstring& text) {
  acDocManager->sendStringToExecute(doc_, text.c_str(), true, false, true);
}

std::wstring Session::transcript() const { return doc_->editor().transcript().text(); }

std::wstring Session::commandNames() const { return doc_->editor().commandNames(); }

// Ids that have no ads name are dropped; the rest become the pickfirst selection, in the given
// order.
void Session::userSelects(const std::vector<AcDbObjectId>& ids) {
  std::vector<host::ed::EntityName> names;
  for (const AcDbObjectId& id : ids) {
    ads_name n;
    if (acdbGetAdsName(n, id) == Acad::eOk) names.push_back({n[0], n[1]});
  }
  host::ed::setPickfirst(doc_->editor(), std::move(names));
}

// The log receives editor events for as long as it exists.
EventLog::EventLog() { acedEditor->addReactor(this); }
EventLog::~EventLog() { acedEditor->removeReactor(this); }

void EventLog::add(const std::wstring& event, const ACHAR* name) {
  // Records "event(name)", or the bare event when name is null; for example,
  // add(L"commandWillStart", L"LINE") gives "commandWillStart(LINE)".
  events.push_back(name ? event + L"(" + name + L")" : event);
}

}  // namespace host::testing
