#pragma once
// Documents and the document manager: the current and MDI-active documents, document
// locks, the resource-handle stack and queued command text.
#include <memory>
#include <string>
#include <vector>

#include "acadstrc.h"
#include "rxobject.h"
#include "windef.h"

class AcDbDatabase;
namespace host::ed {
class EditorDocument;
}
namespace host::ap {
class DrawingLock;
}

namespace AcAp {
// Lock modes (host values).
enum DocLockMode {
  kNone = 0x00,
  kAutoWrite = 0x01,
  kNotLocked = 0x02,
  kWrite = 0x04,
  kProtectedAutoWrite = 0x14,
  kRead = 0x20,
  kXWrite = 0x40,
};
}  // namespace AcAp

class AcApDocument : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcApDocument);

 public:
  // The full path; "Drawing<n>.dwg" with no folder for a drawing never saved.
  const ACHAR* fileName() const { return fileName_.c_str(); }
  AcDbDatabase* database() const { return db_.get(); }
  // The mode of the innermost lock, kNotLocked when none is held.
  AcAp::DocLockMode myLockMode() const;
  bool isQuiescent() const;

  // Host internal.
  AcApDocument(std::unique_ptr<AcDbDatabase> db, std::wstring fileName);
  ~AcApDocument() override;
  host::ed::EditorDocument& editor() { return *editor_; }
  void setFileName(std::wstring name) { fileName_ = std::move(name); }
  // Binds the document to its drawing file (opened or saved): the lock it holds on the file,
  // or why the drawing is read-only there (another process holds it, its lock file cannot
  // be read).
  void setDrawingLock(std::unique_ptr<host::ap::DrawingLock> lock, std::wstring readOnlyCause);
  const std::wstring& readOnlyCause() const { return readOnlyCause_; }
  // Whether the document is a drawing file's (opened or saved), not a new, unsaved drawing.
  bool hasDrawingFile() const { return hasDrawingFile_; }

 private:
  std::unique_ptr<AcDbDatabase> db_;
  std::wstring fileName_;
  std::unique_ptr<host::ap::DrawingLock> lock_;
  std::wstring readOnlyCause_;
  bool hasDrawingFile_ = false;
  std::unique_ptr<host::ed::EditorDocument> editor_;
};

class AcApDocManagerReactor : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);

 public:
  virtual void documentCreated(AcApDocument*) {}
  virtual void documentToBeDestroyed(AcApDocument*) {}
  virtual void documentToBeActivated(AcApDocument*) {}
  virtual void documentToBeDeactivated(AcApDocument*) {}
  virtual void documentActivated(AcApDocument*) {}
  virtual void documentBecameCurrent(AcApDocument*) {}
  virtual void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode, AcAp::DocLockMode, AcAp::DocLockMode,
                                       const ACHAR*) {}
};

class AcApDocumentIterator {
 public:
  explicit AcApDocumentIterator(std::vector<AcApDocument*> docs) : docs_(std::move(docs)) {}
  bool done() const { return i_ >= docs_.size(); }
  void step() { ++i_; }
  AcApDocument* document() const { return done() ? nullptr : docs_[i_]; }

 private:
  std::vector<AcApDocument*> docs_;
  size_t i_ = 0;
};

class AcApDocManager : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcApDocManager);

 public:
  AcApDocManager();
  ~AcApDocManager() override;

  // The document that receives input; nullptr when none is open.
  AcApDocument* curDocument() const { return current_; }
  // The active window's document.
  AcApDocument* mdiActiveDocument() const { return mdiActive_; }
  // The document whose database this is; nullptr for a side database.
  AcApDocument* document(const AcDbDatabase* db) const;
  int documentCount() const { return static_cast<int>(docs_.size()); }
  AcApDocumentIterator* newAcApDocumentIterator() const;

  // Locks nest and are counted; unlockDocument pops one level. A test can make the next
  // lock fail (eLockViolation).
  Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                 const ACHAR* globalCmdName = nullptr, const ACHAR* localCmdName = nullptr,
                                 bool prompt = true);
  Acad::ErrorStatus unlockDocument(AcApDocument* doc);

  // Appends the text to the document's input buffer and returns; it never runs anything
  // itself. Text sent while a command runs is read once the command stack is idle; text
  // sent while a prompt waits for the user is read by that prompt.
  Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const ACHAR* text, bool activate = true,
                                        bool wrapUpInactiveDoc = false, bool echoString = true);

  // A stack of resource handles: push makes the handle current, pop restores the previous.
  void pushResourceHandle(HINSTANCE resource);
  void popResourceHandle();

  Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone, bool activate = false);
  Acad::ErrorStatus activateDocument(AcApDocument* doc, bool passScript = false);

  void addReactor(AcApDocManagerReactor* reactor);
  void removeReactor(AcApDocManagerReactor* reactor);

  // --- Host internal (the shell and the test controls) ---
  AcApDocument* newDocument();
  // Takes a database (read from a file) as a new document named by the path.
  AcApDocument* adoptDocument(std::unique_ptr<AcDbDatabase> db, const std::wstring& path);
  void closeDocument(AcApDocument* doc);
  void closeAll();
  // CLOSE: another document becomes current at once; the document itself is closed by
  // whoever runs the command loop, once its command has returned (takeCloseRequests).
  void requestClose(AcApDocument* doc);
  std::vector<AcApDocument*> takeCloseRequests();
  // Separate notions of "current" for tests.
  void setCurrentOnly(AcApDocument* doc);
  void setMdiActiveOnly(AcApDocument* doc);
  int resourceDepth() const { return static_cast<int>(resources_.size()); }
  void failNextLock() { refuseNextLock_ = true; }
  const std::vector<AcApDocManagerReactor*>& reactors() const { return reactors_; }
  std::vector<AcApDocument*> documents() const;

 private:
  template <class F>
  void notify(F&& call);
  std::vector<std::unique_ptr<AcApDocument>> docs_;
  std::vector<AcApDocument*> closing_;  // asked to close, not closed yet
  AcApDocument* current_ = nullptr;
  AcApDocument* mdiActive_ = nullptr;
  std::vector<AcApDocManagerReactor*> reactors_;
  std::vector<HINSTANCE> resources_;
  bool refuseNextLock_ = false;
  int drawingCounter_ = 0;
};

AcApDocManager* acDocManagerPtr();
#define acDocManager acDocManagerPtr()
// The current document.
inline AcApDocument* curDoc() { return acDocManager->curDocument(); }
