#include "engine/identity/Conformity.h"

#include "adsdef.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/identity/ConformityValues.h"
#include "engine/identity/EntityType.h"
#include "model/Description.h"
#include "model/TextUtil.h"

namespace {

// The host's text for a name or text it hands out as a copy; "" for none.
std::wstring takeName(ACHAR* name) {
  std::wstring text = name ? name : L"";
  acutDelString(name);
  return text;
}

bool commonPropertiesConform(const ObjectDefinition& d, const AcDbEntity* entity) {
  if (!entityColorListMatches(d.properties->color, entity)) return false;
  if (d.properties->layer.isSet() && !d.properties->layer.accepts(takeName(entity->layer())))
    return false;
  if (d.properties->linetype.isSet() &&
      !d.properties->linetype.accepts(takeName(entity->linetype())))
    return false;
  if (d.properties->linetypescale.isSet() &&
      !d.properties->linetypescale.accepts(entity->linetypeScale()))
    return false;
  if (d.properties->lineweight.isSet() &&
      !d.properties->lineweight.accepts(static_cast<int>(entity->lineWeight())))
    return false;
  return true;
}

template <class P, class V>
bool accepted(const P& property, const V& value) {
  return !property.isSet() || property.accepts(value);
}

bool angleAccepted(const RealProperty& property, double radians) {
  return !property.isSet() || acceptsAngle(property, radians);
}

bool blockReferenceConforms(const ObjectDefinition& d, AcDbBlockReference* reference) {
  const InsertionProperties& p = *d.properties->insertion;
  return angleAccepted(p.angle, reference->rotation()) &&
         accepted(p.blockname, toLowerCopy(blockNameOf(reference))) &&
         accepted(p.blockscale, describedScaleOf(reference));
}

bool hatchConforms(const ObjectDefinition& d, const AcDbHatch* hatch) {
  const HatchProperties& p = *d.properties->hatch;
  return accepted(p.pattern, std::wstring(hatch->patternName())) &&
         colorListMatches(p.backgroundcolor, hatch->backgroundColor(), true) &&
         angleAccepted(p.patternangle, hatch->patternAngle()) &&
         accepted(p.patternscale, hatch->patternScale());
}

bool mpolygonConforms(const ObjectDefinition& d, const AcDbMPolygon* polygon) {
  return accepted(d.properties->hatch->pattern, std::wstring(polygon->patternName())) &&
         angleAccepted(d.properties->hatch->patternangle, polygon->patternAngle()) &&
         colorListMatches(d.properties->patterncolor, polygon->patternColor(), false) &&
         accepted(d.properties->hatch->patternscale, polygon->patternScale());
}

bool mlineConforms(const ObjectDefinition& d, const AcDbMline* mline) {
  return accepted(d.properties->closed, static_cast<std::uint8_t>(mline->closedMline() ? 1 : 0)) &&
         accepted(d.properties->mline->mlinejustification,
                  static_cast<std::uint8_t>(mline->justification())) &&
         accepted(d.properties->mline->mlinescale, mline->scale()) &&
         accepted(d.properties->mline->mlinestyle, toLowerCopy(mlineStyleNameOf(mline)));
}

bool mtextConforms(const ObjectDefinition& d, const AcDbMText* mtext) {
  return angleAccepted(d.properties->insertion->angle, mtext->rotation()) &&
         accepted(d.properties->mtextattachmentpoint, static_cast<int>(mtext->attachment())) &&
         accepted(d.properties->textual->textheight, mtext->textHeight()) &&
         accepted(d.properties->textual->textstyle, toLowerCopy(mtextStyleNameOf(mtext))) &&
         accepted(d.properties->textual->text, takeName(mtext->text()));
}

bool textConforms(const ObjectDefinition& d, const AcDbText* text) {
  return angleAccepted(d.properties->insertion->angle, text->rotation()) &&
         accepted(d.properties->textual->textheight, text->height()) &&
         accepted(d.properties->textual->textjustification,
                  static_cast<int>(text->justification())) &&
         accepted(d.properties->textual->textstyle, toLowerCopy(textStyleNameOf(text))) &&
         accepted(d.properties->textual->text, std::wstring(text->textStringConst()));
}

bool polylineConforms(const ObjectDefinition& d, const AcDbPolyline* polyline) {
  return accepted(d.properties->closed, closedFlagOf(polyline)) &&
         accepted(d.properties->polyline->constantwidth, constantWidthOf(polyline)) &&
         accepted(d.properties->polyline->elevation, polyline->elevation());
}

// The per-class tests; a class without any conforms.
bool typePropertiesConform(const ObjectDefinition& d, const AcDbEntity* entity) {
  const AcRxClass* cls = entity->isA();
  if (cls == AcDb3dPolyline::desc() || cls == AcDbSpline::desc())
    return accepted(d.properties->closed, closedFlagOf(AcDbCurve::cast(entity)));
  if (cls == AcDbBlockReference::desc())
    return blockReferenceConforms(d, AcDbBlockReference::cast(entity));
  if (cls == AcDbCircle::desc())
    return accepted(d.properties->circle->circleradius, AcDbCircle::cast(entity)->radius());
  if (const AcDbDimension* dimension = AcDbDimension::cast(entity))
    return accepted(d.properties->dimension->dimensionmode, dimensionKindOf(dimension)) &&
           accepted(d.properties->dimension->dimensionstyle, dimensionStyleNameOf(dimension));
  if (cls == AcDbEllipse::desc())
    return accepted(d.properties->ellipse->ellipsemode, ellipseKindOf(AcDbEllipse::cast(entity)));
  if (cls == AcDbHatch::desc()) return hatchConforms(d, AcDbHatch::cast(entity));
  if (cls == AcDbMLeader::desc())
    return accepted(d.properties->mleader->mleaderstyle,
                    toLowerCopy(mleaderStyleNameOf(AcDbMLeader::cast(entity))));
  if (cls == AcDbMline::desc()) return mlineConforms(d, AcDbMline::cast(entity));
  if (cls == AcDbMPolygon::desc()) return mpolygonConforms(d, AcDbMPolygon::cast(entity));
  if (cls == AcDbMText::desc()) return mtextConforms(d, AcDbMText::cast(entity));
  if (cls == AcDbPolyline::desc()) return polylineConforms(d, AcDbPolyline::cast(entity));
  if (cls == AcDbText::desc()) return textConforms(d, AcDbText::cast(entity));
  return true;
}

}  // namespace

