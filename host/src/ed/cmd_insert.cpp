// -INSERT: a reference of a block of the drawing, with its attributes. The scale includes
// the conversion from the block's units to the drawing's (INSUNITS). An unknown block ends
// the command as failed.
#include <memory>
#include <numbers>
#include <vector>

#include "dbblockrecord.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edsysvars.h"
#include "ent_blocks.h"
#include "entaccess.h"
#include "wformat.h"

namespace host::ed {
namespace {

// Metres per unit of each AcDb::UnitsValue (0, unitless, has none).
constexpr double kMetres[] = {0,
                              0.0254,
                              0.3048,
                              1609.344,
                              0.001,
                              0.01,
                              1,
                              1000,
                              2.54e-8,
                              2.54e-5,
                              0.9144,
                              1e-10,
                              1e-9,
                              1e-6,
                              0.1,
                              10,
                              100,
                              1e9,
                              1.495978707e11,
                              9.4607304725808e15,
                              3.0856775814913673e16};
const wchar_t* const kUnitNames[] = {
    L"Unitless",   L"Inches",      L"Feet",        L"Miles",      L"Millimeters",        L"Centimeters", L"Meters",
    L"Kilometers", L"Microinches", L"Mils",        L"Yards",      L"Angstroms",          L"Nanometers",  L"Microns",
    L"Decimeters", L"Decameters",  L"Hectometers", L"Gigameters", L"Astronomical Units", L"Light Years", L"Parsecs"};

double conversion(int blockUnits, int drawingUnits) {
  if (blockUnits <= 0 || drawingUnits <= 0 || blockUnits > 20 || drawingUnits > 20) return 1.0;
  return kMetres[blockUnits] / kMetres[drawingUnits];
}

struct AttributeTemplate {
  const AcDbAttributeDefinition* definition;  // open for read while the templates live
  std::wstring value;
};

// The block's non-constant attribute definitions, open for read, with their default values.
class AttributeTemplates {
 public:
  explicit AttributeTemplates(AcDbBlockTableRecord* block);
  ~AttributeTemplates() {
    for (auto& a : list) const_cast<AcDbAttributeDefinition*>(a.definition)->close();
  }
  AttributeTemplates(const AttributeTemplates&) = delete;
  AttributeTemplates& operator=(const AttributeTemplates&) = delete;

