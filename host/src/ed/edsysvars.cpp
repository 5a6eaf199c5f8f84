// The system-variable registry and its storage.
#include "edsysvars.h"

#include <algorithm>
#include <map>
#include <memory>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "eddocument.h"
#include "edtext.h"

namespace host::ed {

namespace {

// The definition's type is taken from the initial value. min and max matter only when ranged is
// true.
SysVarDef def(const wchar_t* name, VarScope scope, SysVarValue initial, bool ranged = false, double min = 0,
              double max = 0, bool readOnly = false) {
  SysVarDef d{name, initial.type, scope, initial, readOnly, ranged, min, max};
  return d;
}

// Definitions are held through unique_ptr so the pointers findSysVar hands out stay valid as defs
// grows. shared holds the current value of each Session and Registry variable, keyed by name.
struct Registry {
  std::vector<std::unique_ptr<SysVarDef>> defs;
  std::map<std::wstring, SysVarValue> shared;  // session and registry values
  Registry() {
    using S = VarScope;
    const SysVarDef seed[] = {
        def(L"CMDECHO", S::Session, shortValue(1), true, 0, 1),
        def(L"CMDNAMES", S::Document, textValue(L""), false, 0, 0, true),
        def(L"SORTENTS", S::Registry, shortValue(127), true, 0, 127),
        def(L"PLINETYPE", S::Registry, shortValue(2), true, 0, 2),
        def(L"ATTREQ", S::Session, shortValue(1), true, 0, 1),
        def(L"ATTDIA", S::Session, shortValue(0), true, 0, 1),
        def(L"HPNAME", S::Session, textValue(L"ANSI31")),
        def(L"HPSCALE", S::Session, realValue(1.0), true, 1e-300, 1e300),
        def(L"HPANG", S::Session, realValue(0.0)),
        def(L"CIRCLERAD", S::Session, realValue(0.0), true, 0, 1e300),
    };
    for (const SysVarDef& d : seed) add(d);
    // Drawing variables from the database host follow the built-ins and get Drawing scope.
    for (const AcDbHost::DrawingVar& var : AcDbHost::drawingVars())
      add(def(var.name, S::Drawing, var.initial, var.ranged, var.min, var.max, var.readOnly));
  }
  // A definition with the same name is overwritten in place, so pointers to it stay valid. For
  // Session and Registry scope, the current value is reset to the new initial value.
  void add(const SysVarDef& d) {
    auto it = std::find_if(defs.begin(), defs.end(), [&](auto& p) { return p->name == d.name; });
    if (it != defs.end())
      **it = d;
    else
      defs.push_back(std::make_unique<SysVarDef>(d));
    if (d.scope == VarScope::Session || d.scope == VarScope::Registry) shared[d.name] = d.initial;
  }
};

// Built on first use, then shared by every caller.
Registry& registry() {
  static Registry r;
  return r;
}

// Prefers the current document's database, then falls back to the working database. Callers check
// for null.
AcDbDatabase* drawingOfCurrentDocument() {
  if (EditorDocument* doc = currentDocument(); doc && doc->database()) return doc->database();
  return acdbHostApplicationServices()->workingDatabase();
}

}  // namespace

// The name is uppercased so every lookup by findSysVar matches regardless of case. The initial
// value is forced to the declared type.
void registerSysVar(const SysVarDef& d) {
  SysVarDef copy = d;
  copy.name = toUpper(d.name);
  copy.initial.type = copy.type;
  registry().add(copy);
}

// A linear search by uppercased name; returns null for an unknown name.
const SysVarDef* findSysVar(const std::wstring& name) {
  std::wstring upper = toUpper(name);
  for (const auto& d : registry().defs)
    if (d->name == upper) return d.get();
  return nullptr;
}

std::vector<const SysVarDef*> sysVars() {
  std::vector<const SysVarDef*> out;
  for (const auto& d : registry().defs) out.push_back(d.get());
  return out;
}

int getSysVar(const std::wstring& name, SysVarValue& value) {
  const SysVarDef* d = findSysVar(name);
  if (!d) return RTERROR;
  // Any Document-scope variable reads the current document's command names, or an empty text when
  // there is no document.
  switch (d->scope) {
    case VarScope::Document: {
      EditorDocument* doc = currentDocument();
      value = textValue(doc ? doc->commandNames() : L"");
      return RTNORM;
    }
    case VarScope::Drawing: {
      // The default is used unless the database returns a value that converts and has the declared
      // type. A string the database returns is freed after conversion.
      value = d->initial;
      AcDbDatabase* db = drawingOfCurrentDocument();
      resbuf rb{};
      if (db && db->getSysVar(d->name.c_str(), rb) == Acad::eOk) {
        SysVarValue stored;
        bool ok = fromResbuf(rb, stored);
        if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
        if (ok && stored.type == d->type) value = stored;
      }
      return RTNORM;
    }
    default: value = registry().shared[d->name]; return RTNORM;
  }
}

// Unlike setSysVar, this checks neither read-only, type nor range. Unknown names and Document
// scope are ignored, and a failed database write is not reported.
void storeSysVar(const std::wstring& name, const SysVarValue& value) {
  const SysVarDef* d = findSysVar(name);
  if (!d) return;
  if (d->scope == VarScope::Drawing) {
    if (AcDbDatabase* db = drawingOfCurrentDocument()) {
      resbuf rb{};
      if (!toResbuf(value, rb)) return;
      db->setSysVar(d->name.c_str(), rb);
      if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    }
  } else if (d->scope != VarScope::Document) {
    registry().shared[d->name] = value;
  }
}

int setSysVar(const std::wstring& name, const SysVarValue& value) {
  const SysVarDef* d = findSysVar(name);
  // Rejects unknown names, read-only variables and a value whose type differs from the definition.
  if (!d || d->readOnly || value.type != d->type) return RTERROR;
  if (d->ranged) {
    // Integers are widened to double for the range check. For example, SORTENTS set to 128 exceeds
    // its max of 127 and returns RTERROR.
    double v = d->type == RTREAL ? value.real : value.integer;
    if (v < d->min || v > d->max) return RTERROR;
  }
  if (d->scope == VarScope::Drawing) {
    AcDbDatabase* db = drawingOfCurrentDocument();
    if (!db) return RTERROR;
    resbuf rb{};
    if (!toResbuf(value, rb)) return RTERROR;
    Acad::ErrorStatus es = db->setSysVar(d->name.c_str(), rb);
    if (rb.restype == RTSTR) acutDelString(rb.resval.rstring);
    return es == Acad::eOk ? RTNORM : RTERROR;
  }
  // Values of every scope other than Drawing are written to the shared map.
  registry().shared[d->name] = value;
  return RTNORM;
}

// Returns 0 when the variable is unknown. A real is truncated toward zero, so 2.9 gives 2.
int sysVarInt(const std::wstring& name) {
  SysVarValue v;
  if (getSysVar(name, v) != RTNORM) return 0;
  if (v.type == RTREAL) return static_cast<int>(v.real);
  return v.integer;
}

double sysVarReal(const std::wstring& name) {
  SysVarValue v;
  if (getSysVar(name, v) != RTNORM) return 0;
  // A Drawing value of the wrong type never reaches here, because getSysVar falls back to the
  // default.
  return v.type == RTREAL ? v.real : v.integer;
}

std::wstring sysVarText(const std::wstring& name) {
  SysVarValue v;
  // Returns empty when the variable is unknown or is not text.
  if (getSysVar(name, v) != RTNORM || v.type != RTSTR) return L"";
  return v.text;
}

}  // namespace host::ed
