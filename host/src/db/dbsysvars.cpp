// The drawing's system variables and the header values built on them.
#include <cmath>
#include <cwchar>

#include "accmcolor.h"
#include "dbdict.h"
#include "dbimpl.h"
#include "dbsymtable.h"
#include "entaccess.h"
#include "wcrt.h"

using AcDbHost::realValue;
using AcDbHost::shortValue;
using AcDbHost::SysVarValue;
using AcDbHost::textValue;

namespace AcDbHost {

// Each maker sets only the tag and the one member that tag selects, leaving the other members at
// SysVarValue's defaults; drawingVars and the header setters build their values with these.
SysVarValue shortValue(int v) {
  SysVarValue s;
  s.type = RTSHORT;
  s.integer = v;
  return s;
}
SysVarValue realValue(double v) {
  SysVarValue s;
  s.type = RTREAL;
  s.real = v;
  return s;
}
SysVarValue textValue(std::wstring v) {
  SysVarValue s;
  s.type = RTSTR;
  s.text = std::move(v);
  return s;
}

// Copies the value into the union member its tag selects, and restype is set first whatever
// happens. RTSHORT narrows the stored int to short. For RTSTR the buffer points at a new copy made
// by acutNewString, not at v.text. The result is false when that copy comes back null or when the
// tag is none of the listed kinds.
bool toResbuf(const SysVarValue& v, resbuf& rb) {
  rb.restype = v.type;
  switch (v.type) {
    case RTSHORT: rb.resval.rint = static_cast<short>(v.integer); return true;
    case RTLONG: rb.resval.rlong = v.integer; return true;
    case RTREAL:
    case RTANG: rb.resval.rreal = v.real; return true;
    case RTPOINT:
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) rb.resval.rpoint[i] = v.point[i];
      return true;
    case RTSTR: {
      ACHAR* copy = nullptr;
      acutNewString(v.text.c_str(), copy);
      rb.resval.rstring = copy;
      return copy != nullptr;
    }
    default: return false;
  }
}

// v is reset first so members of an earlier value do not linger, then the union member selected by
// restype is read. A null RTSTR or an unlisted type gives false, but v.type still holds the
// buffer's restype.
bool fromResbuf(const resbuf& rb, SysVarValue& v) {
  v = SysVarValue{};
  v.type = rb.restype;
  switch (rb.restype) {
    case RTSHORT: v.integer = rb.resval.rint; return true;
    case RTLONG: v.integer = rb.resval.rlong; return true;
    case RTREAL:
    case RTANG: v.real = rb.resval.rreal; return true;
    case RTPOINT:
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) v.point[i] = rb.resval.rpoint[i];
      return true;
    case RTSTR:
      if (!rb.resval.rstring) return false;
      v.text = rb.resval.rstring;
      return true;
    default: return false;
  }
}

// The table is built once, on the first call, and shared by every caller. seedSysVars copies each
// initial value into a drawing, and isReadOnly scans it by name. Entries that give only a name and
// a value leave their other fields at the type's defaults. All names are upper case, which lets
// sysVar find them as given without an upper-case copy.
const std::vector<DrawingVar>& drawingVars() {
  static const std::vector<DrawingVar> vars = {
      {L"LUPREC", shortValue(4), true, 0, 8},
      {L"INSUNITS", shortValue(AcDb::kUnitsInches), true, AcDb::kUnitsUndefined, AcDb::kUnitsMax},
      {L"PELLIPSE", shortValue(0), true, 0, 1},
      {L"MEASUREMENT", shortValue(0), true, 0, 1},
      {L"TILEMODE", shortValue(1), true, 0, 1},
      {L"CVPORT", shortValue(2), true, 1, 32767},
      {L"CLAYER", textValue(L"0")},
      {L"CECOLOR", textValue(L"BYLAYER")},
      {L"CELTYPE", textValue(L"BYLAYER")},
      {L"CELTSCALE", realValue(1.0), true, 1e-300, 1e300},
      {L"CELWEIGHT", shortValue(AcDb::kLnWtByLayer), true, -3, 211},
      {L"TEXTSTYLE", textValue(L"Standard")},
      {L"TEXTSIZE", realValue(0.2), true, 1e-300, 1e300},
      {L"CMLSTYLE", textValue(L"Standard")},
      {L"CMLJUST", shortValue(0), true, 0, 2},
      {L"CMLSCALE", realValue(1.0)},
      {L"DIMSTYLE", textValue(L"Standard")},
      {L"CMLEADERSTYLE", textValue(L"Standard")},
      // The drawing's modified flag (AcDbDatabase::isModified), read through its entry.
      {L"DBMOD", shortValue(0), false, 0, 0, true},
  };
  return vars;
}

}  // namespace AcDbHost

