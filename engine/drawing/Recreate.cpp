/*
 * Replaces an entity by a newly made one and moves its state across. Extension dictionaries are
 * copied into detached ExtensionEntry trees and added back to the new entity, and CommonState
 * carries colour, layer, linetype, linetype scale, lineweight and owner. A block reference is read
 * into BlockFacts and ReferenceState, inserted again by driving the -insert command through
 * acedCmd while VariableScope holds TILEMODE and CMDECHO, and found as the drawing's last entity.
 * A multiline is appended anew to its owner and given the old one's properties. Both paths end in
 * completeReplacement, which moves entries and draw order and then erases the entity that must go.
 */
#include "engine/drawing/Recreate.h"

#include <functional>
#include <map>
#include <memory>

#include "acedads.h"
#include "dbads.h"
#include "dbapserv.h"
#include "dbblockrecord.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "dbsortents.h"
#include "engine/drawing/EntityUtils.h"
#include "engine/odstore/ResbufChain.h"
#include "model/DrawingLookup.h"
#include "model/HostServices.h"
#include "model/SysVarValue.h"
#include "model/TextUtil.h"

namespace {

// Copies each entry it can open and goes on past those it cannot, returning false if any was
// skipped; a nested dictionary becomes a new empty dictionary whose entries are copied, through
// recursion, into children.
bool collectDictionary(AcDbObjectId dictionaryId, ExtensionEntryList& entries) {
  AcDbObjectPointer<AcDbDictionary> dictionary(dictionaryId, AcDb::kForRead);
  if (!dictionary) return false;
  std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
  bool complete = true;
  for (; it && !it->done(); it->next()) {
    AcDbObjectPointer<AcDbObject> entry(it->objectId(), AcDb::kForRead);
    if (!entry) {
      complete = false;
      continue;
    }
    ExtensionEntry copy;
    copy.key = it->name();
    if (AcDbDictionary::cast(entry.object())) {
      copy.object = std::make_unique<AcDbDictionary>();
      // The recursive call comes first in the expression, so it still runs after an earlier
      // failure has made complete false.
      complete = collectDictionary(it->objectId(), copy.children) && complete;
    } else {
      // Any other object is cloned, and the entry owns the clone until it is restored.
      copy.object.reset(static_cast<AcDbObject*>(entry->clone()));
    }
    if (!copy.object)
      complete = false;
    else
      entries.push_back(std::move(copy));
  }
  return complete;
}

// Adds each copy under its key. A copy the dictionary accepts is released from the list to the
// drawing; one it refuses stays owned by the list and makes the result false.
bool restoreIntoDictionary(AcDbDictionary* dictionary, ExtensionEntryList& entries) {
  bool complete = true;
  for (ExtensionEntry& entry : entries) {
    AcDbObjectId id;
    if (!entry.object ||
        dictionary->setAt(entry.key.c_str(), entry.object.get(), id) != Acad::eOk) {
      complete = false;  // the copy stays ours and goes with the list
      continue;
    }
    AcDbObject* resident = entry.object.release();  // open for write, owned by the drawing
    AcDbObjectPointer<AcDbObject> added;
    // acquire gives the open object to the pointer, which closes it at the end of the iteration,
    // after any children have been added into it.
    added.acquire(resident);
    if (!entry.children.empty())
      complete =
          restoreIntoDictionary(AcDbDictionary::cast(added.object()), entry.children) && complete;
  }
  return complete;
}

// The graphic state every entity has.
struct CommonState {
  AcCmColor color;
  AcDbObjectId layer;
  AcDbObjectId linetype;
  double linetypeScale = 1.0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  AcDbObjectId owner;

