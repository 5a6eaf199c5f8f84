/*
 * Builds an object definition that describes an open entity exactly, giving each property a Single
 * value. read clears the definition, finds the entity's type keyword, and sets the properties
 * every entity has. It then calls readTyped, which picks the type's own properties by the
 * lower-cased keyword. One reader keeps maps of type lists and colour lists, and a set of layer
 * and linetype names. Entities that repeat these values are therefore looked up rather than built
 * again. readObjectDefinition uses a new reader for each call, so it shares nothing between calls.
 */
#include "engine/identity/EntityDefinition.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "accmcolor.h"
#include "adsdef.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbsymrecord.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/identity/EntityType.h"
#include "model/NumberText.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"
#include "model/Tolerance.h"

namespace {

// A text made for the value is taken, not copied.
template <class P, class V>
void setSingle(P& property, V&& value) {
  property.state = PropertyState::Single;
  property.value = std::forward<V>(value);
  // Clearing allowed leaves the property with its one value, whatever list it held before.
  property.allowed.clear();
}

// A host text the caller frees; "" for none.
std::wstring takeHostText(ACHAR* text) {
  std::wstring result = text ? text : L"";
  // The host text is freed after it has been copied, so the caller must not use or free the
  // pointer again.
  acutDelString(text);
  return result;
}

std::wstring symbolName(AcDbObjectId id) {
  AcDbObjectPointer<AcDbSymbolTableRecord> record(id, AcDb::kForRead);
  const ACHAR* name = nullptr;
  if (!record || record->getName(name) != Acad::eOk || !name) return std::wstring();
  return name;
}

// A style name is given only when the style opens.
void setName(TextProperty& property, std::wstring name) {
  // An empty name, from a style that did not open, leaves the property unset rather than holding
  // "".
  if (!name.empty()) setSingle(property, std::move(name));
}

ColorSpec colorOf(const AcDbEntity* entity) {
  const AcCmColor color = entity->color();
  // A true colour is written as three RGB values. Any other method, such as by layer, is written
  // as the entity's one colour index, the same one-value form that colorMatches compares against
  // the index.
  if (color.colorMethod() == AcCmEntityColor::kByColor)
    return {color.red(), color.green(), color.blue()};
  return {static_cast<int>(entity->colorIndex())};
}

std::uint8_t flag(bool on) { return on ? 1 : 0; }

// rotate is 1 for a rotation the drawing shows, else it stays unset (and the insertion
// properties are not held for it).
void setRotate(PropertyGroup<InsertionProperties>& insertion, double rotation) {
  if (!equalWithinLuprec(rotation, 0.0)) setSingle(insertion.edit().rotate, flag(true));
}

const wchar_t* dimensionModeOf(const AcDbEntity* entity) {
  // These are the capitalised forms of dimensionKindOf's texts. A class not listed gives null,
  // which leaves dimensionmode unset.
  const AcRxClass* cls = entity->isA();
  if (cls == AcDbAlignedDimension::desc()) return L"Aligned";
  if (cls == AcDb2LineAngularDimension::desc() || cls == AcDb3PointAngularDimension::desc())
    return L"Angular";
  if (cls == AcDbArcDimension::desc()) return L"Arc";
  if (cls == AcDbDiametricDimension::desc()) return L"Diameter";
  if (cls == AcDbRadialDimensionLarge::desc()) return L"Jogged";
  if (cls == AcDbRotatedDimension::desc()) return L"Linear";
  if (cls == AcDbOrdinateDimension::desc()) return L"Ordinate";
  if (cls == AcDbRadialDimension::desc()) return L"Radius";
  return nullptr;
}

void readBlockReference(GraphicProperties& p, const AcDbEntity* entity) {
  auto* reference = const_cast<AcDbBlockReference*>(AcDbBlockReference::cast(entity));
  // An entity that is not a block reference adds nothing.
  if (!reference) return;
  setSingle(p.insertion.edit().blockname, blockNameOf(reference));
  setRotate(p.insertion, reference->rotation());
  // The description gives a block's scale in the block's own units.
  const double unit = blockUnitScale(reference);
  const AcGeScale3d scale = reference->scaleFactors();
  setSingle(p.insertion.edit().blockscale,
            AcGeScale3d(scale.sx / unit, scale.sy / unit, scale.sz / unit));
}

// A hatch's or a polygon's pattern, which both give alike: name, angle and scale.
template <class Patterned>
void readPattern(GraphicProperties& p, const Patterned* patterned) {
  if (!patterned) return;
  HatchProperties& hatch = p.hatch.edit();
  setSingle(hatch.pattern, std::wstring(patterned->patternName()));
  // The angle is stored in degrees, as the description compares it, not in the host's radians.
  setSingle(hatch.patternangle, radToDeg(patterned->patternAngle()));
  setSingle(hatch.patternscale, patterned->patternScale());
}

void readMline(GraphicProperties& p, const AcDbMline* mline) {
  if (!mline) return;
  setSingle(p.closed, flag(mline->closedMline()));
  MlineProperties& m = p.mline.edit();
  // The host's justification value is stored as its number.
  setSingle(m.mlinejustification, static_cast<std::uint8_t>(mline->justification()));
  setSingle(m.mlinescale, mline->scale());
  setName(m.mlinestyle, mlineStyleNameOf(mline));
}

void readTyped(GraphicProperties& p, const AcDbEntity* entity, const std::wstring& type) {
  // The keyword is lower-cased so the tests below do not depend on its case.
  const std::wstring kind = toLowerCopy(type);
  // This test stands apart from the chain below, so a polyline gets its closed flag and also its
  // constant width.
  if (kind == L"3dpolyline" || kind == L"polyline" || kind == L"spline") {
    if (const AcDbCurve* curve = AcDbCurve::cast(entity))
      setSingle(p.closed, flag(curve->isClosed()));
  }
  if (kind == L"polyline") {
    // When a polyline has no constant width, the call fails and unsetValue is stored; width's own
    // value is then not used.
    double width = 0.0;
    const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
    // Without a constant width the property holds its unset value, so it counts as not set.
    setSingle(p.polyline.edit().constantwidth,
              polyline && polyline->getConstantWidth(width) == Acad::eOk
                  ? width
                  : RealProperty::unsetValue());
  } else if (kind == L"blockreference") {
    readBlockReference(p, entity);
  } else if (kind == L"dimension") {
    if (const wchar_t* mode = dimensionModeOf(entity))
      setSingle(p.dimension.edit().dimensionmode, std::wstring(mode));
    if (const AcDbDimension* dimension = AcDbDimension::cast(entity))
      setName(p.dimension.edit().dimensionstyle, symbolName(dimension->dimensionStyle()));
  } else if (kind == L"hatch") {
    readPattern(p, AcDbHatch::cast(entity));
  } else if (kind == L"mpolygon") {
    readPattern(p, AcDbMPolygon::cast(entity));
  } else if (kind == L"mleader") {
    setName(p.mleader.edit().mleaderstyle, mleaderStyleNameOf(AcDbMLeader::cast(entity)));
  } else if (kind == L"mline") {
    readMline(p, AcDbMline::cast(entity));
  } else if (kind == L"mtext") {
    // Each cast is checked, so an entity whose keyword names a class it cannot be cast to adds
    // nothing.
    if (const AcDbMText* mtext = AcDbMText::cast(entity)) {
      setSingle(p.mtextattachmentpoint, static_cast<int>(mtext->attachment()));
      setSingle(p.textual.edit().textheight, mtext->textHeight());
      setName(p.textual.edit().textstyle, mtextStyleNameOf(mtext));
      setRotate(p.insertion, mtext->rotation());
    }
  } else if (kind == L"text") {
    if (const AcDbText* text = AcDbText::cast(entity)) {
      setSingle(p.textual.edit().textheight, text->height());
      setSingle(p.textual.edit().textjustification, static_cast<int>(text->justification()));
      setName(p.textual.edit().textstyle, textStyleNameOf(text));
      setRotate(p.insertion, text->rotation());
    }
  }
}

}  // namespace