namespace {
// A null name is treated as the empty string, so callers need no null check of their own.
std::wstring upper(const ACHAR* name) { return hostToUpper(name ? name : L""); }

// CECOLOR text: "BYLAYER", "BYBLOCK", "1".."255" or "RGB:r,g,b".
bool parseColor(const ACHAR* text, AcCmColor& color) {
  // This case-sensitive test answers the stored spelling without building the upper-case copy;
  // other spellings such as "ByLayer" reach the same result just below.
  if (std::wcscmp(text, L"BYLAYER") == 0) {  // the usual value, as stored
    color.setByLayer();
    return true;
  }
  std::wstring u = upper(text);
  if (u == L"BYLAYER") {
    color.setByLayer();
    return true;
  }
  if (u == L"BYBLOCK") {
    color.setByBlock();
    return true;
  }
  unsigned r, g, b;
  wchar_t extra;
  // The trailing %lc catches text after the blue part. "RGB:1,2,3" converts three items and is
  // taken, while "RGB:1,2,3X" converts four and falls through to the index test, which refuses it
  // because of its letters.
  if (std::swscanf(u.c_str(), L"RGB:%u,%u,%u%lc", &r, &g, &b, &extra) == 3) {
    // %u reads values wider than a byte, so each part is checked before narrowing; 300 would
    // otherwise wrap to 44.
    if (r > 255 || g > 255 || b > 255) return false;
    color.setRGB(static_cast<Adesk::UInt8>(r), static_cast<Adesk::UInt8>(g), static_cast<Adesk::UInt8>(b));
    return true;
  }
  // Only one to three digits reach stoi, so it cannot throw here, and "007" reads as 7. Zero and
  // the values 256 to 999 are refused by the range test below.
  if (u.empty() || u.size() > 3 || u.find_first_not_of(L"0123456789") != std::wstring::npos) return false;
  int index = std::stoi(u);
  if (index < 1 || index > 255) return false;
  return color.setColorIndex(static_cast<Adesk::UInt16>(index));
}

// Gives the spelling that parseColor reads back for the kinds it names, e.g. "RGB:10,20,30" for a
// true color. Any color that is not by layer, by block or by RGB falls through to its index.
std::wstring formatColor(const AcCmColor& color) {
  if (color.isByLayer()) return L"BYLAYER";
  if (color.isByBlock()) return L"BYBLOCK";
  if (color.isByColor())
    return L"RGB:" + std::to_wstring(color.red()) + L"," + std::to_wstring(color.green()) + L"," +
           std::to_wstring(color.blue());
  return std::to_wstring(color.colorIndex());
}

// Variables whose value names a record: where to find the record.
enum class NameKind { None, Layer, Linetype, TextStyle, DimStyle, MlineStyle, MLeaderStyle };
// Keys are compared exactly, so callers pass the upper-cased name.
NameKind nameKind(const std::wstring& name) {
  if (name == L"CLAYER") return NameKind::Layer;
  if (name == L"CELTYPE") return NameKind::Linetype;
  if (name == L"TEXTSTYLE") return NameKind::TextStyle;
  if (name == L"DIMSTYLE") return NameKind::DimStyle;
  if (name == L"CMLSTYLE") return NameKind::MlineStyle;
  if (name == L"CMLEADERSTYLE") return NameKind::MLeaderStyle;
  return NameKind::None;
}

// A name that is not in the table counts as writable, which lets setSysVar store variables that
// were never seeded.
bool isReadOnly(const std::wstring& key) {
  for (const AcDbHost::DrawingVar& var : AcDbHost::drawingVars())
    if (key == var.name) return var.readOnly;
  return false;
}
}  // namespace

