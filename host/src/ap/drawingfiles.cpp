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

std::wstring lockedBy(const std::wstring& holder) { return L"the drawing is locked by " + holder; }

// Whether two host paths name one file.
bool sameFile(const std::wstring& a, const std::wstring& b) {
  std::error_code ec;
  const auto real = [&](const std::wstring& p) { return std::filesystem::weakly_canonical(hostRealPath(p), ec); };
  return real(a) == real(b);
}

}  // namespace

AcApDocument* openDrawingDocument(const std::wstring& path, std::wstring& cause) {
  auto db = std::make_unique<AcDbDatabase>(false, true);
  const dxf::ReadResult read = dxf::readDrawing(db.get(), path.c_str());
  if (read.status != Acad::eOk) {
    cause = read.error;
    return nullptr;
  }
  for (const std::wstring& line : dxf::readWarningReport(read.warnings)) ed::print(line + L"\n");
  std::wstring holder;
  std::unique_ptr<DrawingLock> lock = DrawingLock::take(path, holder);
  if (!holder.empty()) ed::print(L"Warning: " + path + L": " + lockedBy(holder) + L"; opened read-only.\n");
  AcApDocument* doc = acDocManager->adoptDocument(std::move(db), path);
  doc->setDrawingLock(std::move(lock), holder);
  return doc;
}

bool saveDocumentAs(AcApDocument* doc, const std::wstring& path, std::wstring& cause) {
  if (!doc) {
    cause = L"no drawing is open";
    return false;
  }
  const bool same = sameFile(path, doc->fileName());
  std::wstring holder = same ? doc->drawingHeldBy() : std::wstring();
  std::unique_ptr<DrawingLock> lock;
  if (!same) lock = DrawingLock::take(path, holder);
  if (!holder.empty()) {
    cause = lockedBy(holder);
    return false;
  }
  const dxf::SaveResult saved = dxf::saveDrawing(doc->database(), path.c_str());
  if (saved.status != Acad::eOk) {
    cause = saved.error;
    return false;
  }
  if (!same) {
    doc->setFileName(path);
    doc->setDrawingLock(std::move(lock), L"");
  }
  return true;
}

}  // namespace host::ap
