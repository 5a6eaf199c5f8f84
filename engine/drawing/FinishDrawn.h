#pragma once
// Finishing the entities a watched drawing command made: the properties only their type
// knows, the helper geometry replaced by the real entity (a circle for a picked centre, a
// hatch for a drawn boundary), then the object's common properties and one default record
// of each of its Object Data tables. Each works on the id it is handed; an entity that
// cannot be opened (erased meanwhile) is left alone.
#include "dbid.h"

class ObjectDefinition;

void onEntityDrawn(ObjectDefinition* definition, AcDbObjectId id);
void on3dPolylineDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onCircleCenterDrawn(ObjectDefinition* definition, AcDbObjectId id);
// Dimensions get their style; ellipses come here too and are only finished.
void onDimensionDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onHatchDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onHatchBoundaryDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onMLeaderDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onMlineDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onMPolygonDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onPolylineDrawn(ObjectDefinition* definition, AcDbObjectId id);
void onSplineDrawn(ObjectDefinition* definition, AcDbObjectId id);

// Explodes the entity when the object asks for it, then gives the entity (or each piece)
// colour, layer, linetype, linetype scale and lineweight, and one default record per table.
void finishDrawnEntity(ObjectDefinition* definition, AcDbObjectId id);
