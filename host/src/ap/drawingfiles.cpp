/*
 * Opens drawings into new documents and saves documents under a file name, keeping each real
 * drawing file locked by at most one document of this session. Opening reads the DXF into a fresh
 * database first, then takes the lock unless another document already has that file. When the file
 * is open elsewhere or the lock is refused, the document opens read-only with the cause recorded.
 * Save-as writes through a link's target, takes a new lock when the target file changes, and hands
 * that lock to the document only after the write succeeds. Failed saves are counted for
 * failedSaves.
 */
#include "drawingfiles.h"

#include <filesystem>
#include <memory>

#include "acdocman.h"
#include "dbdatabase.h"
#include "drawing_lock.h"
#include "dxf_io.h"
#include "editor.h"
#include "hostpath.h"

namespace host::ap {

namespace {

// This count is raised by saveDocumentAs and read by failedSaves.
int failedSaveCount = 0;

const wchar_t* const kOpenElsewhere = L"the drawing is open in another document";

// The document of this session, other than `except`, that has the drawing file open.
AcApDocument* documentWith(const std::string& file, const AcApDocument* except) {
  // Files are compared by real path with links followed, so two names for one file match.
  for (AcApDocument* doc : acDocManager->documents())
    if (doc != except && doc->hasDrawingFile() && drawingFile(doc->fileName()) == file) return doc;
  return nullptr;
}

// The path a save writes through: a link's target, so that the link stays a link.
std::wstring savedPath(const std::wstring& path, const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(hostRealPath(path), ec)) return path;
  const std::wstring target = hostWindowsPath(file);
  return target.empty() ? path : target;
}

bool save(AcApDocument* doc, const std::wstring& path, std::wstring& cause) {
  if (!doc) {
    cause = L"no drawing is open";
    return false;
  }
  const std::string file = drawingFile(path);
  if (documentWith(file, doc)) {
    cause = kOpenElsewhere;
    return false;
  }
  // Saving to the document's own file reuses its lock, and a recorded read-only cause refuses the
  // save. A different file needs a fresh lock, and that lock's refusal refuses the save.
  const bool same = doc->hasDrawingFile() && drawingFile(doc->fileName()) == file;
  std::wstring refusal = same ? doc->readOnlyCause() : std::wstring();
  std::unique_ptr<DrawingLock> lock;
  // A null lock with an empty refusal, as when no lock file can be made in the folder, still lets
  // the save go ahead.
  if (!same) lock = DrawingLock::take(path, refusal);
  if (!refusal.empty()) {
    cause = refusal;
    return false;
  }
  removeTemporariesOfGoneSaves(file);
  const dxf::SaveResult saved = dxf::saveDrawing(doc->database(), savedPath(path, file).c_str());
  if (saved.status != Acad::eOk) {
    cause = saved.error;
    return false;
  }
  // Only after the write succeeds does the document take the new name and lock. Assigning the lock
  // destroys the old one, and the read-only cause is cleared.
  if (!same) {
    doc->setFileName(path);
    doc->setDrawingLock(std::move(lock), L"");
  }
  return true;
}

}  // namespace

AcApDocument* openDrawingDocument(const std::wstring& path, std::wstring& cause) {
  // The file is read before any lock is taken, so an unreadable file leaves neither a lock nor a
  // document.
  auto db = std::make_unique<AcDbDatabase>(false, true);
  const dxf::ReadResult read = dxf::readDrawing(db.get(), path.c_str());
  if (read.status != Acad::eOk) {
    cause = read.error;
    return nullptr;
  }
  for (const std::wstring& line : dxf::readWarningReport(read.warnings)) ed::print(line + L"\n");
  std::wstring refusal;
  std::unique_ptr<DrawingLock> lock;
  // A file already open in this session is not locked again, and the new document is read-only.
  if (documentWith(drawingFile(path), nullptr))
    refusal = kOpenElsewhere;
  else
    lock = DrawingLock::take(path, refusal);
  if (!refusal.empty()) ed::print(L"Warning: " + path + L": " + refusal + L"; opened read-only.\n");
  AcApDocument* doc = acDocManager->adoptDocument(std::move(db), path);
  // The lock is attached after adoptDocument, so reactors hearing documentCreated see no drawing
  // file yet.
  doc->setDrawingLock(std::move(lock), refusal);
  return doc;
}

bool saveDocumentAs(AcApDocument* doc, const std::wstring& path, std::wstring& cause) {
  const bool saved = save(doc, path, cause);
  if (!saved) ++failedSaveCount;
  return saved;
}

int failedSaves() { return failedSaveCount; }

}  // namespace host::ap
