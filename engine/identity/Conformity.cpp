/*
 * Decides whether a drawing entity matches an object of the description. An entity conforms to an
 * object definition when its type is one of the object's and every set property accepts its value:
 * first the colour, layer, linetype, linetype scale and lineweight that every entity has, then
 * tests chosen by the entity's class. A name that is not an object definition is looked up as a
 * class node, which conforms when any of its objects, or recursively any child node, does. A
 * property that is not set accepts any value.
 */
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
  // Copies the host's string and then frees it, so callers get a plain value with nothing left to
  // free; a null name becomes empty.
  std::wstring text = name ? name : L"";
  acutDelString(name);
  return text;
}

bool commonPropertiesConform(const GraphicProperties& p, const AcDbEntity* entity,
                             bool layerAdmitted) {
  if (!entityColorListMatches(p.color, entity)) return false;
  if (!layerAdmitted && p.layer.isSet() && !p.layer.accepts(takeName(entity->layer())))
    return false;
  if (p.linetype.isSet() && !p.linetype.accepts(takeName(entity->linetype()))) return false;
  if (p.linetypescale.isSet() && !p.linetypescale.accepts(entity->linetypeScale())) return false;
  if (p.lineweight.isSet() && !p.lineweight.accepts(static_cast<int>(entity->lineWeight())))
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

bool blockReferenceConforms(const GraphicProperties& p, AcDbBlockReference* reference) {
  // The block name is lower-cased before it is compared, as are the style names below; hatch
  // pattern names and texts are compared as they are.
  const InsertionProperties& insertion = *p.insertion;
  return angleAccepted(insertion.angle, reference->rotation()) &&
         accepted(insertion.blockname, toLowerCopy(blockNameOf(reference))) &&
         accepted(insertion.blockscale, describedScaleOf(reference));
}

bool hatchConforms(const GraphicProperties& p, const AcDbHatch* hatch) {
  const HatchProperties& h = *p.hatch;
  return accepted(h.pattern, std::wstring(hatch->patternName())) &&
         colorListMatches(h.backgroundcolor, hatch->backgroundColor(), true) &&
         angleAccepted(h.patternangle, hatch->patternAngle()) &&
         accepted(h.patternscale, hatch->patternScale());
}

bool mpolygonConforms(const GraphicProperties& p, const AcDbMPolygon* polygon) {
  return accepted(p.hatch->pattern, std::wstring(polygon->patternName())) &&
         angleAccepted(p.hatch->patternangle, polygon->patternAngle()) &&
         colorListMatches(p.patterncolor, polygon->patternColor(), false) &&
         accepted(p.hatch->patternscale, polygon->patternScale());
}

bool mlineConforms(const GraphicProperties& p, const AcDbMline* mline) {
  // The closed state goes in as 0 or 1 and the justification as its enum value, both as small
  // unsigned numbers.
  return accepted(p.closed, static_cast<std::uint8_t>(mline->closedMline() ? 1 : 0)) &&
         accepted(p.mline->mlinejustification, static_cast<std::uint8_t>(mline->justification())) &&
         accepted(p.mline->mlinescale, mline->scale()) &&
         accepted(p.mline->mlinestyle, toLowerCopy(mlineStyleNameOf(mline)));
}

bool mtextConforms(const GraphicProperties& p, const AcDbMText* mtext) {
  return angleAccepted(p.insertion->angle, mtext->rotation()) &&
         accepted(p.mtextattachmentpoint, static_cast<int>(mtext->attachment())) &&
         accepted(p.textual->textheight, mtext->textHeight()) &&
         accepted(p.textual->textstyle, toLowerCopy(mtextStyleNameOf(mtext))) &&
         accepted(p.textual->text, takeName(mtext->text()));
}

bool textConforms(const GraphicProperties& p, const AcDbText* text) {
  return angleAccepted(p.insertion->angle, text->rotation()) &&
         accepted(p.textual->textheight, text->height()) &&
         accepted(p.textual->textjustification, static_cast<int>(text->justification())) &&
         accepted(p.textual->textstyle, toLowerCopy(textStyleNameOf(text))) &&
         accepted(p.textual->text, std::wstring(text->textStringConst()));
}

bool polylineConforms(const GraphicProperties& p, const AcDbPolyline* polyline) {
  return accepted(p.closed, closedFlagOf(polyline)) &&
         accepted(p.polyline->constantwidth, constantWidthOf(polyline)) &&
         accepted(p.polyline->elevation, polyline->elevation());
}

// The per-class tests; a class without any conforms.
bool typePropertiesConform(const GraphicProperties& p, const AcDbEntity* entity) {
  // The classes are compared exactly through isA, so an entity whose class derives from one of
  // these matches none of them and conforms. Dimensions are the exception: they are tested by
  // cast, so every dimension class reaches the dimension test.
  const AcRxClass* cls = entity->isA();
  // 3D polylines and splines share one test, which checks only the closed flag.
  if (cls == AcDb3dPolyline::desc() || cls == AcDbSpline::desc())
    return accepted(p.closed, closedFlagOf(AcDbCurve::cast(entity)));
  if (cls == AcDbBlockReference::desc())
    return blockReferenceConforms(p, AcDbBlockReference::cast(entity));
  if (cls == AcDbCircle::desc())
    return accepted(p.circle->circleradius, AcDbCircle::cast(entity)->radius());
  if (const AcDbDimension* dimension = AcDbDimension::cast(entity))
    return accepted(p.dimension->dimensionmode, dimensionKindOf(dimension)) &&
           accepted(p.dimension->dimensionstyle, dimensionStyleNameOf(dimension));
  if (cls == AcDbEllipse::desc())
    return accepted(p.ellipse->ellipsemode, ellipseKindOf(AcDbEllipse::cast(entity)));
  if (cls == AcDbHatch::desc()) return hatchConforms(p, AcDbHatch::cast(entity));
  if (cls == AcDbMLeader::desc())
    return accepted(p.mleader->mleaderstyle,
                    toLowerCopy(mleaderStyleNameOf(AcDbMLeader::cast(entity))));
  if (cls == AcDbMline::desc()) return mlineConforms(p, AcDbMline::cast(entity));
  if (cls == AcDbMPolygon::desc()) return mpolygonConforms(p, AcDbMPolygon::cast(entity));
  if (cls == AcDbMText::desc()) return mtextConforms(p, AcDbMText::cast(entity));
  if (cls == AcDbPolyline::desc()) return polylineConforms(p, AcDbPolyline::cast(entity));
  if (cls == AcDbText::desc()) return textConforms(p, AcDbText::cast(entity));
  return true;
}

}  // namespace

