#pragma once
// Giving existing entities the graphic properties of a described object and, on request,
// one default Object Data record per table of the object. In mode all a property is written
// only when the entity's value is not one the object allows; in mode default every property
// the object sets is written. A block reference that must show another block and a
// multiline that must use another style are re-created, and the caller's id then names the
// new entity.
#include <string>

#include "dbid.h"

class Description;
class ObjectDefinition;

// True when every property that had to change was written and every record attached. False
// when the entity cannot be opened for write, is not of one of the object's types, or the
// host refused a property, a re-creation or a record; the properties it accepted stay
// written.
bool applyObjectToEntity(const ObjectDefinition& definition, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId& entityId, bool applyProperties, bool attachRecords,
                         bool useDefaults);
// The description's object with its dependencies imported, then applyObjectToEntity. An
// import failure is reported on the command line.
bool applyObject(const Description& description, const ObjectDefinition& definition,
                 const AcDbObjectId* odDictionaryId, AcDbObjectId& entityId, bool applyProperties,
                 bool attachRecords, bool useDefaults);
// applyObject of the object of that name (any case); an unknown name is reported on the
// command line.
bool applyObjectByName(const Description& description, const std::wstring& name,
                       const AcDbObjectId* odDictionaryId, AcDbObjectId& entityId,
                       bool applyProperties, bool attachRecords, bool useDefaults);
// Imports what the object of that name needs; false for an unknown name (no message).
bool loadObjectDependenciesByName(const Description& description, const std::wstring& name);
