// The commands that find entities without changing them: by object, by class, by
// conformity, by empty or illegal values, by classification, and the entity types found.
#include <optional>
#include <set>

#include "acedads.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/FrameTexts.h"
#include "commands/frame/Prompts.h"
#include "commands/frame/Report.h"
#include "commands/select/Gather.h"
#include "commands/select/RecordWalk.h"
#include "commands/select/SelectTexts.h"
#include "dbmain.h"
#include "engine/identity/Conformity.h"
#include "engine/identity/EntityType.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODStoredTable.h"
#include "engine/odstore/ODStoredTableCache.h"
#include "model/Description.h"
#include "model/TextUtil.h"

namespace {

// "Object: " with blanks allowed; an empty answer is a message, never every object.
bool askObjectName(std::wstring& name) {
  if (!askName(kObjectPrompt, name)) return false;
  if (name.empty()) {
    acutPrintf(kObjectNotFound);
    return false;
  }
  return true;
}

// The selecting commands' ending: completes the selection (implied part in ids, taken when the
// command began) from the source, then selects the entities for which keep(identity) holds,
// the identity set on each entity in turn, and prints how many.
template <typename Keep>
void selectWhere(EntityIdList ids, SelectionSource source, WhenFilteredEmpty whenFilteredEmpty,
                 Keep keep) {
  if (!selectionReady(completeSelection(source, ids), whenFilteredEmpty)) return;
  EntityIdentity identity(*g_currentDescription, getCurrentODDictionaryId());
  keepIf(ids, [&](AcDbObjectId id) {
    identity.setEntity(id);
    return keep(identity);
  });
  reportSelection(ids);
}

// Name-driven selection whose implied selection is taken before the prompt.
void selectByName(const std::function<bool(EntityIdentity&, const std::wstring&)>& test) {
  EntityIdList ids = collectImpliedSelection();
  std::wstring name;
  if (!askObjectName(name)) return;
  selectWhere(std::move(ids), SelectionSource::ImpliedOrModelSpace, WhenFilteredEmpty::SelectedZero,
              [&](EntityIdentity& identity) { return test(identity, name); });
}

// Both use answers 0 end the command before the match prompt.
bool askConformityOptions(int& useProperties, int& useObjects, int& match) {
  if (!askOption(kUsePropertiesPrompt, useProperties)) return false;
  if (!askOption(kUseObjectsPrompt, useObjects)) return false;
  if (useProperties == 0 && useObjects == 0) return false;
  return askOption(kMatchPrompt, match);
}

bool carriesObject(EntityIdentity& identity, const std::wstring& name) {
  return identity.isOfObject(name, false, false);
}

// The conformity selections after their own prompts: the use and match answers (kept in the
// given defaults), the gathering, then the entities whose passes(identity, useProperties,
// useObjects) equals the match answer.
template <typename Passes>
void selectByConformity(int& useProperties, int& useObjects, int& match, Passes passes) {
  if (!askConformityOptions(useProperties, useObjects, match)) return;
  const bool byProperties = useProperties != 0;
  const bool byObjects = useObjects != 0;
  const bool matching = match != 0;
  selectWhere(collectImpliedSelection(), SelectionSource::ImpliedInteractiveOrModelSpace,
              WhenFilteredEmpty::SelectedZero, [&](EntityIdentity& identity) {
                return passes(identity, byProperties, byObjects) == matching;
              });
}

}  // namespace

void cmdSel() {
  runCommand({}, g_currentDescription, [] { selectByName(carriesObject); });
}

void cmdSelClass() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    std::optional<const ClassNode*> node;
    selectByName([&](EntityIdentity& identity, const std::wstring& name) {
      // The class is looked up once for the run, not once per entity.
      if (!node) node = description.findClassNode(toLowerCopy(name), description.classRoot);
      return identity.isOfClassNode(*node, false);
    });
  });
}

void cmdSelExt() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    std::wstring name;
    if (!askObjectName(name)) return;
    selectByConformity(
        PromptDefaults::selExtUseProperties, PromptDefaults::selExtUseObjects,
        PromptDefaults::selExtMatch,
        [&](EntityIdentity& identity, bool useProperties, bool useObjects) {
          // Both tests only read; the graphic one goes first, and the entity it opens is the
          // one whose records the other reads.
          return (!useProperties ||
                  entityConformsToObject(description, identity.openedEntity(), name)) &&
                 (!useObjects || carriesObject(identity, name));
        });
  });
}

