#pragma once
// An object definition that describes an entity as it is: what the template command writes
// for each distinct kind of entity of a drawing.
class AcDbEntity;
class ObjectDefinition;

// Resets the definition and fills it from the open entity, every property it takes as a
// Single value: type keyword, colour, layer, linetype, linetype scale and lineweight, then
// what the entity's type adds (closed, constant width, block name, rotate and scale,
// dimension mode and style, hatch pattern, angle and scale, styles, multiline justification
// and scale, text attachment, justification and height).
void readObjectDefinition(ObjectDefinition& definition, const AcDbEntity* entity);
