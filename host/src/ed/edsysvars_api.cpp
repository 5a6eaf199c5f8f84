// acedGetVar and acedSetVar over the typed registry.
#include "acedads.h"
#include "edsysvars.h"

using namespace host::ed;

// Fills the caller's resbuf from the typed value. Null arguments, unknown names and failed
// conversions give RTERROR.
int acedGetVar(const ACHAR* name, resbuf* result) {
  if (!name || !result) return RTERROR;
  SysVarValue value;
  if (getSysVar(name, value) != RTNORM) return RTERROR;
  return toResbuf(value, *result) ? RTNORM : RTERROR;
}

// Goes through setSysVar, so the read-only, type and range rules all apply.
int acedSetVar(const ACHAR* name, const resbuf* value) {
  if (!name || !value) return RTERROR;
  SysVarValue v;
  if (!fromResbuf(*value, v)) return RTERROR;
  return setSysVar(name, v);
}