// Gives every table entry its initial value, then keeps pointers into the map for DBMOD and the
// five current-entity entries. getSysVar and the clayer through celweight getters read through
// these pointers instead of looking the names up.
void AcDbDatabaseImpl::seedSysVars() {
  for (const AcDbHost::DrawingVar& var : AcDbHost::drawingVars()) sysVars[var.name] = var.initial;
  modifiedVar = &sysVars[L"DBMOD"];
  entityVars = {&sysVars[L"CLAYER"], &sysVars[L"CECOLOR"], &sysVars[L"CELTYPE"], &sysVars[L"CELTSCALE"],
                &sysVars[L"CELWEIGHT"]};
}

const SysVarValue* AcDbDatabaseImpl::sysVar(const ACHAR* name) const {
  if (!name) name = L"";
  // The host's own code names variables in upper case: such names are looked up as given,
  // without building their upper-case copy.
  const ACHAR* p = name;
  while (*p && *p < 0x80 && !(*p >= L'a' && *p <= L'z')) ++p;
  // The scan stops at the first lower-case letter or non-ASCII character. Reaching the end means
  // the name is already upper case: "LUPREC" is found directly, while "luprec" or a name with an
  // accented letter goes through upper().
  auto it = *p ? sysVars.find(upper(name)) : sysVars.find(std::wstring_view(name));
  return it == sysVars.end() ? nullptr : &it->second;
}

namespace {
// Missing and non-string values read as the empty string, so callers never get null.
const ACHAR* textOf(const SysVarValue* var) { return var && var->type == RTSTR ? var->text.c_str() : L""; }

// Integer values convert to double, so a short 4 reads as 4.0. Points, strings and missing values
// give the fallback.
double realOf(const SysVarValue* var, double fallback) {
  if (!var) return fallback;
  if (var->type == RTREAL || var->type == RTANG) return var->real;
  if (var->type == RTSHORT || var->type == RTLONG) return var->integer;
  return fallback;
}

// Reals are not converted: a TEXTSIZE of 0.2 read as an int gives the fallback, not 0.
int intOf(const SysVarValue* var, int fallback) {
  return var && (var->type == RTSHORT || var->type == RTLONG) ? var->integer : fallback;
}
}  // namespace

const ACHAR* AcDbDatabaseImpl::sysVarChars(const ACHAR* name) const { return textOf(sysVar(name)); }

double AcDbDatabaseImpl::sysVarReal(const ACHAR* name, double fallback) const { return realOf(sysVar(name), fallback); }

int AcDbDatabaseImpl::sysVarInt(const ACHAR* name, int fallback) const { return intOf(sysVar(name), fallback); }

// Every write goes through here. The key is upper-cased so that later lookups match it, the
// drawing is marked modified, and header listeners are told the key only after the new value is in
// place.
void AcDbDatabaseImpl::storeSysVar(const ACHAR* name, const SysVarValue& value) {
  std::wstring key = upper(name);
  sysVars[key] = value;
  markModified();
  fireHeaderChanged(key.c_str());
}

bool AcDbDatabase::hasSysVar(const ACHAR* name) const { return impl_->sysVar(name) != nullptr; }

