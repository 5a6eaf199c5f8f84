// Documents and the document manager.
#include "acdocman.h"

#include <algorithm>
#include <utility>

#include "aceditor.h"
#include "afxresource.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbhost.h"
#include "drawing_lock.h"
#include "eddocument.h"
#include "editor.h"

ACRX_DEFINE_MEMBERS(AcApDocument, AcRxObject);
ACRX_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject);
ACRX_DEFINE_MEMBERS(AcApDocManager, AcRxObject);

// editor_ is built from db_.get(), which relies on db_ being declared, and so initialised, before
// editor_.
AcApDocument::AcApDocument(std::unique_ptr<AcDbDatabase> db, std::wstring fileName)
    : db_(std::move(db)),
      fileName_(std::move(fileName)),
      editor_(std::make_unique<host::ed::EditorDocument>(db_.get())) {
  // The back pointer lets code that holds only the EditorDocument reach its AcApDocument.
  editor_->owner = this;
}

AcApDocument::~AcApDocument() = default;

// This marks the document as backed by a drawing file, even when lock is null, so documentWith and
// save compare its file name. A null lock with a non-empty cause means the drawing is read-only
// for that reason.
void AcApDocument::setDrawingLock(std::unique_ptr<host::ap::DrawingLock> lock, std::wstring readOnlyCause) {
  lock_ = std::move(lock);
  readOnlyCause_ = std::move(readOnlyCause);
  hasDrawingFile_ = true;
}

// The editor reports its innermost lock as an int, with 0 meaning none. Any other value is cast
// straight to DocLockMode, so the editor's values must match that enum's.
AcAp::DocLockMode AcApDocument::myLockMode() const {
  int mode = editor_->innermostLock();
  return mode ? static_cast<AcAp::DocLockMode>(mode) : AcAp::kNotLocked;
}

bool AcApDocument::isQuiescent() const { return editor_->idle(); }

AcApDocManager::AcApDocManager() {
  // The database asks the documents whether a drawing may be written now, and which
  // drawing is the current document's.
  AcDbHost::setWriteCheck([this](const AcDbDatabase* db) {
    // A database that belongs to no document may always be written. A document's database may be
    // written only while its editor holds a write lock.
    AcApDocument* doc = document(db);
    return !doc || doc->editor().writeLocked();
  });
  AcDbHost::setCurrentDatabaseProvider([this]() -> AcDbDatabase* {
    // With no current document, this falls back to the host's working database.
    return current_ ? current_->database() : acdbHostApplicationServices()->workingDatabase();
  });
  // After each command: what it should have given back.
  host::ed::addCommandAudit([this](host::ed::EditorDocument& ed, const std::wstring& name) {
    using host::ed::print;
    // Each check compares against zero, so a command that starts with a handle pushed or a lock
    // held is reported even if its own pushes were balanced.
    if (!resources_.empty())
      print(L"** " + name + L" left the resource handle stack at depth " + std::to_wstring(resources_.size()) +
            L" **\n");
    if (ed.lockDepth() > 0)
      print(L"** " + name + L" left the document locked (" + std::to_wstring(ed.lockDepth()) + L" level(s)) **\n");
    for (const std::wstring& line : AcDbHost::describeOpenObjects()) print(L"** " + name + L" left " + line + L" **\n");
  });
}

AcApDocManager::~AcApDocManager() = default;

// A null db gives null at once, so it never matches a document whose database is null.
AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
  if (!db) return nullptr;
  for (const auto& d : docs_)
    if (d->database() == db) return d.get();
  return nullptr;
}

// The raw pointers stay valid only until their document is closed, because closeDocument destroys
// it.
std::vector<AcApDocument*> AcApDocManager::documents() const {
  std::vector<AcApDocument*> out;
  for (const auto& d : docs_) out.push_back(d.get());
  return out;
}

// The iterator is built over a copy of the list, so later closes do not change what it walks.
AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() const { return new AcApDocumentIterator(documents()); }