  // Besides what write sets again, keeps the owner block, which later selects the space and the
  // draw-order table.
  void read(const AcDbEntity* entity) {
    color = entity->color();
    layer = entity->layerId();
    linetype = entity->linetypeId();
    linetypeScale = entity->linetypeScale();
    lineWeight = entity->lineWeight();
    owner = entity->ownerId();
  }
  bool write(AcDbEntity* entity) const {
    // Each setter also applies to subentities; the chain stops at the first failure and leaves the
    // setters before it applied.
    return entity->setColor(color, true) == Acad::eOk &&
           entity->setLayer(layer, true, false) == Acad::eOk &&
           entity->setLinetype(linetype, true) == Acad::eOk &&
           entity->setLinetypeScale(linetypeScale, true) == Acad::eOk &&
           entity->setLineWeight(lineWeight, true) == Acad::eOk;
  }
};

bool eraseEntity(AcDbObjectId id) {
  // False when the entity cannot be opened for write or refuses to be erased.
  AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
  return entity && entity->erase() == Acad::eOk;
}

// The new entity takes the draw-order slot of the old one (the old one, about to go, takes
// the new one's).
bool takeDrawOrderPlace(AcDbObjectId ownerId, AcDbObjectId oldId, AcDbObjectId newId) {
  // The owner and its sort-entities table, created when the space has none, are both held by
  // pointers that close them on return.
  AcDbObjectPointer<AcDbBlockTableRecord> owner(ownerId, AcDb::kForWrite);
  AcDbSortentsTable* table = nullptr;
  if (!owner || owner->getSortentsTable(table, AcDb::kForWrite, true) != Acad::eOk) return false;
  AcDbObjectPointer<AcDbSortentsTable> held;
  held.acquire(table);
  AcDbObjectIdArray ids;
  ids.append(newId);
  ids.append(oldId);
  return held->setRelativeDrawOrder(ids) == Acad::eOk;
}

// Moves the old entity's extension entries and draw-order place to the new one, lets
// takeOver give it the rest, and erases the old one. On any failure the new one is erased
// and the old one stays as it was.
bool completeReplacement(AcDbObjectId oldId, AcDbObjectId newId, AcDbObjectId ownerId,
                         const std::function<bool(AcDbEntity*)>& takeOver) {
  // The old entity is opened in its own block, so it is closed again before the new one is opened
  // for write and before it is erased.
  ExtensionEntryList entries;
  bool ok = false;
  {
    AcDbObjectPointer<AcDbEntity> old(oldId, AcDb::kForRead);
    ok = old && collectExtensionEntries(old.object(), entries);
  }
  if (ok) {
    AcDbObjectPointer<AcDbEntity> fresh(newId, AcDb::kForWrite);
    ok = fresh && restoreExtensionEntries(fresh.object(), entries) && takeOver(fresh.object());
  }
  // Each step runs only when every earlier one succeeded, and the old entity is erased last, so a
  // failure before that point leaves it untouched.
  ok = ok && takeDrawOrderPlace(ownerId, oldId, newId);
  if (ok && eraseEntity(oldId)) return true;
  // Reached on any failure, including a refused erase of the old entity.
  eraseEntity(newId);
  return false;
}

// Sets a system variable for a scope and writes the former value back at its end.
class VariableScope {
 public:
  // When the current value cannot be read, nothing is changed and active_ stays false.
  VariableScope(const wchar_t* name, int value) : saved_(name) {
    if (!saved_.read()) return;
    SysVarValue changed = saved_;
    changed.setInt(value);
    active_ = changed.write();
  }
  // Writes the saved value back only when the change itself was written, so a scope that changed
  // nothing restores nothing.
  ~VariableScope() {
    if (active_) saved_.write();
  }
  VariableScope(const VariableScope&) = delete;
  VariableScope& operator=(const VariableScope&) = delete;
  bool active() const { return active_; }

