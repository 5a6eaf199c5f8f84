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
  if (!entityColorListMatches(d.color, entity)) return false;
  if (d.layer.isSet() && !d.layer.accepts(takeName(entity->layer()))) return false;
  if (d.linetype.isSet() && !d.linetype.accepts(takeName(entity->linetype()))) return false;
  if (d.linetypescale.isSet() && !d.linetypescale.accepts(entity->linetypeScale())) return false;
  if (d.lineweight.isSet() && !d.lineweight.accepts(static_cast<int>(entity->lineWeight())))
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
  const InsertionProperties& p = *d.insertion;
  return angleAccepted(p.angle, reference->rotation()) &&
         accepted(p.blockname, toLowerCopy(blockNameOf(reference))) &&
         accepted(p.blockscale, describedScaleOf(reference));
}

bool hatchConforms(const ObjectDefinition& d, const AcDbHatch* hatch) {
  const HatchProperties& p = *d.hatch;
  return accepted(p.pattern, std::wstring(hatch->patternName())) &&
         colorListMatches(p.backgroundcolor, hatch->backgroundColor(), true) &&
         angleAccepted(p.patternangle, hatch->patternAngle()) &&
         accepted(p.patternscale, hatch->patternScale());
}

bool mpolygonConforms(const ObjectDefinition& d, const AcDbMPolygon* polygon) {
  return accepted(d.hatch->pattern, std::wstring(polygon->patternName())) &&
         angleAccepted(d.hatch->patternangle, polygon->patternAngle()) &&
         colorListMatches(d.patterncolor, polygon->patternColor(), false) &&
         accepted(d.hatch->patternscale, polygon->patternScale());
}

bool mlineConforms(const ObjectDefinition& d, const AcDbMline* mline) {
  return accepted(d.closed, static_cast<std::uint8_t>(mline->closedMline() ? 1 : 0)) &&
         accepted(d.mline->mlinejustification, static_cast<std::uint8_t>(mline->justification())) &&
         accepted(d.mline->mlinescale, mline->scale()) &&
         accepted(d.mline->mlinestyle, toLowerCopy(mlineStyleNameOf(mline)));
}

bool mtextConforms(const ObjectDefinition& d, const AcDbMText* mtext) {
  return angleAccepted(d.insertion->angle, mtext->rotation()) &&
         accepted(d.mtextattachmentpoint, static_cast<int>(mtext->attachment())) &&
         accepted(d.textual->textheight, mtext->textHeight()) &&
         accepted(d.textual->textstyle, toLowerCopy(mtextStyleNameOf(mtext))) &&
         accepted(d.textual->text, takeName(mtext->text()));
}

bool textConforms(const ObjectDefinition& d, const AcDbText* text) {
  return angleAccepted(d.insertion->angle, text->rotation()) &&
         accepted(d.textual->textheight, text->height()) &&
         accepted(d.textual->textjustification, static_cast<int>(text->justification())) &&
         accepted(d.textual->textstyle, toLowerCopy(textStyleNameOf(text))) &&
         accepted(d.textual->text, std::wstring(text->textStringConst()));
}

bool polylineConforms(const ObjectDefinition& d, const AcDbPolyline* polyline) {
  return accepted(d.closed, closedFlagOf(polyline)) &&
         accepted(d.polyline->constantwidth, constantWidthOf(polyline)) &&
         accepted(d.polyline->elevation, polyline->elevation());
}

// The per-class tests; a class without any conforms.
bool typePropertiesConform(const ObjectDefinition& d, const AcDbEntity* entity) {
  const AcRxClass* cls = entity->isA();
  if (cls == AcDb3dPolyline::desc() || cls == AcDbSpline::desc())
    return accepted(d.closed, closedFlagOf(AcDbCurve::cast(entity)));
  if (cls == AcDbBlockReference::desc())
    return blockReferenceConforms(d, AcDbBlockReference::cast(entity));
  if (cls == AcDbCircle::desc())
    return accepted(d.circle->circleradius, AcDbCircle::cast(entity)->radius());
  if (const AcDbDimension* dimension = AcDbDimension::cast(entity))
    return accepted(d.dimension->dimensionmode, dimensionKindOf(dimension)) &&
           accepted(d.dimension->dimensionstyle, dimensionStyleNameOf(dimension));
  if (cls == AcDbEllipse::desc())
    return accepted(d.ellipse->ellipsemode, ellipseKindOf(AcDbEllipse::cast(entity)));
  if (cls == AcDbHatch::desc()) return hatchConforms(d, AcDbHatch::cast(entity));
  if (cls == AcDbMLeader::desc())
    return accepted(d.mleader->mleaderstyle,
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