template <class F>
void AcApDocManager::notify(F&& call) {
  // The loop walks a copy so that a reactor may add or remove reactors during its callback. The
  // find skips any reactor removed by an earlier callback in the same round, and reactors added
  // now are first called on the next notification.
  std::vector<AcApDocManagerReactor*> snapshot = reactors_;
  for (AcApDocManagerReactor* r : snapshot)
    if (std::find(reactors_.begin(), reactors_.end(), r) != reactors_.end())
      host::ed::callReactorGuarded([&] { call(r); });
}

// Null and duplicate registrations are ignored, so each reactor hears each event once.
void AcApDocManager::addReactor(AcApDocManagerReactor* reactor) {
  if (reactor && std::find(reactors_.begin(), reactors_.end(), reactor) == reactors_.end())
    reactors_.push_back(reactor);
}

// This removes every copy of the reactor; removing one that was never added does nothing.
void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor) { std::erase(reactors_, reactor); }

// Locks nest: each successful call pushes one level on the editor that unlockDocument must pop.
Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode, const ACHAR*, const ACHAR*,
                                               bool) {
  if (!doc) return Acad::eInvalidInput;
  // A pending refusal fails exactly one lock attempt, pushes no level, and is then cleared.
  if (refuseNextLock_) {
    refuseNextLock_ = false;
    return Acad::eLockViolation;
  }
  doc->editor().pushLock(mode);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
  if (!doc) return Acad::eInvalidInput;
  // eNotApplicable means the editor had no lock level to pop.
  return doc->editor().popLock() ? Acad::eOk : Acad::eNotApplicable;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate, bool,
                                                      bool echoString) {
  if (!doc || !text) return Acad::eInvalidInput;
  if (activate && doc != current_) activateDocument(doc);
  host::ed::EditorDocument& ed = doc->editor();
  // While a command runs and is not waiting for the user, the text is deferred. When the editor is
  // idle, or the command is asking for input, the text is appended to the input directly.
  if (!ed.idle() && !ed.input().waitingForUser())
    ed.input().defer(text, echoString);
  else
    ed.input().append(text, echoString);
  return Acad::eOk;
}

// The current handle is saved before it is replaced. Pops must mirror pushes, and the command
// audit reports any depth left over.
void AcApDocManager::pushResourceHandle(HINSTANCE resource) {
  resources_.push_back(AfxGetResourceHandle());
  AfxSetResourceHandle(resource);
}

void AcApDocManager::popResourceHandle() {
  // An unmatched pop is reported and ignored, leaving the handle unchanged.
  if (resources_.empty()) {
    host::ed::print(L"** popResourceHandle without a matching push **\n");
    return;
  }
  AfxSetResourceHandle(resources_.back());
  resources_.pop_back();
}

// This switches only the current document and the editor's current one; it notifies no reactor and
// does not touch mdiActive_ or the working database.
void AcApDocManager::setCurrentOnly(AcApDocument* doc) {
  current_ = doc;
  host::ed::setCurrentDocument(doc ? &doc->editor() : nullptr);
}

void AcApDocManager::setMdiActiveOnly(AcApDocument* doc) { mdiActive_ = doc; }