void cmdSelAll() {
  runCommand({}, g_currentDescription, [] {
    selectByConformity(PromptDefaults::selAllUseProperties, PromptDefaults::selAllUseObjects,
                       PromptDefaults::selAllMatch,
                       [&](EntityIdentity& identity, bool useProperties, bool useObjects) {
                         // Opened once, for the graphic tests and the reading of its records alike.
                         const AcDbEntity* entity =
                             useProperties ? identity.openedEntity() : nullptr;
                         return anyIdentifiedObject(identity, [&](const ObjectDefinition& object) {
                           // The object is the description's own, so it is asked by itself, not by
                           // its name.
                           if (useProperties && !entityConformsToDefinition(object, entity))
                             return false;
                           return !useObjects || identity.isOfObject(object, false, false);
                         });
                       });
  });
}

namespace {

// The record holds an empty character value the check looks at.
bool recordHasNullValue(EntityIdentity& identity, const ODRecord& record, bool checkNonRequired) {
  const AcDbObjectId* dictionary = identity.odDictionaryId();
  const ObjectDefinition* object = identity.objectByRecordKey(record);
  if (object == nullptr) return false;
  const ODTableDefinition* definition = nullptr;
  for (const ODTableDefinition& candidate : object->tables) {
    if (equalsLowered(candidate.name, record.tableName)) {
      definition = &candidate;
      break;
    }
  }
  if (definition == nullptr) return false;
  std::shared_ptr<const ODStoredTable> stored;
  if (!checkNonRequired && dictionary != nullptr)
    stored = lookUpStoredTable(*dictionary, record.tableName).table;
  for (std::size_t i = 0; i < record.columns.size(); ++i) {
    const ODValue& value = record.columns[i].value();
    if (value.type() != ODValueType::Character || !value.asText().empty()) continue;
    if (checkNonRequired) return true;
    if (!stored || i >= stored->columns.size()) continue;
    const int field = findFieldDefinition(*definition, stored->columns[i].name());
    if (field < 0) continue;
    if ((definition->fields[field].flags & FieldFlagRequired) != 0) return true;
  }
  return false;
}

}  // namespace

void cmdSelNull() {
  runCommand({}, g_currentDescription, [] {
    if (!askOption(kCheckNonRequiredPrompt, PromptDefaults::selNullCheckNonRequired)) return;
    const bool checkNonRequired = PromptDefaults::selNullCheckNonRequired != 0;
    selectWhere(collectImpliedSelection(), SelectionSource::ImpliedInteractiveOrModelSpace,
                WhenFilteredEmpty::Quiet, [&](EntityIdentity& identity) {
                  return anyRecord(identity, [&](const ODRecord& record) {
                    return recordHasNullValue(identity, record, checkNonRequired);
                  });
                });
  });
}

void cmdAssert() {
  runCommand({}, g_currentDescription, [] {
    if (!askOption(kCheckNonRequiredPrompt, PromptDefaults::assertCheckNonRequired)) return;
    const bool requiredOnly = PromptDefaults::assertCheckNonRequired == 0;
    selectWhere(collectImpliedSelection(), SelectionSource::ImpliedInteractiveOrModelSpace,
                WhenFilteredEmpty::SelectedZero, [&](EntityIdentity& identity) {
                  return anyIdentifiedObject(identity, [&](const ObjectDefinition& object) {
                    return !identity.isOfObject(object.name, true, requiredOnly);
                  });
                });
  });
}

void cmdSelClassified() {
  runCommand({}, g_currentDescription, [] {
    const Description& description = *g_currentDescription;
    EntityIdList ids = collectImpliedSelection();
    if (!askOption(kMatchPrompt, PromptDefaults::selClassifiedMatch)) return;
    const bool match = PromptDefaults::selClassifiedMatch != 0;
    if (!selectionReady(completeSelection(SelectionSource::ImpliedInteractiveOrModelSpace, ids),
                        WhenFilteredEmpty::SelectedZero))
      return;
    EntityIdentity identity(description, getCurrentODDictionaryId());
    EntityIdList kept;
    for (AcDbObjectId id : ids) {
      identity.setEntity(id);
      const bool classified = anyIdentifiedObject(identity, [&](const ObjectDefinition& object) {
        return carriesObject(identity, object.name);
      });
      if (classified == match) kept.push_back(id);
    }
    reportSelection(kept);
  });
}

void cmdType() {
  FrameOptions options;
  options.needsDescription = false;
  runCommand(options, g_currentDescription, [] {
    EntityIdList ids;
    if (!selectionReady(gatherNow(SelectionSource::ImpliedOrInteractive, ids),
                        WhenFilteredEmpty::Proceed))
      return;
    std::set<std::wstring> keywords;
    for (AcDbObjectId id : ids) {
      AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
      if (entity) keywords.insert(getEntityTypeKeyword(entity.object()));
    }
    for (const std::wstring& keyword : keywords) acutPrintf(L"%s\n", keyword.c_str());
  });
}
