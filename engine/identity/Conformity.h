#pragma once
// Whether an entity's graphic state conforms to a described object, or to any object of a
// class: its type is one of the object's types and every property the object sets accepts
// the entity's current value. Read-only; prints nothing.
#include <string>

#include "dbid.h"

class AcDbEntity;
class Description;
class ObjectDefinition;
struct GraphicProperties;
struct ClassNode;

// The name (any case) of an object, or else of a class. False when the entity cannot be
// opened, the name is neither, or a property does not accept the entity's value.
bool entityConformsToObject(const Description& description, AcDbObjectId entityId,
                            const std::wstring& name);
// The entity conforms to an object listed in the node or in one of its descendants; false
// for a null node.
bool entityConformsToClassNode(const Description& description, AcDbObjectId entityId,
                               const ClassNode* node);
// entityConformsToObject for a definition in hand, the entity opened for the test; false when
// it cannot be opened.
bool entityConformsToDefinition(const ObjectDefinition& definition, AcDbObjectId entityId);
// The tests themselves, on an entity the caller holds open (false for null).
bool entityConformsToDefinition(const ObjectDefinition& definition, const AcDbEntity* entity);
// entityConformsToDefinition of an entity the caller knows to be of one of the valid
// definition's types (other than the placeholder): its properties alone are tested.
bool entityPropertiesConform(const ObjectDefinition& definition, const AcDbEntity* entity);
// The same of the definition's properties, without asking the layer when the caller knows the
// layer property admits the entity's layer.
bool entityPropertiesConform(const GraphicProperties& properties, const AcDbEntity* entity,
                             bool layerAdmitted);
bool entityConformsToObject(const Description& description, const AcDbEntity* entity,
                            const std::wstring& name);
bool entityConformsToClassNode(const Description& description, const AcDbEntity* entity,
                               const ClassNode* node);
