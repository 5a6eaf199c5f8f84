#pragma once
// Whether an entity stands for a described object: it does when it carries, for each OD
// table of the object, a record whose key field holds the object's key text. Everything
// here reads and writes through the Object Data store, prints nothing and turns every
// failure into null or false.
#include <string>

#include "dbid.h"
#include "engine/ODRecord.h"
#include "model/Description.h"

// The object the record names through a key field of its table, when every table of that
// object agrees with its stored definition and the object uses the record's table; null
// otherwise. A key value of no type names nothing.
const ObjectDefinition* findObjectForRecord(const Description& description, const ODRecord& record,
                                            const AcDbObjectId* odDictionaryId);

// The object the record names through a key field, without looking at the drawing; null when
// none does. A key value of no type names nothing.
const ObjectDefinition* findObjectByRecordKey(const Description& description,
                                              const ODRecord& record);

// Whether the entity carries the object of that name (any case), or, when the name is no
// object's, an object of the class of that name or of its descendants. With checkValues the
// matching record must also hold acceptable values (only in Required fields when
// requiredOnly). An object without tables is carried by no entity.
bool isEntityOfObject(const Description& description, const AcDbObjectId* odDictionaryId,
                      AcDbObjectId entity, const std::wstring& name, bool checkValues,
                      bool requiredOnly);

// Whether the entity carries an object of the node or of a descendant, asked by key alone;
// false for a null node.
bool isEntityOfClassNode(const Description& description, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId entity, const ClassNode* node, bool check);
// isEntityOfClassNode of the class of that name (any case); false when there is none.
bool isEntityOfClass(const Description& description, const AcDbObjectId* odDictionaryId,
                     AcDbObjectId entity, const std::wstring& className, bool check);

// Takes off the entity, per table of the object, the first record that identifies it; false
// (nothing changed) when the entity does not carry the object. A class name removes the
// objects listed directly in that class.
bool removeObjectFromEntity(const Description& description, const std::wstring& name,
                            const AcDbObjectId* odDictionaryId, AcDbObjectId entity);
// removeObjectFromEntity for every object listed directly in the node; true when at least
// one lost its records; false for a null node.
bool removeClassObjectsFromEntity(const Description& description,
                                  const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                                  const ClassNode* node);

// Attaches to the entity a record of the table holding the field defaults expanded for the
// object (the stored table is created when missing). False when the table cannot be defined,
// a default cannot be converted into its stored column, or the record cannot be appended.
bool attachDefaultRecord(const ODTableDefinition& table, AcDbObjectId entity,
                         const ObjectDefinition& object, const AcDbObjectId* odDictionaryId);
