// SETVAR: shows or sets a system variable, checked as acedSetVar checks it.
#include "edbuiltin.h"
#include "editor.h"
#include "edsysvars.h"
#include "edtext.h"
#include "wformat.h"

namespace host::ed {
namespace {

// Formats a value for prompts and listings. Integers are shown as they are, reals and coordinates
// to four decimals, and strings in double quotes. RTPOINT shows only x and y, and other types give
// an empty string.
std::wstring shown(const SysVarValue& v) {
  switch (v.type) {
    case RTSHORT:
    case RTLONG: return std::to_wstring(v.integer);
    case RTREAL: return hostFormat(L"%.4f", v.real);
    case RTPOINT: return hostFormat(L"%.4f,%.4f", v.point[0], v.point[1]);
    case RT3DPOINT: return hostFormat(L"%.4f,%.4f,%.4f", v.point[0], v.point[1], v.point[2]);
    case RTSTR: return L"\"" + v.text + L"\"";
    default: return {};
  }
}

// Resets out and fills it according to the variable's declared type. Returns false when the text
// does not fit that type.
bool parsed(const SysVarDef& def, const std::wstring& text, SysVarValue& out) {
  out = SysVarValue{};
  out.type = def.type;
  switch (def.type) {
    case RTSHORT:
    case RTLONG: {
      auto v = parseReal(text);
      // An integer must be whole and fit 32 bits, and an RTSHORT must also fit 16 bits; e.g. "3.5"
      // fails the whole-number check, and "40000" passes for RTLONG but not for RTSHORT.
      if (!v || *v != static_cast<double>(static_cast<long long>(*v))) return false;
      if (*v < -2147483648.0 || *v > 2147483647.0) return false;
      out.integer = static_cast<Adesk::Int32>(*v);
      return def.type == RTLONG || (out.integer >= -32768 && out.integer <= 32767);
    }
    case RTREAL: {
      auto v = parseReal(text);
      if (!v) return false;
      out.real = *v;
      return true;
    }
    case RTPOINT:
    case RT3DPOINT: return parsePoint(text, out.point);
    case RTSTR: out.text = text; return true;
    default: return false;
  }
}

BuiltinTask setvarCommand() {
  Answer name = co_await ask(Request::Kind::Name, L"Enter variable name or [?]:");
  if (name.status != RTNORM) co_return;
  const SysVarDef* def = findSysVar(name.text);
  // A ? answer lists each registered variable with its current value, marks the read-only ones,
  // and ends the command.
  if (name.text == L"?") {
    for (const SysVarDef* d : sysVars()) {
      SysVarValue v;
      getSysVar(d->name, v);
      print(d->name + L"  " + shown(v) + (d->readOnly ? L"  (read only)" : L"") + L"\n");
    }
    co_return;
  }
  if (!def) {
    print(L"Unknown variable name.\n");
    co_return;
  }
  SysVarValue current;
  getSysVar(def->name, current);
  // A read-only variable is only shown, and no new value is asked for.
  if (def->readOnly) {
    print(def->name + L" = " + shown(current) + L" (read only)\n");
    co_return;
  }
  std::wstring prompt = L"Enter new value for " + def->name + L" <" + shown(current) + L">:";
  Answer value = co_await ask(Request::Kind::Name, prompt);
  if (value.status != RTNORM) co_return;
  SysVarValue v;
  // A value can be rejected by parsing or by setSysVar; both cases print the same message.
  if (!parsed(*def, value.text, v) || setSysVar(def->name, v) != RTNORM)
    print(L"Invalid value for " + def->name + L".\n");
}

const BuiltinCommand kSetvar{L"SETVAR", true, &setvarCommand};
const BuiltinRegistration registration(kSetvar);

}  // namespace
}  // namespace host::ed
