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
}  // namespace dxf

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, OpenMode, bool, const wchar_t*) {
  lastError().clear();
  lastWarnings().clear();
  if (!fileName || !*fileName) {
    lastError() = L"no file name given";
    return Acad::eInvalidInput;
  }
  const std::string name = dxf::toUtf8(fileName);
  std::string bytes;
  if (!dxf::readFileBytes(fileName, bytes)) {
    lastError() = dxf::fromUtf8(name) + L": cannot open the file";
    return Acad::eFileNotFound;
  }
  if (!isFreshDatabase(this)) {
    lastError() = dxf::fromUtf8(name) + L": the drawing was read from a file already";
    return Acad::eInvalidInput;
  }
  dxf::DxfFile file;
  try {
    file = dxf::readDxf(bytes, name);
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
  if (!fileName || !*fileName) return Acad::eInvalidInput;
  const std::string text = dxf::renderDrawing(this);
  if (!dxf::writeFileBytes(fileName, text)) return Acad::eFileAccessErr;
  setFilename(fileName);
  setModified(false);
  return Acad::eOk;
}