// A null entity, or one whose type is not among the object's, fails before any property is read.
bool entityConformsToDefinition(const ObjectDefinition& definition, const AcDbEntity* entity) {
  return entity && isEntityTypeOfObject(definition, entity) &&
         entityPropertiesConform(definition, entity);
}

bool entityPropertiesConform(const ObjectDefinition& definition, const AcDbEntity* entity) {
  // Runs with the layer not admitted, so a set layer property is checked too.
  return entityPropertiesConform(*definition.properties, entity, false);
}

bool entityPropertiesConform(const GraphicProperties& properties, const AcDbEntity* entity,
                             bool layerAdmitted) {
  return entity && commonPropertiesConform(properties, entity, layerAdmitted) &&
         typePropertiesConform(properties, entity);
}

bool entityConformsToObject(const Description& description, AcDbObjectId entityId,
                            const std::wstring& name) {
  // An entity that cannot be opened reaches the overload below as null, and it does not conform on
  // either path.
  AcDbObjectPointer<AcDbEntity> entity(entityId, AcDb::kForRead);
  return entityConformsToObject(description, entity.object(), name);
}

bool entityConformsToObject(const Description& description, const AcDbEntity* entity,
                            const std::wstring& name) {
  // A name not found as an object is tried as a class, lower-cased and searched from the class
  // root; a null node does not conform.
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
  // Tries the node's own objects first, then each child subtree depth first, and stops at the
  // first match, so a match two levels down makes the node conform through the recursion.
  if (!node || !entity) return false;
  for (const std::wstring& object : node->objects)
    if (entityConformsToObject(description, entity, object)) return true;
  for (const ClassNode& child : node->children)
    if (entityConformsToClassNode(description, entity, &child)) return true;
  return false;
}