  std::vector<AttributeTemplate> list;
};

AttributeTemplates::AttributeTemplates(AcDbBlockTableRecord* block) {
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it, true, true) != Acad::eOk) return;
  std::unique_ptr<AcDbBlockTableRecordIterator> owned(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    if (it->getEntityId(id) != Acad::eOk || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    auto* def = AcDbAttributeDefinition::cast(ent);
    if (def && !def->isConstant()) {
      ACHAR* text = def->textString();
      list.push_back({def, text ? text : L""});
      acutDelString(text);
    } else {
      ent->close();
    }
  }
}

using K = Request::Kind;

// Shows the block's units and gives the factor from them to the drawing's.
double unitsFactor(const AcDbBlockTableRecord& block) {
  const int units = block.blockInsertUnits();
  const double factor = conversion(units, sysVarInt(L"INSUNITS"));
  print(hostFormat(L"Units: %s   Conversion: %g\n", kUnitNames[units >= 0 && units <= 20 ? units : 0], factor));
  return factor;
}

// The X, Y and Z scale factors of a block that may be scaled unevenly.
BuiltinTask askAxisScales(double (&scale)[3], bool& stopped) {
  stopped = true;
  // "x" is taken as the XYZ option: the keyword list spells it with one capital.
  Answer x =
      co_await ask(K::Real, L"Enter X scale factor, specify opposite corner, or [Corner/XYZ] <1>:", L"Corner Xyz");
  if (x.cancelled()) co_return;
  const bool xyz = x.isKeyword(L"Xyz");
  if (xyz) {
    x = co_await ask(K::Real, L"Specify X scale factor or [Corner] <1>:", L"Corner");
    if (x.cancelled()) co_return;
  }
  if (x.status == RTNORM) scale[0] = scale[1] = scale[2] = x.real;
  Answer y = co_await ask(K::Real, L"Enter Y scale factor <use X scale factor>:");
  if (y.cancelled()) co_return;
  if (y.status == RTNORM) scale[1] = y.real;
  if (xyz) {
    Answer z = co_await ask(K::Real, L"Enter Z scale factor <use X scale factor>:");
    if (z.cancelled()) co_return;
    if (z.status == RTNORM) scale[2] = z.real;
  }
  stopped = false;
}

BuiltinTask askScale(const AcDbBlockTableRecord& block, double (&scale)[3], bool& stopped) {
  if (block.blockScaling() != AcDbBlockTableRecord::kUniform) co_return co_await askAxisScales(scale, stopped);
  stopped = true;
  Answer s = co_await ask(K::Real, L"Specify scale factor <1>:");
  if (s.cancelled()) co_return;
  if (s.status == RTNORM) scale[0] = scale[1] = scale[2] = s.real;
  stopped = false;
}

// The values of the attributes that are not preset, when ATTREQ asks for them.
BuiltinTask askAttributeValues(std::vector<AttributeTemplate>& attributes, bool& stopped) {
  stopped = true;
  if (sysVarInt(L"ATTREQ") == 1 && !attributes.empty()) {
    print(L"Enter attribute values\n");
    for (AttributeTemplate& a : attributes) {
      if (a.definition->isPreset()) continue;
      ACHAR* prompt = a.definition->prompt();
      const std::wstring shownPrompt = std::wstring(prompt ? prompt : L"") + L" <" + a.value + L">:";
      acutDelString(prompt);
      Answer value = co_await ask(K::Text, shownPrompt);
      if (value.cancelled()) co_return;
      if (value.status == RTNORM) a.value = value.text;
    }
  }
  stopped = false;
}

// Adds the reference to the current space, then its attributes (each fires objectAppended
// as it joins).
void placeReference(const AcGePoint3d& at, AcDbObjectId blockId, const AcGeScale3d& scale, double rotation,
                    const std::vector<AttributeTemplate>& attributes) {
  auto* ref = new AcDbBlockReference(at, blockId);
  ref->setScaleFactors(scale);
  ref->setRotation(rotation);
  AcDbObjectId refId;
  if (!appendToCurrentSpace(ref, &refId)) return;
  AcDbObjectPointer<AcDbBlockReference> placed(refId, AcDb::kForWrite);
  if (placed.openStatus() != Acad::eOk) return;
  for (const AttributeTemplate& a : attributes) {
    auto* attribute = new AcDbAttribute();
    attribute->setAttributeFromBlock(a.definition, blockTransform(*placed));
    attribute->setTextString(a.value.c_str());
    // A resident reference closes the attribute it takes in; one it refuses stays ours.
    if (placed->appendAttribute(attribute) != Acad::eOk) delete attribute;
  }
}

BuiltinTask insertCommand() {
  Answer name = co_await ask(K::Name, L"Enter block name or [?]:");
  if (name.status != RTNORM) co_return;
  AcDbObjectId blockId = blockNamed(name.text);
  AcDbObjectPointer<AcDbBlockTableRecord> block;
  if (blockId.isNull() || block.open(blockId, AcDb::kForRead) != Acad::eOk) {
    print(L"Block \"" + name.text + L"\" not found.\n");
    failCurrentCommand();
    co_return;
  }
  const double factor = unitsFactor(*block.object());
  Answer at = co_await ask(K::Point, L"Specify insertion point or [Basepoint/Scale/X/Y/Z/Rotate]:");
  if (at.status != RTNORM) co_return;
  double scale[3] = {1, 1, 1};
  bool stopped = false;
  co_await askScale(*block.object(), scale, stopped);
  if (stopped) co_return;
  Answer angle = co_await ask(K::Real, L"Specify rotation angle <0>:");
  if (angle.cancelled()) co_return;
  const double rotation = angle.status == RTNORM ? angle.real * std::numbers::pi / 180.0 : 0.0;
  AttributeTemplates attributes(block.object());
  co_await askAttributeValues(attributes.list, stopped);
  if (stopped) co_return;
  placeReference(worldPoint(at.point), blockId, AcGeScale3d(scale[0] * factor, scale[1] * factor, scale[2] * factor),
                 rotation, attributes.list);
}

const BuiltinCommand kInsert{L"-INSERT", false, &insertCommand};
const BuiltinRegistration registration(kInsert);

}  // namespace
}  // namespace host::ed
