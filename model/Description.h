#pragma once
// A description in memory: the class tree, the described objects with their definitions,
// the Object Data tables they use, the description's own system variables and the files
// that supply the named items the objects depend on.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/CompactList.h"
#include "model/ODDefinitions.h"
#include "model/ObjectDefinition.h"
#include "model/SharedText.h"
#include "model/SysVarValue.h"

class ReaderDrawing;

// A node of the class tree.
struct ClassNode {
  std::vector<ClassNode> children;
  // Lower-cased names of the objects declared directly in this class, each once; each holds
  // the text of its key in the description's objects.
  std::vector<FieldText> objects;
  // While a class of flag false is the innermost open one, its objects are not drawable.
  bool flag = false;
  std::wstring icon;
  std::wstring name;
};

// One described object.
struct ObjectEntry {
  // Back to the state of a new entry: index -1, not drawable, no icon, default definition.
  void reset();

  std::int32_t index = -1;
  bool drawable = false;
  FieldText icon;
  ObjectDefinition definition;
  std::int32_t priority = 0;
  // System variables set while the object is drawn.
  CompactList<SysVarValue> variables;
};

class Description {
 public:
  Description() = default;
  // Reads the description file at the path, working on the host's drawing through the
  // installed reader drawing; an error leaves the description empty (its path too).
  explicit Description(const std::wstring& path);
  Description(const std::wstring& path, ReaderDrawing& drawing);

  // The definition of the object of that name (any letter case), or null. The pointer stays
  // valid while the description is unchanged.
  const ObjectDefinition* findObject(const std::wstring& name) const;
  ObjectDefinition* findObject(const std::wstring& name);
  // Depth first, pre-order from `start`: the first node whose lower-cased name equals the
  // text, which the caller has lower-cased already.
  const ClassNode* findClassNode(const std::wstring& lowerName, const ClassNode& start) const;
  ClassNode* findClassNode(const std::wstring& lowerName, ClassNode& start);
  // The object names listed in the node and all its descendants.
  int countObjects(const ClassNode& node) const;
  // countObjects of the class of that name found from the root; 0 when there is none.
  int countClassObjects(const std::wstring& className) const;
  // (key-field name, key text) of that table of that object; ("", "") when either is missing.
  std::pair<std::wstring, std::wstring> objectKeyField(const std::wstring& objectName,
                                                       const std::wstring& tableName) const;

  // The object being drawn; the drawing engine copies it in and completes it.
  ObjectEntry currentObject;
  // Keyed by the object's name lower-cased; iterated in ascending key order. Searched with
  // plain texts.
  std::map<FieldText, ObjectEntry, std::less<>> objects;
  // Keyed by the table name lower-cased.
  std::map<std::wstring, ODTableKeys> tableKeys;
  ClassNode classRoot;
  std::wstring path;
  std::vector<SysVarValue> variables;
  // Lower-cased item name to the index in dependencyFiles of the file that supplies it.
  std::map<std::wstring, std::int32_t> blockFiles;
  // Lower-cased block name to (lower-cased drawing path, block name from the file name).
  std::map<std::wstring, std::pair<std::wstring, std::wstring>> blockReferenceFiles;
  std::map<std::wstring, std::int32_t> dimensionStyleFiles;
  std::map<std::wstring, std::int32_t> layerFiles;
  std::map<std::wstring, std::int32_t> linetypeFiles;
  std::map<std::wstring, std::int32_t> mleaderStyleFiles;
  std::map<std::wstring, std::int32_t> mlineStyleFiles;
  std::map<std::wstring, std::int32_t> patternFiles;
  std::map<std::wstring, std::int32_t> textStyleFiles;
  // Lower-cased full paths of the dependency files, in import order.
  std::vector<std::wstring> dependencyFiles;
};
