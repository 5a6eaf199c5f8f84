#include "engine/drawing/FinishDrawn.h"

#include <cmath>
#include <vector>

#include "accmcolor.h"
#include "acedads.h"
#include "dbblockrecord.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/identity/ConformityValues.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "model/DrawingLookup.h"
#include "model/ObjectDefinition.h"

namespace {

// The object's first colour as a host colour; -1 (none) only where the property allows it.
bool firstColor(const ColorProperty& property, bool noneAllowed, AcCmColor& color) {
  if (property.colors.empty()) return false;
  const ColorSpec& wanted = property.colors.front();
  if (!noneAllowed && wanted == ColorSpec{-1}) return false;
  return colorFromSpec(wanted, color);
}

// Appends a new entity to the block that owns the source entity, so that what replaces a
// drawn entity lands in the same space; the entity stays open for write. Null id when it
// could not be appended (it is still new then, and its holder deletes it).
AcDbObjectId appendBeside(AcDbObjectId ownerId, AcDbEntity* entity) {
  AcDbObjectPointer<AcDbBlockTableRecord> owner(ownerId, AcDb::kForWrite);
  AcDbObjectId id;
  if (!owner || owner->appendAcDbEntity(id, entity) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

void setHatchBackground(AcDbHatch* hatch, const ObjectDefinition& definition) {
  AcCmColor background;
  if (firstColor(definition.properties->hatch->backgroundcolor, true, background))
    hatch->setBackgroundColor(background);
}

// A pattern the host does not know as predefined is tried as a custom pattern.
template <class PatternOwner>
void setPatternByName(PatternOwner* owner, const std::wstring& name) {
  if (owner->setPattern(AcDbHatch::kPreDefined, name.c_str()) != Acad::eOk)
    owner->setPattern(AcDbHatch::kCustomDefined, name.c_str());
}

// Tells the user that a drawn entity keeps only what the command gave it (on a locked layer,
// say); an entity erased meanwhile is gone and needs no word.
void reportUnfinished(AcDbObjectId id, Acad::ErrorStatus status) {
  if (status == Acad::eWasErased) return;
  ACHAR handle[17] = L"";
  id.handle().getIntoAsciiBuffer(handle, 17);
  const wchar_t* reason =
      status == Acad::eOnLockedLayer ? L"its layer is locked" : L"it cannot be opened for write";
  acutPrintf(L"warning: entity %s could not be finished: %s\n", handle, reason);
}

// The drawn entity opened for write; when it cannot be, the user is told.
class DrawnEntity : public AcDbEntityPointer {
 public:
  explicit DrawnEntity(AcDbObjectId id) : AcDbEntityPointer(id, AcDb::kForWrite) {
    if (openStatus() != Acad::eOk) reportUnfinished(id, openStatus());
  }
};

// The entity of that class opened for write, type properties set by `apply`, closed, and
// then finished; nothing at all when it cannot be opened.
template <class T, class Apply>
void finishTyped(ObjectDefinition* definition, AcDbObjectId id, Apply apply) {
  {
    DrawnEntity entity(id);
    if (!entity) return;
    if (T* typed = T::cast(entity.object())) apply(*typed);
  }
  finishDrawnEntity(definition, id);
}

// The pieces of an exploded entity appended beside it; the entity itself is erased only
// when every piece is in the drawing, so a failed append loses nothing.
std::vector<AcDbObjectId> explodeIntoPieces(AcDbObjectId id) {
  AcDbEntityPointer entity(id, AcDb::kForWrite);
  if (!entity) return {id};
  AcDbVoidPtrArray pieces(0, 8);
  if (entity->explode(pieces) != Acad::eOk || pieces.isEmpty()) {
    for (void* piece : pieces) delete static_cast<AcDbEntity*>(piece);
    return {id};
  }
  std::vector<AcDbObjectId> appended;
  AcDbObjectPointer<AcDbBlockTableRecord> owner(entity->ownerId(), AcDb::kForWrite);
  for (void* raw : pieces) {
    auto* fresh = static_cast<AcDbEntity*>(raw);
    AcDbEntityPointer piece;  // closes the piece once appended, or deletes it
    piece.acquire(fresh);
    AcDbObjectId pieceId;
    if (!owner || owner->appendAcDbEntity(pieceId, piece.object()) != Acad::eOk) continue;
    piece.close();
    appended.push_back(pieceId);
  }
  if (appended.size() != static_cast<std::size_t>(pieces.length())) {
    // Some piece could not be placed: keep the drawn entity and take the pieces back out.
    for (AcDbObjectId pieceId : appended) {
      AcDbEntityPointer piece(pieceId, AcDb::kForWrite);
      if (piece) piece->erase();
    }
    return {id};
  }
  entity->erase();
  return appended;
}

void applyCommonProperties(AcDbEntity* entity, const ObjectDefinition& definition) {
  if (!definition.properties->color.colors.empty())
    setEntityColor(entity, definition.properties->color.colors.front());
  if (definition.properties->layer.isSet())
    entity->setLayer(definition.properties->layer.value.c_str(), true);
  if (definition.properties->linetype.isSet())
    entity->setLinetype(definition.properties->linetype.value.c_str(), true);
  if (definition.properties->linetypescale.isSet())
    entity->setLinetypeScale(definition.properties->linetypescale.value, true);
  if (definition.properties->lineweight.isSet())
    entity->setLineWeight(static_cast<AcDb::LineWeight>(definition.properties->lineweight.value),
                          true);
}

}  // namespace

void finishDrawnEntity(ObjectDefinition* definition, AcDbObjectId id) {
  if (!definition) return;
  const std::vector<AcDbObjectId> ids =
      definition->properties->explode ? explodeIntoPieces(id) : std::vector<AcDbObjectId>{id};
  AcDbObjectId* odDictionary = getCurrentODDictionaryId();
  for (AcDbObjectId entityId : ids) {
    {
      DrawnEntity entity(entityId);
      if (!entity) continue;
      applyCommonProperties(entity.object(), *definition);
    }
    for (const ODTableDefinition& table : definition->tables)
      attachDefaultRecord(table, entityId, *definition, odDictionary);
  }
}

void onEntityDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishDrawnEntity(definition, id);
}

void onHatchDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDbHatch>(definition, id,
                         [&](AcDbHatch& hatch) { setHatchBackground(&hatch, *definition); });
}

