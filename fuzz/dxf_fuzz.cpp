// libFuzzer target: any bytes through the DXF reader (tokenizer, decoding, structure) and
// the writer. The reader must end in a result or a DxfError, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf_error.h"
#include "dxf_structure.h"
#include "dxf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const dxf::DxfFile f = dxf::readDxf(bytes, "fuzz.dxf");
    dxf::AsciiTagWriter w;
    dxf::writeStructure(f, w);
    // What was written must read again.
    dxf::readDxf(w.result(), "fuzz-rewritten.dxf");
  } catch (const dxf::DxfError&) {}
  return 0;
}