// Without activate, no reactor is notified and mdiActive_ stays as it was. Mode kNone takes no
// lock; any other mode pushes a level that the caller must pop later.
Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode, bool activate) {
  if (activate) return activateDocument(doc);
  setCurrentOnly(doc);
  if (doc) acdbHostApplicationServices()->setWorkingDatabase(doc->database());
  if (doc && mode != AcAp::kNone) lockDocument(doc, mode);
  return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool) {
  // Nothing happens, and no reactor hears anything, when doc is already both current and
  // MDI-active. Passing null deactivates the old document and leaves nothing current and a null
  // working database.
  if (doc == mdiActive_ && doc == current_) return Acad::eOk;
  AcApDocument* old = mdiActive_;
  if (old) notify([&](AcApDocManagerReactor* r) { r->documentToBeDeactivated(old); });
  if (doc) notify([&](AcApDocManagerReactor* r) { r->documentToBeActivated(doc); });
  setCurrentOnly(doc);
  mdiActive_ = doc;
  acdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
  if (doc) {
    notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
    notify([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
  }
  return Acad::eOk;
}

// The manager takes ownership of the database, and reactors hear documentCreated before the new
// document is activated.
AcApDocument* AcApDocManager::adoptDocument(std::unique_ptr<AcDbDatabase> db, const std::wstring& path) {
  docs_.push_back(std::make_unique<AcApDocument>(std::move(db), path));
  AcApDocument* doc = docs_.back().get();
  notify([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
  activateDocument(doc);
  return doc;
}

AcApDocument* AcApDocManager::newDocument() {
  // The counter is incremented before use, so names are not reused after a close. For example, if
  // the counter holds 2, this call names the drawing Drawing3.dwg.
  return adoptDocument(std::make_unique<AcDbDatabase>(true), L"Drawing" + std::to_wstring(++drawingCounter_) + L".dwg");
}

void AcApDocManager::closeDocument(AcApDocument* doc) {
  // An unknown pointer, such as a document already closed, makes this a no-op.
  auto it = std::find_if(docs_.begin(), docs_.end(), [&](auto& d) { return d.get() == doc; });
  if (it == docs_.end()) return;
  notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  if (current_ == doc || mdiActive_ == doc) {
    // This picks the last other document in the list. For example, with A, B and C open and C
    // being closed, B becomes current.
    AcApDocument* next = nullptr;
    for (auto& d : docs_)
      if (d.get() != doc) next = d.get();
    if (next) {
      activateDocument(next);
    } else {
      setCurrentOnly(nullptr);
      mdiActive_ = nullptr;
    }
  }
  // The working database can still be doc's even when doc was not current, so it is reset before
  // the database is destroyed.
  if (acdbHostApplicationServices()->workingDatabase() == doc->database())
    acdbHostApplicationServices()->setWorkingDatabase(current_ ? current_->database() : nullptr);
  // The document is moved out before the erase, so the document, its editor and its lock are
  // destroyed only when this function returns, after it has left docs_ and closing_.
  std::unique_ptr<AcApDocument> owned = std::move(*it);
  docs_.erase(it);
  closing_.erase(std::remove(closing_.begin(), closing_.end(), doc), closing_.end());
}

// A request only marks the document; the close itself is done by whoever collects
// takeCloseRequests. Repeated requests and unknown documents are ignored.
void AcApDocManager::requestClose(AcApDocument* doc) {
  const bool known = std::any_of(docs_.begin(), docs_.end(), [&](auto& d) { return d.get() == doc; });
  if (!known || std::find(closing_.begin(), closing_.end(), doc) != closing_.end()) return;
  closing_.push_back(doc);
  // A document that is neither current nor active can wait for its close without any switch.
  if (current_ != doc && mdiActive_ != doc) return;
  AcApDocument* next = nullptr;
  // The new current document is the last one not itself waiting to close. When CLOSEALL has marked
  // every document, none is found.
  for (auto& d : docs_)
    if (std::find(closing_.begin(), closing_.end(), d.get()) == closing_.end()) next = d.get();
  if (next) {
    activateDocument(next);
    return;
  }
  // With nowhere to switch to, reactors hear only documentToBeDeactivated, and the working
  // database is left as it is.
  notify([&](AcApDocManagerReactor* r) { r->documentToBeDeactivated(doc); });
  setCurrentOnly(nullptr);
  mdiActive_ = nullptr;
}

// This returns the pending closes and empties the list in one step, so requests made while the
// caller closes them land in a fresh list.
std::vector<AcApDocument*> AcApDocManager::takeCloseRequests() { return std::exchange(closing_, {}); }

// Each pass closes the last document, which may activate the last one remaining, so reactors can
// hear an activation per step.
void AcApDocManager::closeAll() {
  while (!docs_.empty()) closeDocument(docs_.back().get());
}

AcApDocManager* acDocManagerPtr() {
  // One instance is created on the first call and kept for the rest of the process.
  static AcApDocManager* manager = new AcApDocManager();
  return manager;
}
