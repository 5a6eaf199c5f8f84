// AcDbDatabase::readDwgFile and saveAs: drawings on disk are ASCII DXF whatever their
// extension; binary DXF is read as well.
#include <cstdio>
#include <memory>

#include "dbdatabase.h"
#include "dxf_db_reader.h"
#include "dxf_db_writer.h"
#include "dxf_error.h"
#include "dxf_files.h"
#include "dxf_io.h"
#include "dxf_store.h"
#include "dxf_text.h"

namespace {

// The database must hold nothing but what a new database holds: a failed read leaves it
// untouched, and a read into a drawing with content would mix two drawings.
bool isFreshDatabase(AcDbDatabase* db) { return dxf::findStore(db) == nullptr; }

dxf::ReadResult failedRead(Acad::ErrorStatus status, std::wstring error) {
  dxf::ReadResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

namespace dxf {

std::vector<std::wstring> readWarningReport(const std::vector<std::wstring>& all, size_t shown) {
  std::vector<std::wstring> lines;
  for (size_t i = 0; i < all.size() && i < shown; ++i) lines.push_back(L"Warning: " + all[i]);
  if (all.size() > shown) {
    const size_t more = all.size() - shown;
    lines.push_back(L"... and " + std::to_wstring(more) + (more == 1 ? L" more warning." : L" more warnings."));
  }
  return lines;
}

ReadResult readDrawing(AcDbDatabase* db, const ACHAR* fileName) {
  if (!fileName || !*fileName) return failedRead(Acad::eInvalidInput, L"no file name given");
  const std::string name = toUtf8(fileName);
  auto bytes = std::make_shared<std::string>();
  if (!readFileBytes(fileName, *bytes))
    return failedRead(Acad::eFileNotFound, fromUtf8(name) + L": cannot open the file");
  if (!isFreshDatabase(db))
    return failedRead(Acad::eInvalidInput, fromUtf8(name) + L": the drawing was read from a file already");
  DxfFile file;
  try {
    file = readDxf(std::move(bytes), name);
  } catch (const DxfError& e) {
    return failedRead(Acad::eDwgNotRecoverable, fromUtf8(e.what()));
  }
  std::vector<std::string> warnings = std::move(file.warnings);
  try {
    bindDrawing(file, db, warnings);
  } catch (const std::exception& e) {
    // Nothing of the file's content can be trusted now; the caller discards the database.
    return failedRead(Acad::eDwgNotRecoverable, fromUtf8(name + ": " + e.what()));
  }
  ReadResult result;
  for (const std::string& w : warnings)
    result.warnings.push_back(fromUtf8(w.rfind(name, 0) == 0 ? w : name + ", " + w));
  db->setFilename(fileName);
  db->setModified(false);
  return result;
}

SaveResult saveDrawing(AcDbDatabase* db, const ACHAR* fileName) {
  SaveResult result;
  if (!fileName || !*fileName) {
    result.status = Acad::eInvalidInput;
    result.error = L"no file name given";
    return result;
  }
  FileReplacement file(fileName);
  if (file.ok()) writeDrawing(db, file);
  if (!file.commit()) {
    result.status = Acad::eFileAccessErr;
    result.error = fromUtf8(file.cause());
    return result;
  }
  db->setFilename(fileName);
  db->setModified(false);
  return result;
}

}  // namespace dxf

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, OpenMode, bool, const wchar_t*) {
  return dxf::readDrawing(this, fileName).status;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) { return dxf::saveDrawing(this, fileName).status; }