 private:
  SysVarValue saved_;
  bool active_ = false;
};

AcDbObjectId lastEntity() {
  ads_name name;
  AcDbObjectId id;
  if (acdbEntLast(name) == RTNORM) acdbGetObjectId(id, name);
  return id;
}

resbuf* textItem(const wchar_t* text) {
  resbuf* item = acutNewRb(RTSTR);
  // Without text the string stays null; insertReference uses such items as Enter answers.
  item->resval.rstring = nullptr;
  if (text) acutNewString(text, item->resval.rstring);
  return item;
}

resbuf* realItem(double value) {
  resbuf* item = acutNewRb(RTREAL);
  item->resval.rreal = value;
  return item;
}

resbuf* pointItem(const AcGePoint3d& point) {
  resbuf* item = acutNewRb(RT3DPOINT);
  item->resval.rpoint[0] = point.x;
  item->resval.rpoint[1] = point.y;
  item->resval.rpoint[2] = point.z;
  return item;
}

// What readBlock learns of a block definition: its id, whether its scaling is uniform, and how
// many attributes the insert command would ask for.
struct BlockFacts {
  AcDbObjectId id;
  bool uniform = false;
  int promptingAttributes = 0;  // attribute definitions asked for: neither constant nor preset
};

// False for an unknown block or a failed iterator; entities that cannot be read are passed over.
// With three attribute definitions, one constant and one preset, promptingAttributes becomes 1.
bool readBlock(const std::wstring& blockName, BlockFacts& facts) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockIdOf(blockName), AcDb::kForRead);
  if (!block) return false;
  facts.id = block->objectId();
  facts.uniform = block->blockScaling() == AcDbBlockTableRecord::kUniform;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (block->newIterator(raw, true, true) != Acad::eOk) return false;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    const AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(entity.object());
    if (definition && !definition->isConstant() && !definition->isPreset())
      ++facts.promptingAttributes;
  }
  return true;
}

struct ReferenceState {
  CommonState common;
  AcGeVector3d normal;
  AcGePoint3d position;
  double rotation = 0.0;
  AcGeScale3d scale;
  std::map<std::wstring, std::wstring> attributeValues;  // by lower-cased tag
};

// Fails at the first attribute that cannot be opened. Tags are lower-cased, so a later tag that
// differs only in case overwrites the earlier value.
bool readReference(AcDbObjectId id, ReferenceState& state) {
  AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
  if (!reference) return false;
  state.common.read(reference.object());
  state.normal = reference->normal();
  state.position = reference->position();
  state.rotation = reference->rotation();
  state.scale = reference->scaleFactors();
  std::unique_ptr<AcDbObjectIterator> it(reference->attributeIterator());
  for (; !it->done(); it->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForRead);
    if (!attribute) return false;
    state.attributeValues[toLowerCopy(attribute->tagConst())] = attribute->textStringConst();
  }
  return true;
}

// Sets the common state first, then the placement. An attribute whose tag has no saved value keeps
// what the insert command gave it.
bool writeReference(AcDbBlockReference* reference, const ReferenceState& state) {
  if (!state.common.write(reference) || reference->setNormal(state.normal) != Acad::eOk ||
      reference->setPosition(state.position) != Acad::eOk ||
      reference->setRotation(state.rotation) != Acad::eOk ||
      reference->setScaleFactors(state.scale) != Acad::eOk)
    return false;
  std::unique_ptr<AcDbObjectIterator> it(reference->attributeIterator());
  for (; !it->done(); it->step()) {
    AcDbObjectPointer<AcDbAttribute> attribute(it->objectId(), AcDb::kForWrite);
    if (!attribute) return false;
    // Uses the same lower-cased key as readReference, so values still match when the new block's
    // tags differ in case.
    auto value = state.attributeValues.find(toLowerCopy(attribute->tagConst()));
    if (value != state.attributeValues.end() &&
        attribute->setTextString(value->second.c_str()) != Acad::eOk)
      return false;
  }
  return true;
}

// The insert command puts the reference in the current space: make that the old one's.
// Zero when the owner is neither the model space nor the current paper space.
int tilemodeFor(AcDbObjectId ownerId) {
  AcDbDatabase* db = workingDatabase();
  // -1 makes insertReference give up before any command runs.
  if (!db) return -1;
  if (ownerId == modelSpaceBlockId(db)) return 1;
  if (ownerId == paperSpaceBlockId(db)) return 0;
  return -1;
}