Acad::ErrorStatus AcDbDatabase::getSysVar(const ACHAR* name, resbuf& value) const {
  // Cleared so that the caller gets a single buffer rather than a chain.
  value.rbnext = nullptr;
  const SysVarValue* var = impl_->sysVar(name);
  if (!var) return Acad::eKeyNotFound;
  AcDbHost::toResbuf(*var, value);
  // DBMOD's stored value is not used: the reply is overwritten with the drawing's live modified
  // flag.
  if (var == impl_->modifiedVar) value.resval.rint = impl_->modified ? 1 : 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setSysVar(const ACHAR* name, const resbuf& value) {
  // Empty and null names are refused, so the empty key is never stored through this path.
  if (!name || !*name) return Acad::eInvalidInput;
  std::wstring key = upper(name);
  // DBMOD is refused here; its value comes from the modified flag.
  if (isReadOnly(key)) return Acad::eInvalidInput;
  const SysVarValue* old = impl_->sysVar(name);
  // An existing variable keeps its type, so setting LUPREC with an RTREAL buffer fails. A name
  // that is not yet stored takes whatever type the buffer brings.
  if (old && old->type != value.restype) return Acad::eInvalidInput;
  SysVarValue var;
  if (!AcDbHost::fromResbuf(value, var)) return Acad::eInvalidInput;
  // NaN and infinities are refused for real and angle values.
  if ((var.type == RTREAL || var.type == RTANG) && !std::isfinite(var.real)) return Acad::eInvalidInput;
  // CECOLOR is stored in formatColor's spelling, so "bylayer" becomes "BYLAYER" and "rgb:1,2,3"
  // becomes "RGB:1,2,3"; text that parseColor refuses is never stored.
  if (key == L"CECOLOR") {
    AcCmColor color;
    if (!parseColor(var.text.c_str(), color)) return Acad::eInvalidInput;
    var.text = formatColor(color);
  }
  NameKind kind = nameKind(key);
  if (kind != NameKind::None) {
    // The value must name an existing record; it is stored with the record's spelling.
    std::wstring given = var.text;
    std::wstring u = upper(given.c_str());
    // For CELTYPE, BYLAYER and BYBLOCK are not looked up as records; they are stored upper-cased.
    if (kind == NameKind::Linetype && (u == L"BYLAYER" || u == L"BYBLOCK")) {
      var.text = u;
    } else if (kind == NameKind::MlineStyle || kind == NameKind::MLeaderStyle) {
      // Multiline and multileader styles live in dictionaries, not symbol tables; the name is
      // stored as the dictionary spells its entry.
      AcDbObjectId dictId = kind == NameKind::MlineStyle ? mLStyleDictionaryId() : mleaderStyleDictionaryId();
      const auto* dict = dbimpl::objectAs<AcDbDictionary>(dictId);
      AcDbObjectId entry;
      if (!dict || dict->getAt(given.c_str(), entry) != Acad::eOk) return Acad::eInvalidInput;
      AcString spelling;
      dict->nameAt(entry, spelling);
      var.text = acstringText(spelling);
    } else {
      // Every kind not handled above that reaches this branch is DimStyle, so it takes the last
      // arm.
      AcDbObjectId tableId = kind == NameKind::Layer       ? impl_->layerTable
                             : kind == NameKind::Linetype  ? impl_->linetypeTable
                             : kind == NameKind::TextStyle ? impl_->textStyleTable
                                                           : impl_->dimStyleTable;
      const auto* table = dbimpl::objectAs<AcDbSymbolTable>(tableId);
      // Without a table there is no id to resolve, and the check below then returns eInvalidInput.
      AcDbObjectId recId = table ? table->findRecord(given.c_str(), false) : AcDbObjectId::kNull;
      const auto* rec = dbimpl::objectAs<AcDbSymbolTableRecord>(recId);
      if (!rec) return Acad::eInvalidInput;
      var.text = rec->name();
    }
  }
  // Stored under the upper-cased key; storeSysVar also marks the drawing modified.
  impl_->storeSysVar(key.c_str(), var);
  return Acad::eOk;
}

// Header values.

namespace {
AcDbObjectId recordNamed(AcDbObjectId tableId, const ACHAR* name) {
  const auto* table = dbimpl::objectAs<AcDbSymbolTable>(tableId);
  return table ? table->findRecord(name, false) : AcDbObjectId::kNull;
}

// The name of a record of the given table, or "" when the id is not one.
std::wstring recordName(AcDbObjectId tableId, AcDbObjectId recId) {
  const auto* rec = dbimpl::objectAs<AcDbSymbolTableRecord>(recId);
  // Erased records and records owned by another table give "", so a setter cannot store a text
  // style's name as CLAYER, for example.
  if (!rec || rec->isErased() || rec->ownerId() != tableId || tableId.isNull()) return L"";
  return rec->name();
}
}  // namespace

Adesk::Int16 AcDbDatabase::luprec() const { return static_cast<Adesk::Int16>(impl_->sysVarInt(L"LUPREC", 4)); }

// The range matches the LUPREC table entry. This path writes a short directly, without setSysVar's
// read-only and type checks.
Acad::ErrorStatus AcDbDatabase::setLuprec(Adesk::Int16 value) {
  if (value < 0 || value > 8) return Acad::eOutOfRange;
  impl_->storeSysVar(L"LUPREC", shortValue(value));
  return Acad::eOk;
}

AcDb::UnitsValue AcDbDatabase::insunits() const {
  return static_cast<AcDb::UnitsValue>(impl_->sysVarInt(L"INSUNITS", AcDb::kUnitsInches));
}

Acad::ErrorStatus AcDbDatabase::setInsunits(AcDb::UnitsValue value) {
  if (value < AcDb::kUnitsUndefined || value > AcDb::kUnitsMax) return Acad::eOutOfRange;
  impl_->storeSysVar(L"INSUNITS", shortValue(value));
  return Acad::eOk;
}

Adesk::Int16 AcDbDatabase::measurement() const {
  return static_cast<Adesk::Int16>(impl_->sysVarInt(L"MEASUREMENT", 0));
}

// Any nonzero stored value reads as true.
bool AcDbDatabase::tilemode() const { return impl_->sysVarInt(L"TILEMODE", 1) != 0; }

// The variable holds a name, not an id, so the name is turned back into a record id on each call.
AcDbObjectId AcDbDatabase::clayer() const { return recordNamed(impl_->layerTable, textOf(impl_->entityVars.layer)); }

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  std::wstring name = recordName(impl_->layerTable, layerId);
  if (name.empty()) return Acad::eInvalidInput;
  impl_->storeSysVar(L"CLAYER", textValue(name.c_str()));
  return Acad::eOk;
}

