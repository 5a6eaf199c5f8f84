// The HEADER section: the variables the host models become the database's system variables.
#include "dbdatabase.h"
#include "dxf_read_context.h"
#include "dxf_text.h"

namespace dxf {

// Each header variable whose name, without its first character, is a system variable the database
// has gets the file's value, converted to the type of the variable's current value.
void readHeader(ReadContext& c) {
  for (const HeaderVar& v : c.file.header) {
    if (v.name.size() < 2 || v.values.empty()) continue;
    const std::wstring name = fromUtf8(v.name.substr(1));
    if (!c.db->hasSysVar(name.c_str())) continue;
    resbuf current{};
    if (c.db->getSysVar(name.c_str(), current) != Acad::eOk) continue;
    resbuf value{};
    value.restype = current.restype;
    std::wstring text;
    switch (acutResbufKind(current.restype)) {
      case ResbufKind::String:
        text = v.values[0].toWide();
        // `text` is declared outside the switch so the string `rstring` points at stays alive
        // until setSysVar.
        value.resval.rstring = text.data();
        break;
      case ResbufKind::Real: value.resval.rreal = v.values[0].toDouble(); break;
      case ResbufKind::Short: value.resval.rint = static_cast<short>(v.values[0].toInt()); break;
      case ResbufKind::Long: value.resval.rlong = static_cast<Adesk::Int32>(v.values[0].toInt()); break;
      case ResbufKind::Point:
        // A point takes up to three values in order; any coordinate the file omits stays 0 from
        // `value{}`.
        for (size_t k = 0; k < 3 && k < v.values.size(); ++k) value.resval.rpoint[k] = v.values[k].toDouble();
        break;
      default: break;
    }
    // Releases the string copy getSysVar put in `current`.
    if (current.restype == RTSTR && current.resval.rstring) acutDelString(current.resval.rstring);
    c.db->setSysVar(name.c_str(), value);
  }
}

}  // namespace dxf
