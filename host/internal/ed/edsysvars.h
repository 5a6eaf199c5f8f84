#pragma once
// The host's typed registry of system variables. Drawing variables live in each
// database (read from the current document's drawing); session and registry ones are
// shared by every document and kept for the whole run; document ones are computed.
#include <string>
#include <vector>

#include "adsdef.h"
#include "dbhost.h"

namespace host::ed {

enum class VarScope { Session, Registry, Drawing, Document };

// Values and their result-buffer conversions are the database's.
using AcDbHost::fromResbuf;
using AcDbHost::realValue;
using AcDbHost::shortValue;
using AcDbHost::SysVarValue;
using AcDbHost::textValue;
using AcDbHost::toResbuf;

struct SysVarDef {
  std::wstring name;  // upper case
  short type;
  VarScope scope;
  SysVarValue initial;
  bool readOnly = false;
  bool ranged = false;  // integer or real values must lie in [min, max]
  double min = 0, max = 0;
};

// Adds a variable (tests may add any, e.g. USERI1); replaces one of the same name.
void registerSysVar(const SysVarDef& def);
const SysVarDef* findSysVar(const std::wstring& name);
std::vector<const SysVarDef*> sysVars();

// RTNORM, or RTERROR for an unknown name.
int getSysVar(const std::wstring& name, SysVarValue& value);
// RTNORM, or RTERROR for an unknown or read-only name, a wrong type or a value out of range.
int setSysVar(const std::wstring& name, const SysVarValue& value);
// The host's own writes (read-only variables included), without checks.
void storeSysVar(const std::wstring& name, const SysVarValue& value);

// Convenience for the host's own code: the value as an integer (0 when not numeric).
int sysVarInt(const std::wstring& name);
double sysVarReal(const std::wstring& name);        // 0 when not numeric
std::wstring sysVarText(const std::wstring& name);  // "" when not text

}  // namespace host::ed