void on3dPolylineDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDb3dPolyline>(definition, id, [&](AcDb3dPolyline& polyline) {
    if (definition->properties->closed.isSet())
      polyline.setClosed(definition->properties->closed.value != 0);
  });
}

void onPolylineDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDbPolyline>(definition, id, [&](AcDbPolyline& polyline) {
    const PolylineProperties& p = *definition->properties->polyline;
    if (definition->properties->closed.isSet())
      polyline.setClosed(definition->properties->closed.value != 0);
    if (p.constantwidth.isSet()) polyline.setConstantWidth(p.constantwidth.value);
    if (p.elevation.isSet()) polyline.setElevation(p.elevation.value);
  });
}

void onMlineDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDbMline>(definition, id, [&](AcDbMline& mline) {
    const MlineProperties& m = *definition->properties->mline;
    if (definition->properties->closed.isSet() && definition->properties->closed.value > 0)
      mline.setClosedMline(true);
    if (m.mlinejustification.isSet())
      mline.setJustification(static_cast<Mline::MlineJustification>(m.mlinejustification.value));
    if (m.mlinescale.isSet()) mline.setScale(m.mlinescale.value);
  });
}

void onDimensionDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDbDimension>(definition, id, [&](AcDbDimension& dimension) {
    const TextProperty& style = definition->properties->dimension->dimensionstyle;
    if (!style.isSet()) return;
    if (const AcDbObjectId styleId = dimensionStyleIdOf(style.value); !styleId.isNull())
      dimension.setDimensionStyle(styleId);
  });
}

void onMPolygonDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDbMPolygon>(definition, id, [&](AcDbMPolygon& polygon) {
    const HatchProperties& h = *definition->properties->hatch;
    if (h.patternangle.isSet()) polygon.setPatternAngle(degreesToRadians(h.patternangle.value));
    AcCmColor color;
    if (firstColor(definition->properties->patterncolor, false, color))
      polygon.setPatternColor(color);
    if (h.patternscale.isSet()) polygon.setPatternScale(h.patternscale.value);
    if (h.pattern.isSet()) setPatternByName(&polygon, h.pattern.value);
  });
}

void onMLeaderDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  finishTyped<AcDbMLeader>(definition, id, [&](AcDbMLeader& leader) {
    const TextProperty& style = definition->properties->mleader->mleaderstyle;
    if (!style.isSet()) return;
    if (const AcDbObjectId styleId = mleaderStyleIdOf(style.value); !styleId.isNull())
      leader.setMLeaderStyle(styleId);
  });
}

void onSplineDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  // The spline that was collected, not "the drawing's last entity", which may be another.
  finishTyped<AcDbSpline>(definition, id, [&](AcDbSpline& spline) {
    if (definition->properties->closed.isSet() && definition->properties->closed.value > 0)
      closeSpline(&spline);
  });
}

void onCircleCenterDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  AcDbObjectId circleId;
  {
    AcDbObjectPointer<AcDbPoint> point(id, AcDb::kForWrite);
    if (!point) {
      reportUnfinished(id, point.openStatus());
      return;
    }
    const double radius = definition->properties->circle->circleradius.value;
    // A radius the host would refuse leaves the point as it was drawn.
    if (!definition->properties->circle->circleradius.isSet() || !(radius > 0.0) ||
        !std::isfinite(radius))
      return;
    AcDbObjectPointer<AcDbCircle> circle;
    auto* fresh = new AcDbCircle();
    circle.acquire(fresh);
    circle->setCenter(point->position());
    circle->setRadius(radius);
    circleId = appendBeside(point->ownerId(), circle.object());
    if (circleId.isNull()) return;
    circle.close();
    point->erase();
  }
  finishDrawnEntity(definition, circleId);
}

void onHatchBoundaryDrawn(ObjectDefinition* definition, AcDbObjectId id) {
  AcDbObjectId hatchId;
  {
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForWrite);
    if (!polyline) {
      reportUnfinished(id, polyline.openStatus());
      return;
    }
    if (polyline->numVerts() < 3) {
      polyline->erase();
      return;
    }
    polyline->setClosed(true);
    const HatchProperties& h = *definition->properties->hatch;
    AcDbObjectPointer<AcDbHatch> hatch;
    auto* fresh = new AcDbHatch();
    hatch.acquire(fresh);
    hatchId = appendBeside(polyline->ownerId(), hatch.object());
    if (hatchId.isNull()) return;
    setHatchBackground(hatch.object(), *definition);
    hatch->setPatternAngle(h.patternangle.isSet() ? degreesToRadians(h.patternangle.value) : 0.0);
    hatch->setPatternScale(h.patternscale.isSet() ? h.patternscale.value : 0.0);
    hatch->setNormal(polyline->normal());
    hatch->setElevation(polyline->elevation());
    polyline.close();
    // Without a pattern the hatch is solid rather than patternless.
    setPatternByName(hatch.object(),
                     h.pattern.isSet() ? h.pattern.value.str() : std::wstring(L"SOLID"));
    hatch->setAssociative(true);
    AcDbObjectIdArray boundary;
    boundary.append(id);
    hatch->appendLoop(AcDbHatch::kExternal, boundary);
    hatch->setHatchStyle(AcDbHatch::kNormal);
    hatch->evaluateHatch(false);
    AcDbObjectIdArray associated;
    hatch->getAssocObjIds(associated);
    hatch.close();
    for (AcDbObjectId boundaryId : associated) {
      AcDbEntityPointer entity(boundaryId, AcDb::kForWrite);
      if (entity) entity->addPersistentReactor(hatchId);
    }
  }
  finishDrawnEntity(definition, hatchId);
}