bool entityConformsToDefinition(const ObjectDefinition& definition, const AcDbEntity* entity) {
  return entity && isEntityTypeOfObject(definition, entity) &&
         entityPropertiesConform(definition, entity);
}

bool entityPropertiesConform(const ObjectDefinition& definition, const AcDbEntity* entity) {
  return entity && commonPropertiesConform(definition, entity) &&
         typePropertiesConform(definition, entity);
}

bool entityConformsToObject(const Description& description, AcDbObjectId entityId,
                            const std::wstring& name) {
  AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
  return entityConformsToObject(description, entity.object(), name);
}

bool entityConformsToObject(const Description& description, const AcDbEntity* entity,
                            const std::wstring& name) {
  const ObjectDefinition* definition = description.findObject(name);
  if (!definition)
    return entityConformsToClassNode(
        description, entity, description.findClassNode(toLowerCopy(name), description.classRoot));
  return entityConformsToDefinition(*definition, entity);
}

bool entityConformsToDefinition(const ObjectDefinition& definition, AcDbObjectId entityId) {
  AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
  return entity && entityConformsToDefinition(definition, entity.object());
}

bool entityConformsToClassNode(const Description& description, AcDbObjectId entityId,
                               const ClassNode* node) {
  if (!node) return false;
  AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
  return entityConformsToClassNode(description, entity.object(), node);
}

bool entityConformsToClassNode(const Description& description, const AcDbEntity* entity,
                               const ClassNode* node) {
  if (!node || !entity) return false;
  for (const std::wstring& object : node->objects)
    if (entityConformsToObject(description, entity, object)) return true;
  for (const ClassNode& child : node->children)
    if (entityConformsToClassNode(description, entity, &child)) return true;
  return false;
}