// An unordered_set keeps references to its elements valid as it grows, so the returned name may be
// held by definitions read later. Lookup takes the text itself through the transparent equal_to.
const SharedText& EntityDefinitionReader::name(std::wstring text) {
  const auto known = names_.find(text);
  return known != names_.end() ? *known : *names_.emplace(std::move(text)).first;
}

void EntityDefinitionReader::read(ObjectDefinition& definition, const AcDbEntity* entity) {
  // The definition is reset first, so a null entity leaves it empty and nothing from an earlier
  // read remains.
  definition = ObjectDefinition();
  if (!entity) return;
  std::wstring keyword = getEntityTypeKeyword(entity);
  auto types = typeLists_.find(keyword);
  // The first entity of a keyword makes the list, and later entities of that keyword take the one
  // already made.
  if (types == typeLists_.end())
    types = typeLists_.emplace(keyword, CompactList<std::wstring>{keyword}).first;
  definition.types = types->second;
  GraphicProperties& properties = definition.properties.edit();
  ColorSpec color = colorOf(entity);
  auto colors = colorLists_.find(color);
  // Colours are keyed by their whole value list, so one index and one RGB triple are separate
  // entries.
  if (colors == colorLists_.end())
    colors = colorLists_.emplace(color, CompactList<ColorSpec>{color}).first;
  properties.color.colors = colors->second;
  // The layer and linetype texts are taken from the host, freed, and then looked up among the
  // names already read.
  setSingle(properties.layer, name(takeHostText(entity->layer())));
  setSingle(properties.linetype, name(takeHostText(entity->linetype())));
  setSingle(properties.linetypescale, entity->linetypeScale());
  setSingle(properties.lineweight, static_cast<int>(entity->lineWeight()));
  // The keyword is passed as it was found; readTyped lower-cases it itself.
  readTyped(properties, entity, keyword);
}

void readObjectDefinition(ObjectDefinition& definition, const AcDbEntity* entity) {
  // A reader used once; its maps die with it.
  EntityDefinitionReader().read(definition, entity);
}
