// libFuzzer target: any bytes as a description file, read with the drawing engine's Object
// Data store behind the reader (tables compared with and created in a new drawing each time,
// dependency files looked up in a sandbox). The reader must end in a description or its
// messages, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "engine/drawing/EngineReaderDrawing.h"
#include "model/Description.h"
#include "win_testing.h"

namespace {

// A sandbox for the description's paths and a profile for its support folders, for the run.
struct Surroundings {
  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedProfile profile;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Surroundings* surroundings = new Surroundings;  // kept for the whole run
  constexpr const wchar_t* kPath = L"C:\\fuzz\\description.txt";
  surroundings->sandbox.writeFile(kPath,
                                  std::string_view(reinterpret_cast<const char*>(data), size));
  AcDbDatabase db(true, true);
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  AcDbDatabase* previous = services->workingDatabase();
  services->setWorkingDatabase(&db);
  {
    EngineReaderDrawing drawing;
    Description description(kPath, drawing);
  }
  services->setWorkingDatabase(previous);
  return 0;
}
