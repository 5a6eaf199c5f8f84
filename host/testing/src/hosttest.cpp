// Test controls of the command line and documents.
#include "hosttest.h"

namespace host::testing {

Session::Session() : doc_(acDocManager->newDocument()) {
  doc_->editor().input().setUser(&user_);
  host::ed::clearInputRanOut();
}

Session::~Session() {
  doc_->editor().input().setUser(nullptr);
  acDocManager->closeDocument(doc_);
}

void Session::run() { host::ed::runUntilIdle(doc_->editor()); }

void Session::send(const std::wstring& text) {
  acDocManager->sendStringToExecute(doc_, text.c_str(), true, false, true);
}

std::wstring Session::transcript() const { return doc_->editor().transcript().text(); }

std::wstring Session::commandNames() const { return doc_->editor().commandNames(); }

EventLog::EventLog() { acedEditor->addReactor(this); }
EventLog::~EventLog() { acedEditor->removeReactor(this); }

void EventLog::add(const std::wstring& event, const ACHAR* name) {
  events.push_back(name ? event + L"(" + name + L")" : event);
}

}  // namespace host::testing
