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

std::wstring& lastError() {
  static std::wstring e;
  return e;
}

std::wstring& lastSaveFailure() {
  static std::wstring e;
  return e;
}

std::vector<std::wstring>& lastWarnings() {
  static std::vector<std::wstring> w;
  return w;
}

// The database must hold nothing but what a new database holds: a failed read leaves it
// untouched, and a read into a drawing with content would mix two drawings.
bool isFreshDatabase(AcDbDatabase* db) { return dxf::findStore(db) == nullptr; }

}  // namespace

namespace dxf {
std::wstring lastReadError() { return lastError(); }
std::vector<std::wstring> lastReadWarnings() { return lastWarnings(); }
std::wstring lastSaveError() { return lastSaveFailure(); }

std::vector<std::wstring> readWarningReport(size_t shown) {
  const std::vector<std::wstring>& all = lastWarnings();
  std::vector<std::wstring> lines;
  for (size_t i = 0; i < all.size() && i < shown; ++i) lines.push_back(L"Warning: " + all[i]);
  if (all.size() > shown) {
    const size_t more = all.size() - shown;
    lines.push_back(L"... and " + std::to_wstring(more) + (more == 1 ? L" more warning." : L" more warnings."));
  }
  return lines;
}
}  // namespace dxf

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, OpenMode, bool, const wchar_t*) {
  lastError().clear();
  lastWarnings().clear();
  if (!fileName || !*fileName) {
    lastError() = L"no file name given";
    return Acad::eInvalidInput;
  }
  const std::string name = dxf::toUtf8(fileName);
  auto bytes = std::make_shared<std::string>();
  if (!dxf::readFileBytes(fileName, *bytes)) {
    lastError() = dxf::fromUtf8(name) + L": cannot open the file";
    return Acad::eFileNotFound;
  }
  if (!isFreshDatabase(this)) {
    lastError() = dxf::fromUtf8(name) + L": the drawing was read from a file already";
    return Acad::eInvalidInput;
  }
  dxf::DxfFile file;
  try {
    file = dxf::readDxf(std::move(bytes), name);
  } catch (const dxf::DxfError& e) {
    lastError() = dxf::fromUtf8(e.what());
    return Acad::eDwgNotRecoverable;
  }
  std::vector<std::string> warnings = std::move(file.warnings);
  try {
    dxf::bindDrawing(file, this, warnings);
  } catch (const std::exception& e) {
    // Nothing of the file's content can be trusted now; the caller discards the database.
    lastError() = dxf::fromUtf8(name + ": " + e.what());
    return Acad::eDwgNotRecoverable;
  }
  for (const std::string& w : warnings)
    lastWarnings().push_back(dxf::fromUtf8(w.rfind(name, 0) == 0 ? w : name + ", " + w));
  setFilename(fileName);
  setModified(false);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) {
  lastSaveFailure().clear();
  if (!fileName || !*fileName) {
    lastSaveFailure() = L"no file name given";
    return Acad::eInvalidInput;
  }
  const std::string text = dxf::renderDrawing(this);
  std::string cause;
  if (!dxf::writeFileBytes(fileName, text, &cause)) {
    lastSaveFailure() = dxf::fromUtf8(cause);
    return Acad::eFileAccessErr;
  }
  setFilename(fileName);
  setModified(false);
  return Acad::eOk;
}
