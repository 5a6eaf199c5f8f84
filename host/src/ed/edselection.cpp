// Selection sets and the pick-first set.
#include "edselection.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "acedads.h"
#include "dbads.h"
#include "dbapserv.h"
#include "dbentity.h"
#include "editor.h"
#include "edselectionprompt.h"
#include "edtext.h"

namespace host::ed {

namespace {

constexpr Adesk::LongPtr kSetTag = 0x5353;  // second word of a selection-set name

struct EntityNameHash {
  std::size_t operator()(const EntityName& e) const noexcept {
    // Shifting the second word keeps two names whose words are swapped from always hashing alike,
    // as a plain XOR would make them.
    return std::hash<Adesk::LongPtr>()(e[0]) ^ (std::hash<Adesk::LongPtr>()(e[1]) << 1);
  }
};
using NameIndex = std::unordered_set<EntityName, EntityNameHash>;

struct Sets {
  // Each open set maps from its key to its members in the order they were added.
  std::map<Adesk::LongPtr, std::vector<EntityName>> open;
  // The members of each set that was added to, so that adding to a large set does not search
  // it; made at the first addition, as most sets are only read.
  std::map<Adesk::LongPtr, NameIndex> members;
  // Keys start at 1 and only increase, so a freed set's name never matches a set made later.
  Adesk::LongPtr next = 1;
};
Sets& sets() {
  // One process-wide table is shared by all documents.
  static Sets s;
  return s;
}

EntityName nameOf(const ads_name n) { return {n[0], n[1]}; }

void addUnique(std::vector<EntityName>& list, const EntityName& e) {
  // A linear search; used for the copies made by acedSSAdd, while additions in place use the
  // member index instead.
  if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
}

}  // namespace

bool newSelectionSet(std::vector<EntityName> entities, ads_name ss) {
  // The count of open sets is checked first, so no key is used up by a set that cannot be opened.
  if (openSelectionSets() >= kMaxOpenSelectionSets) return false;
  Adesk::LongPtr key = sets().next++;
  sets().open[key] = std::move(entities);
  ss[0] = key;
  ss[1] = kSetTag;
  return true;
}

std::vector<EntityName>* findSelectionSet(const ads_name ss) {
  // Null names, names without the set tag and keys that are unknown or already freed all give
  // nullptr.
  if (!ss || ss[1] != kSetTag) return nullptr;
  auto it = sets().open.find(ss[0]);
  return it == sets().open.end() ? nullptr : &it->second;
}

bool freeSelectionSet(const ads_name ss) {
  if (!findSelectionSet(ss)) return false;
  sets().open.erase(ss[0]);
  // The member index is dropped along with its set, so no index outlives the set it describes.
  sets().members.erase(ss[0]);
  return true;
}

int openSelectionSets() { return static_cast<int>(sets().open.size()); }

void setPickfirst(EditorDocument& doc, std::vector<EntityName> entities) {
  // Reactors are notified on every call, even when the new set equals the old one.
  doc.pickfirst = std::move(entities);
  firePickfirstModified();
}

}  // namespace host::ed

using namespace host::ed;

int acedSSGet(const ACHAR* mode, const void*, const void*, const resbuf*, ads_name ss) {
  EditorDocument* doc = currentDocument();
  if (!doc || !ss) return RTERROR;
  std::vector<EntityName> picked;
  // "I" or "_I" copies the pick-first set, and an empty pick-first set makes the call fail.
  if (mode && (equalsNoCase(mode, L"_I") || equalsNoCase(mode, L"I"))) {
    picked = doc->pickfirst;
    if (picked.empty()) return RTERROR;
  } else if (!mode) {
    // The limit is checked before prompting, so the user is not asked for a set that could not be
    // opened.
    if (openSelectionSets() >= kMaxOpenSelectionSets) return RTERROR;
    SelectionPrompt selection;
    // Each answer is handed to take until it returns false, which ends the selection.
    while (selection.take(answerFromInput(*doc, selection.request()))) {}
    if (selection.cancelled()) return RTCAN;
    if (selection.ids().empty()) return RTERROR;
    // A selection that ended with entities is the previous selection now: its names.
    picked = doc->previousSelection;
  } else {
    return RTERROR;  // no other selection mode is offered
  }
  return newSelectionSet(std::move(picked), ss) ? RTNORM : RTERROR;
}

int acedSSFree(const ads_name ss) { return freeSelectionSet(ss) ? RTNORM : RTERROR; }

int acedSSLength(const ads_name ss, Adesk::Int32* length) {
  auto* set = findSelectionSet(ss);
  if (!set || !length) return RTERROR;
  *length = static_cast<Adesk::Int32>(set->size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 index, ads_name entity) {
  auto* set = findSelectionSet(ss);
  // index must lie in [0, size); a set of 3 accepts indexes 0 to 2.
  if (!set || !entity || index < 0 || static_cast<size_t>(index) >= set->size()) return RTERROR;
  entity[0] = (*set)[index][0];
  entity[1] = (*set)[index][1];
  return RTNORM;
}

int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
  if (!result) return RTERROR;
  // With neither an entity nor a set given, result receives a new empty set.
  if (!entity && !ss) return newSelectionSet({}, result) ? RTNORM : RTERROR;
  AcDbObjectId id;
  if (!entity || acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
  // When result names ss itself, the entity is added in place; otherwise result receives a new set
  // holding ss's members, or none, plus the entity.
  if (ss && ss[0] == result[0] && ss[1] == result[1]) {
    // Adding to the set itself: no copy, and no search of its members.
    auto* set = findSelectionSet(ss);
    if (!set) return RTERROR;
    // The index is built from the set's current members on the first in-place addition, then kept
    // in step with the set.
    auto [index, made] = sets().members.try_emplace(ss[0]);
    if (made) index->second.insert(set->begin(), set->end());
    // insert reports whether the name was new, so a duplicate is neither indexed twice nor
    // appended.
    if (index->second.insert(nameOf(entity)).second) set->push_back(nameOf(entity));
    return RTNORM;
  }
  std::vector<EntityName> members;
  if (ss) {
    auto* set = findSelectionSet(ss);
    if (!set) return RTERROR;
    members = *set;
  }
  addUnique(members, nameOf(entity));
  return newSelectionSet(members, result) ? RTNORM : RTERROR;
}

// The second argument is ignored; a null pset clears the pick-first set.
int acedSSSetFirst(const ads_name pset, const ads_name) {
  EditorDocument* doc = currentDocument();
  if (!doc) return RTERROR;
  std::vector<EntityName> members;
  if (pset) {
    auto* set = findSelectionSet(pset);
    if (!set) return RTERROR;
    members = *set;
  }
  setPickfirst(*doc, std::move(members));
  return RTNORM;
}
