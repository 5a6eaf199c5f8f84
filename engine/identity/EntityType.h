#pragma once
// The entity type keyword of an entity: one of the 24 keywords for the classes the
// description language names, the class a proxy stands for, or else the name under which
// the entity's class writes itself to DXF.
#include <string>

class AcDbEntity;
class AcDbObject;
class ObjectDefinition;

std::wstring getEntityTypeKeyword(const AcDbEntity* entity);
// The last subclass marker other than "AcDbEntity" that the object writes to DXF, else the
// text of its group-0 item (empty when it writes none).
std::wstring getDxfClassName(const AcDbObject* object);
// The entity's keyword is one of the definition's types. A definition that is not valid or
// whose first type is the placeholder accepts no entity. Types are compared without regard
// to case, as the drawing commands choose the command by type.
bool isEntityTypeOfObject(const ObjectDefinition& definition, const AcDbEntity* entity);
