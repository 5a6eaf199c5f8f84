/*
 * Answers look-ups on a Description: object definitions by name, class nodes by a depth-first
 * search, counts of objects in a class subtree, and the key field of one of an object's tables.
 * Names are lower-cased before they are compared, so letter case never matters.
 */
#include "model/Description.h"

#include "model/TextTemplates.h"
#include "model/TextUtil.h"

void ObjectEntry::reset() { *this = ObjectEntry(); }

const ObjectDefinition* Description::findObject(const std::wstring& name) const {
  const auto it = objects.find(toLowerCopy(name));
  return it == objects.end() ? nullptr : &it->second.definition;
}

ObjectDefinition* Description::findObject(const std::wstring& name) {
  const auto it = objects.find(toLowerCopy(name));
  return it == objects.end() ? nullptr : &it->second.definition;
}

const ClassNode* Description::findClassNode(const std::wstring& lowerName,
                                            const ClassNode& start) const {
  // Only start's name is lowered here; lowerName must already be lower-cased.
  if (toLowerCopy(start.name) == lowerName) return &start;
  for (const ClassNode& child : start.children)
    if (const ClassNode* found = findClassNode(lowerName, child)) return found;
  return nullptr;
}

ClassNode* Description::findClassNode(const std::wstring& lowerName, ClassNode& start) {
  const ClassNode& constStart = start;
  // Delegates to the const search; start was passed in non-const, so the node found inside it is
  // returned non-const.
  return const_cast<ClassNode*>(std::as_const(*this).findClassNode(lowerName, constStart));
}

int Description::countObjects(const ClassNode& node) const {
  // Counts direct objects plus those of all descendants; for example, 2 objects here and children
  // with 1 and 3 give 6.
  int count = static_cast<int>(node.objects.size());
  for (const ClassNode& child : node.children) count += countObjects(child);
  return count;
}

int Description::countClassObjects(const std::wstring& className) const {
  const ClassNode* node = findClassNode(toLowerCopy(className), classRoot);
  return node == nullptr ? 0 : countObjects(*node);
}

std::pair<std::wstring, std::wstring> Description::objectKeyField(
    const std::wstring& objectName, const std::wstring& tableName) const {
  const ObjectDefinition* definition = findObject(objectName);
  if (definition == nullptr) return {};
  const std::wstring lowerTable = toLowerCopy(tableName);
  for (const ODTableDefinition& table : definition->tables)
    if (toLowerCopy(table.name) == lowerTable) return keyFieldText(table, *definition);
  return {};
}