// Runs the insert command with the old reference's placement and lets the user answer what
// the arguments leave open; the new reference is the drawing's last entity when it is a new
// one of the block in the old one's space.
AcDbObjectId insertReference(const std::wstring& blockName, const BlockFacts& block,
                             const ReferenceState& state) {
  const int tilemode = tilemodeFor(state.common.owner);
  if (tilemode < 0) return AcDbObjectId();
  // Kept so that an insertion that added nothing can be told apart from one that did.
  const AcDbObjectId before = lastEntity();
  {
    // Both scopes end at the closing brace, so TILEMODE and CMDECHO hold their former values again
    // before the result is examined.
    VariableScope space(L"TILEMODE", tilemode);
    VariableScope echo(L"CMDECHO", 0);
    ResbufChainBuilder items;
    items.append(textItem(L"_.-insert"));
    items.append(textItem(blockName.c_str()));
    items.append(pointItem(state.position));
    // A block with uniform scaling takes a single factor; otherwise the _x answer is followed by
    // the X, Y and Z factors.
    if (block.uniform) {
      items.append(realItem(state.scale.sx));
    } else {
      items.append(textItem(L"_x"));
      items.append(realItem(state.scale.sx));
      items.append(realItem(state.scale.sy));
      items.append(realItem(state.scale.sz));
    }
    // Enter for the rotation and for each attribute the command asks for, no more: a
    // surplus answer would reach whatever prompt comes next. The rotation is set afterwards
    // and the attribute values are carried over by tag.
    SysVarValue attributesAsked(L"ATTREQ");
    // ATTREQ that cannot be read counts as attributes being asked. With ATTREQ 1 and two prompting
    // attributes, enters is 3; with ATTREQ 0 it is 1.
    const bool asksAttributes = !attributesAsked.read() || attributesAsked.intValue() != 0;
    const int enters = 1 + (asksAttributes ? block.promptingAttributes : 0);
    for (int i = 0; i < enters; ++i) items.append(textItem(nullptr));
    ResbufChain chain = items.release();
    // Whatever the chain leaves unanswered goes to the user until the command ends.
    pauseWhileInserting(acedCmd(chain.get()));
  }
  const AcDbObjectId inserted = lastEntity();
  // A null id, or the same last entity as before, means the command added nothing.
  if (inserted.isNull() || inserted == before) return AcDbObjectId();
  AcDbObjectPointer<AcDbBlockReference> reference(inserted, AcDb::kForRead);
  // Anything else that was appended meanwhile is not ours to touch.
  if (!reference || reference->isA() != AcDbBlockReference::desc() ||
      reference->blockTableRecord() != block.id)
    return AcDbObjectId();
  const bool inPlace = reference->ownerId() == state.common.owner;
  reference.close();
  if (inPlace) return inserted;
  eraseEntity(inserted);  // ours, but in another space
  return AcDbObjectId();
}

}  // namespace

// An object without an extension dictionary succeeds and appends nothing.
bool collectExtensionEntries(const AcDbObject* object, ExtensionEntryList& entries) {
  if (!object) return false;
  const AcDbObjectId dictionary = object->extensionDictionary();
  return dictionary.isNull() || collectDictionary(dictionary, entries);
}

bool restoreExtensionEntries(AcDbObject* object, ExtensionEntryList& entries) {
  // Tested before the null check, so an empty list succeeds even for a null object.
  if (entries.empty()) return true;
  if (!object) return false;
  if (object->extensionDictionary().isNull() && object->createExtensionDictionary() != Acad::eOk)
    return false;
  AcDbObjectPointer<AcDbDictionary> dictionary(object->extensionDictionary(), AcDb::kForWrite);
  return dictionary && restoreIntoDictionary(dictionary.object(), entries);
}

int pauseWhileInserting(int status) {
  while (status == RTNORM && isCommandActive(L"insert")) status = acedCommand(RTSTR, L"\\", RTNONE);
  return status;
}

