// VEMTRAX_CLASSIFY and VEMTRAX_CLASSIFY_AUTO: giving existing entities a described object,
// one named by the user or the best one each entity matches.
#include <algorithm>

#include "acedads.h"
#include "commands/app/Commands.h"
#include "commands/app/ModuleState.h"
#include "commands/classify/AutoChoice.h"
#include "commands/classify/BlockSync.h"
#include "commands/classify/ClassifyUi.h"
#include "commands/frame/CommandFrame.h"
#include "commands/frame/FrameTexts.h"
#include "commands/frame/Prompts.h"
#include "commands/frame/Report.h"
#include "commands/select/Gather.h"
#include "commands/select/RecordWalk.h"
#include "commands/select/SelectTexts.h"
#include "dbents.h"
#include "dbopen.h"
#include "engine/applying/ApplyObject.h"
#include "engine/drawing/DrawingUtils.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/identity/EntityType.h"
#include "engine/identity/ObjectIdentity.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "model/Description.h"
#include "model/TextUtil.h"

namespace {

// The %i shows the remembered value; askOption stores any answer clamped to 0 or 1, and 1 makes
// classifyAuto choose through RecordedChoice.
constexpr const wchar_t* kAutoModePrompt = L"Mode [0 (properties)/1 (classes)]<%i>: ";
constexpr const wchar_t* kUndrawablePrompt = L"Undrawable [0/1]<%i>: ";

// The lower-cased name of the block the entity shows when it is a block reference; "" else.
std::wstring referencedBlock(AcDbObjectId id) {
  AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
  // A null or non-reference id gives an empty name, which callers treat as no block noted.
  return reference ? toLowerCopy(blockNameOf(reference.object())) : std::wstring();
}

// The block the object makes references show, lower-cased, when it differs from the one the
// entity showed before (noted, lower-cased, "" for none).
void noteChangedBlock(const ObjectDefinition& object, const std::wstring& noted,
                      BlockNameSet& blocks) {
  if (!object.properties->insertion->blockname.isSet()) return;
  const std::wstring block = toLowerCopy(object.properties->insertion->blockname.value);
  // Both sides are lower-cased, so a reference showing "door" with an object naming "Door" queues
  // nothing, while an object naming "Door_A" queues "door_a".
  if (block != noted) blocks.insert(block);
}

// Opens the entity and tests its type against the object's; false when it does not open.
bool hasObjectType(const ObjectDefinition& object, AcDbObjectId id) {
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
  return entity && isEntityTypeOfObject(object, entity.object());
}

// The distinct display names of the objects the entities' records identify.
std::vector<CString> carriedObjectNames(const Description& description,
                                        const AcDbObjectId* dictionary, const EntityIdList& ids) {
  std::vector<CString> names;
  for (AcDbObjectId id : ids) {
    anyIdentifiedObject(description, dictionary, id, [&](const ObjectDefinition& object) {
      const CString name(object.name.c_str());
      // Each name is kept once, in the order first met over the ids.
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      return false;
    });
  }
  return names;
}

// Runs in order: object name, options dialog, selection, optional removal of carried objects,
// apply per entity, queued attribute sync, then the entities carrying the object as pick-first set
// and a completed count.
void classify(const Description& description, EntityIdList ids) {
  std::wstring name;
  if (!askName(kObjectPrompt, name)) return;
  const ObjectDefinition* object = loadedObjectNamed(description, name);
  if (object == nullptr) return;
  ClassifyUi& ui = classifyUi();
  // A missing or cancelled dialog ends the command; the options are read only after it, so they
  // hold what its OK stored.
  if (!ui.chooseOptions || !ui.chooseOptions()) return;
  const bool assignProperties = ClassifyOptions::assignGraphicalProperties > 0;
  const bool attachOD = ClassifyOptions::attachOD > 0;
  if (!assignProperties && !attachOD) return;
  if (!selectionReady(completeSelection(SelectionSource::ImpliedOrInteractive, ids),
                      WhenFilteredEmpty::NothingSelected))
    return;
  const AcDbObjectId* dictionary = getCurrentODDictionaryId();
  std::vector<CString> removed;
  // The names the selected entities carry are offered; the names the user keeps are removed from
  // each entity of the right type before applying, and a cancel ends the command before any entity
  // changes.
  if (ClassifyOptions::changeObject > 0) {
    removed = carriedObjectNames(description, dictionary, ids);
    if (!removed.empty() && (!ui.chooseNames || !ui.chooseNames(removed))) return;
  }
  BlockNameSet blocks;
  int classified = 0;
  for (AcDbObjectId& id : ids) {
    // Entities of another type are neither changed nor counted.
    if (!hasObjectType(*object, id)) continue;
    for (const CString& old : removed)
      removeObjectFromEntity(description, std::wstring(old.GetString()), dictionary, id);
    // The shown block is noted only when properties are applied; an empty note skips
    // noteChangedBlock, so references that showed no block queue no sync.
    const std::wstring noted = assignProperties ? referencedBlock(id) : std::wstring();
    const bool attach =
        attachOD && !isEntityOfObject(description, dictionary, id, name, false, false);
    if (!applyObjectByName(description, name, dictionary, id, assignProperties, attach, false))
      continue;
    ++classified;
    if (!noted.empty()) noteChangedBlock(*object, noted, blocks);
  }
  // The regen is queued only when some entity was classified.
  queueAttributeSync(blocks, classified > 0);
  // Entities skipped above stay selected when they already carried the object.
  keepIf(ids, [&](AcDbObjectId id) {
    return isEntityOfObject(description, dictionary, id, name, false, false);
  });
  setPickfirst(ids);
  if (ui.objectClassified) ui.objectClassified(name);
  reportCompleted(classified);
}

// Reads the mode and undrawable prompts, gathers entities with a model-space fallback, then
// classifies by properties or by records; only the records mode notes changed blocks, so only it
// can queue attribute syncs.
void classifyAuto(const Description& description, EntityIdList ids) {
  if (!askOption(kAutoModePrompt, PromptDefaults::classifyAutoMode)) return;
  if (!askOption(kUndrawablePrompt, PromptDefaults::classifyAutoUndrawable)) return;
  const bool byRecords = PromptDefaults::classifyAutoMode > 0;
  const bool undrawable = PromptDefaults::classifyAutoUndrawable > 0;
  if (completeSelection(SelectionSource::ImpliedInteractiveOrModelSpace, ids) != Gathered::Entities)
    return;
  const AcDbObjectId* dictionary = getCurrentODDictionaryId();
  BlockNameSet blocks;
  int classified = 0;
  if (!byRecords) {
    PropertyClassification classification(description, dictionary, undrawable);
    for (AcDbObjectId& id : ids)
      if (classification.classify(id)) ++classified;
  } else {
    // Only properties are applied: records stay as the choice read them.
    RecordedChoice choice(description, dictionary, undrawable);
    // i is not advanced after removeIdAt, since that swaps the last id into slot i, which is
    // tested next.
    for (std::size_t i = 0; i < ids.size();) {
      const ObjectEntry* best = choice.of(ids[i]);
      if (best == nullptr) {
        ++i;
        continue;
      }
      const std::wstring noted = referencedBlock(ids[i]);
      if (!applyObject(description, best->definition, dictionary, ids[i], true, false, false)) {
        // Failed entities leave ids, so the total excludes them: 10 gathered, 2 without a match, 2
        // failing and 6 applied print "Completed: 6/8".
        removeIdAt(ids, i);
        continue;
      }
      ++classified;
      noteChangedBlock(best->definition, noted, blocks);
      ++i;
    }
  }
  queueAttributeSync(blocks, false);
  reportCompleted(classified, static_cast<int>(ids.size()));
}

}  // namespace

// The implied selection is collected inside the body, after the frame found a loaded description.
void cmdClassify() {
  runCommand({}, g_currentDescription,
             [] { classify(*g_currentDescription, collectImpliedSelection()); });
}

void cmdClassifyAuto() {
  runCommand({}, g_currentDescription,
             [] { classifyAuto(*g_currentDescription, collectImpliedSelection()); });
}
