#pragma once
// What the checking, classifying and removing commands share: walking an entity's records,
// the objects they identify, and the names the user types.
#include <functional>
#include <string>

#include "commands/frame/Selection.h"
#include "dbid.h"
#include "engine/odstore/ODRecord.h"

class Description;
class EntityIdentity;
class ObjectDefinition;
struct ObjectEntry;

// Calls visit with each record the entity carries, in storage order, until visit returns
// true. A record that cannot be read, or whose test fails to convert a value, is passed over
// as one that does not pass, so one damaged record never ends a walk over many entities.
// True when visit returned true.
bool anyRecord(AcDbObjectId entity, const std::function<bool(const ODRecord&)>& visit);

// anyRecord over the records of the identity's entity, read once for every test of it.
bool anyRecord(EntityIdentity& identity, const std::function<bool(const ODRecord&)>& visit);

// Calls visit with the object each record of the entity identifies (records that identify
// none are passed over), until visit returns true. True when visit returned true.
bool anyIdentifiedObject(const Description& description, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId entity,
                         const std::function<bool(const ObjectDefinition&)>& visit);

// anyIdentifiedObject over the records of the identity's entity.
bool anyIdentifiedObject(EntityIdentity& identity,
                         const std::function<bool(const ObjectDefinition&)>& visit);

// The object map's entry of the object (by its name); null when it has none.
const ObjectEntry* objectEntryOf(const Description& description, const ObjectDefinition& object);

// Keeps the ids for which keep holds, in the order removeIdAt leaves them; keep is asked of
// each id once, in the list's order, and must not change the drawing.
void keepIf(EntityIdList& ids, const std::function<bool(AcDbObjectId)>& keep);

// The described object the user named, its dependencies loaded; null once the message that it
// was not found, or that its dependencies could not be loaded, is printed.
const ObjectDefinition* loadedObjectNamed(const Description& description, const std::wstring& name);