// Block and reference are read first, so an unknown block or an unreadable reference fails before
// any command runs. The callback gives the new reference the old rotation, scale, normal, common
// state and attribute values after the extension entries are restored.
bool reinsertBlockReference(AcDbObjectId& entityId, const std::wstring& blockName) {
  BlockFacts block;
  ReferenceState state;
  if (!readBlock(blockName, block) || !readReference(entityId, state)) return false;
  const AcDbObjectId inserted = insertReference(blockName, block, state);
  if (inserted.isNull()) return false;
  const bool replaced = completeReplacement(
      entityId, inserted, state.common.owner,
      [&](AcDbEntity* fresh) { return writeReference(AcDbBlockReference::cast(fresh), state); });
  if (replaced) entityId = inserted;
  return replaced;
}

// What a multiline keeps when it is built again with another style.
struct MultilineState {
  Mline::MlineJustification justification = Mline::kTop;
  double scale = 1.0;
  AcGeVector3d normal;
  bool closed = false;
  bool supressStartCaps = false;
  bool supressEndCaps = false;
  AcGePoint3dArray vertices;

  // Copies every vertex in order so the rebuilt multiline can append them one at a time.
  explicit MultilineState(const AcDbMline& mline)
      : justification(mline.justification()),
        scale(mline.scale()),
        normal(mline.normal()),
        closed(mline.closedMline()),
        supressStartCaps(mline.supressStartCaps()),
        supressEndCaps(mline.supressEndCaps()) {
    for (int i = 0; i < mline.numVertices(); ++i) vertices.append(mline.vertexAt(i));
  }
};

bool rebuildMultiline(AcDbObjectId& entityId, const std::wstring& styleName) {
  const AcDbObjectId style = mlineStyleIdOf(styleName);
  if (style.isNull()) return false;
  AcDbObjectPointer<AcDbMline> old(entityId, AcDb::kForRead);
  if (!old) return false;
  const MultilineState was(*old);
  CommonState common;
  common.read(old.object());
  // Closed before its owner is opened for write and before completeReplacement opens it again.
  old.close();

  AcDbObjectId rebuiltId;
  {
    // The new multiline goes into the old one's owner block and so into the same space. The block
    // closes both the owner and the new entity.
    AcDbObjectPointer<AcDbBlockTableRecord> owner(common.owner, AcDb::kForWrite);
    if (!owner) return false;
    AcDbObjectPointer<AcDbMline> rebuilt;
    AcDbMline* fresh = new AcDbMline();
    rebuilt.acquire(fresh);
    if (owner->appendAcDbEntity(rebuiltId, rebuilt.object()) != Acad::eOk) return false;
  }
  bool built = false;
  {
    AcDbObjectPointer<AcDbMline> rebuilt(rebuiltId, AcDb::kForWrite);
    // The normal and style are set before any vertex is appended and the other properties after;
    // each step runs only when all earlier ones succeeded.
    built = rebuilt && rebuilt->setNormal(was.normal) == Acad::eOk &&
            rebuilt->setStyle(style) == Acad::eOk;
    for (int i = 0; built && i < was.vertices.length(); ++i)
      built = rebuilt->appendSeg(was.vertices[i]) == Acad::eOk;
    built = built && rebuilt->setClosedMline(was.closed) == Acad::eOk &&
            common.write(rebuilt.object()) &&
            rebuilt->setJustification(was.justification) == Acad::eOk &&
            rebuilt->setScale(was.scale) == Acad::eOk &&
            rebuilt->setSupressEndCaps(was.supressEndCaps) == Acad::eOk &&
            rebuilt->setSupressStartCaps(was.supressStartCaps) == Acad::eOk;
  }
  if (!built) {
    // The empty or partly built multiline is removed, and the old one is still untouched.
    eraseEntity(rebuiltId);
    return false;
  }
  // Every property is already set, so the takeOver step adds nothing.
  if (!completeReplacement(entityId, rebuiltId, common.owner, [](AcDbEntity*) { return true; }))
    return false;
  entityId = rebuiltId;
  return true;
}
