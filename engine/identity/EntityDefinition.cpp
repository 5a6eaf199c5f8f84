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
  property.allowed.clear();
}

// A host text the caller frees; "" for none.
std::wstring takeHostText(ACHAR* text) {
  std::wstring result = text ? text : L"";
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
  if (!name.empty()) setSingle(property, std::move(name));
}

ColorSpec colorOf(const AcDbEntity* entity) {
  const AcCmColor color = entity->color();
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

void readBlockReference(ObjectDefinition& d, const AcDbEntity* entity) {
  auto* reference = const_cast<AcDbBlockReference*>(AcDbBlockReference::cast(entity));
  if (!reference) return;
  setSingle(d.properties.edit().insertion.edit().blockname, blockNameOf(reference));
  setRotate(d.properties.edit().insertion, reference->rotation());
  // The description gives a block's scale in the block's own units.
  const double unit = blockUnitScale(reference);
  const AcGeScale3d scale = reference->scaleFactors();
  setSingle(d.properties.edit().insertion.edit().blockscale,
            AcGeScale3d(scale.sx / unit, scale.sy / unit, scale.sz / unit));
}

void readTyped(ObjectDefinition& d, const AcDbEntity* entity, const std::wstring& type) {
  const std::wstring kind = toLowerCopy(type);
  if (kind == L"3dpolyline" || kind == L"polyline" || kind == L"spline") {
    if (const AcDbCurve* curve = AcDbCurve::cast(entity))
      setSingle(d.properties.edit().closed, flag(curve->isClosed()));
  }
  if (kind == L"polyline") {
    double width = 0.0;
    const AcDbPolyline* polyline = AcDbPolyline::cast(entity);
    // Without a constant width the property holds its unset value, so it counts as not set.
    setSingle(d.properties.edit().polyline.edit().constantwidth,
              polyline && polyline->getConstantWidth(width) == Acad::eOk
                  ? width
                  : RealProperty::unsetValue());
  } else if (kind == L"blockreference") {
    readBlockReference(d, entity);
  } else if (kind == L"dimension") {
    if (const wchar_t* mode = dimensionModeOf(entity))
      setSingle(d.properties.edit().dimension.edit().dimensionmode, std::wstring(mode));
    if (const AcDbDimension* dimension = AcDbDimension::cast(entity))
      setName(d.properties.edit().dimension.edit().dimensionstyle,
              symbolName(dimension->dimensionStyle()));
  } else if (kind == L"hatch") {
    if (const AcDbHatch* hatch = AcDbHatch::cast(entity)) {
      setSingle(d.properties.edit().hatch.edit().pattern, std::wstring(hatch->patternName()));
      setSingle(d.properties.edit().hatch.edit().patternangle, radToDeg(hatch->patternAngle()));
      setSingle(d.properties.edit().hatch.edit().patternscale, hatch->patternScale());
    }
  } else if (kind == L"mpolygon") {
    if (const AcDbMPolygon* polygon = AcDbMPolygon::cast(entity)) {
      setSingle(d.properties.edit().hatch.edit().pattern, std::wstring(polygon->patternName()));
      setSingle(d.properties.edit().hatch.edit().patternangle, radToDeg(polygon->patternAngle()));
      setSingle(d.properties.edit().hatch.edit().patternscale, polygon->patternScale());
    }
  } else if (kind == L"mleader") {
    setName(d.properties.edit().mleader.edit().mleaderstyle,
            mleaderStyleNameOf(AcDbMLeader::cast(entity)));
  } else if (kind == L"mline") {
    if (const AcDbMline* mline = AcDbMline::cast(entity)) {
      setSingle(d.properties.edit().closed, flag(mline->closedMline()));
      setSingle(d.properties.edit().mline.edit().mlinejustification,
                static_cast<std::uint8_t>(mline->justification()));
      setSingle(d.properties.edit().mline.edit().mlinescale, mline->scale());
      setName(d.properties.edit().mline.edit().mlinestyle, mlineStyleNameOf(mline));
    }
  } else if (kind == L"mtext") {
    if (const AcDbMText* mtext = AcDbMText::cast(entity)) {
      setSingle(d.properties.edit().mtextattachmentpoint, static_cast<int>(mtext->attachment()));
      setSingle(d.properties.edit().textual.edit().textheight, mtext->textHeight());
      setName(d.properties.edit().textual.edit().textstyle, mtextStyleNameOf(mtext));
      setRotate(d.properties.edit().insertion, mtext->rotation());
    }
  } else if (kind == L"text") {
    if (const AcDbText* text = AcDbText::cast(entity)) {
      setSingle(d.properties.edit().textual.edit().textheight, text->height());
      setSingle(d.properties.edit().textual.edit().textjustification,
                static_cast<int>(text->justification()));
      setName(d.properties.edit().textual.edit().textstyle, textStyleNameOf(text));
      setRotate(d.properties.edit().insertion, text->rotation());
    }
  }
}

}  // namespace

const SharedText& EntityDefinitionReader::name(std::wstring text) {
  const auto known = names_.find(text);
  return known != names_.end() ? *known : *names_.emplace(std::move(text)).first;
}

void EntityDefinitionReader::read(ObjectDefinition& definition, const AcDbEntity* entity) {
  definition = ObjectDefinition();
  if (!entity) return;
  std::wstring keyword = getEntityTypeKeyword(entity);
  auto types = typeLists_.find(keyword);
  if (types == typeLists_.end())
    types = typeLists_.emplace(keyword, CompactList<std::wstring>{keyword}).first;
  definition.types = types->second;
  GraphicProperties& properties = definition.properties.edit();
  ColorSpec color = colorOf(entity);
  auto colors = colorLists_.find(color);
  if (colors == colorLists_.end())
    colors = colorLists_.emplace(color, CompactList<ColorSpec>{color}).first;
  properties.color.colors = colors->second;
  setSingle(properties.layer, name(takeHostText(entity->layer())));
  setSingle(properties.linetype, name(takeHostText(entity->linetype())));
  setSingle(properties.linetypescale, entity->linetypeScale());
  setSingle(properties.lineweight, static_cast<int>(entity->lineWeight()));
  readTyped(definition, entity, keyword);
}

void readObjectDefinition(ObjectDefinition& definition, const AcDbEntity* entity) {
  EntityDefinitionReader().read(definition, entity);
}