// Text that parseColor refuses, including an empty value, reads as BYLAYER rather than as an
// error.
AcCmColor AcDbDatabase::cecolor() const {
  AcCmColor color;
  if (!parseColor(textOf(impl_->entityVars.color), color)) color.setByLayer();
  return color;
}

Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color) {
  // A color of kind none is refused, since formatColor would write it out as a bare index.
  if (color.isNone()) return Acad::eInvalidInput;
  impl_->storeSysVar(L"CECOLOR", textValue(formatColor(color).c_str()));
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::celtype() const {
  return recordNamed(impl_->linetypeTable, textOf(impl_->entityVars.linetype));
}

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetypeId) {
  std::wstring name = recordName(impl_->linetypeTable, linetypeId);
  if (name.empty()) return Acad::eInvalidInput;
  std::wstring u = upper(name.c_str());
  // A linetype record named in any case as ByLayer or ByBlock is stored upper-cased, the same
  // spelling setSysVar stores for those names; other names keep the record's spelling.
  impl_->storeSysVar(L"CELTYPE", textValue((u == L"BYLAYER" || u == L"BYBLOCK" ? u : name).c_str()));
  return Acad::eOk;
}

double AcDbDatabase::celtscale() const { return realOf(impl_->entityVars.linetypeScale, 1.0); }

Acad::ErrorStatus AcDbDatabase::setCeltscale(double scale) {
  // !(scale > 0) also refuses NaN, which compares false; isfinite catches infinity.
  if (!(scale > 0) || !std::isfinite(scale)) return Acad::eInvalidInput;
  impl_->storeSysVar(L"CELTSCALE", realValue(scale));
  return Acad::eOk;
}

AcDb::LineWeight AcDbDatabase::celweight() const {
  int value = intOf(impl_->entityVars.lineWeight, AcDb::kLnWtByLayer);
  // A stored number that isValidLineWeight refuses, such as one set through setSysVar, reads as
  // ByLayer.
  return AcDb::isValidLineWeight(value) ? static_cast<AcDb::LineWeight>(value) : AcDb::kLnWtByLayer;
}

Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight weight) {
  if (!AcDb::isValidLineWeight(weight)) return Acad::eInvalidInput;
  impl_->storeSysVar(L"CELWEIGHT", shortValue(weight));
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::textstyle() const {
  return recordNamed(impl_->textStyleTable, impl_->sysVarChars(L"TEXTSTYLE"));
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId styleId) {
  std::wstring name = recordName(impl_->textStyleTable, styleId);
  if (name.empty()) return Acad::eInvalidInput;
  impl_->storeSysVar(L"TEXTSTYLE", textValue(name.c_str()));
  return Acad::eOk;
}

double AcDbDatabase::textsize() const { return impl_->sysVarReal(L"TEXTSIZE", 0.2); }

AcDbObjectId AcDbDatabase::dimstyle() const {
  return recordNamed(impl_->dimStyleTable, impl_->sysVarChars(L"DIMSTYLE"));
}
