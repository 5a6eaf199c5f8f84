#pragma once
// An object definition that describes an entity as it is: what the template command writes
// for each distinct kind of entity of a drawing.
#include <map>
#include <string>
#include <unordered_set>

#include "model/CompactList.h"
#include "model/ObjectProperty.h"
#include "model/SharedText.h"

class AcDbEntity;
class ObjectDefinition;

// Reads the entities of one run into definitions. The type lists, colours, layers and
// linetypes that entities repeat are held once for all the definitions read, rather than
// made again for each entity.
class EntityDefinitionReader {
 public:
  // Resets the definition and fills it from the open entity, every property it takes as a
  // Single value: type keyword, colour, layer, linetype, linetype scale and lineweight, then
  // what the entity's type adds (closed, constant width, block name, rotate and scale,
  // dimension mode and style, hatch pattern, angle and scale, styles, multiline justification
  // and scale, text attachment, justification and height).
  void read(ObjectDefinition& definition, const AcDbEntity* entity);

 private:
  const SharedText& name(std::wstring text);

  std::map<std::wstring, CompactList<std::wstring>, std::less<>> typeLists_;  // by keyword
  std::map<ColorSpec, CompactList<ColorSpec>> colorLists_;                    // by colour
  std::unordered_set<SharedText, std::hash<SharedText>, std::equal_to<>> names_;
};

// The same for one entity alone.
void readObjectDefinition(ObjectDefinition& definition, const AcDbEntity* entity);
