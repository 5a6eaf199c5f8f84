// libFuzzer target: any bytes opened as a drawing file, read into a database and saved
// again, as a user opens and saves a drawing. Reading ends in a drawing or an error status,
// never a crash or a leak; what the host saves must read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dbdatabase.h"
#include "dxf_testing.h"

namespace {

const std::wstring& inputPath() {
  static const std::wstring p = dxftest::sandboxPath("input.dxf", "fuzz");
  return p;
}

const std::wstring& savedPath() {
  static const std::wstring p = dxftest::sandboxPath("saved.dxf", "fuzz");
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream f(hostRealPath(inputPath()), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!f) return 0;
  }
  AcDbDatabase db(false, true);
  if (db.readDwgFile(inputPath().c_str()) != Acad::eOk) return 0;
  if (db.saveAs(savedPath().c_str()) != Acad::eOk) return 0;  // the disk, not the drawing
  AcDbDatabase again(false, true);
  if (again.readDwgFile(savedPath().c_str()) != Acad::eOk) std::abort();
  return 0;
}
