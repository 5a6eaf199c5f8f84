// Copying between databases: wblockCloneObjects and insert. Records are matched by name
// (kDrcIgnore keeps the target's record, kDrcReplace gives a block the source's content);
// an entity takes its layer and linetype along when the target lacks them.
#include <string>

#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbdimstyletable.h"
#include "dbentity.h"
#include "dbents.h"
#include "dbidmap.h"
#include "dblayertable.h"
#include "dblayout.h"
#include "dblinetypetable.h"
#include "dbtextstyletable.h"
#include "dxf_dbaccess.h"
#include "entaccess.h"

namespace {

using dxf::dbaccess::WriteScope;

// Copies objects into dest_ one at a time through clone, which calls itself again for whatever a
// copy depends on: layers, linetypes, styles, blocks and layout blocks. map_ records each source
// id with its target id as soon as the target exists. A record reached twice, or a block reached
// again while its contents are being copied, therefore resolves to the same target instead of
// being copied again.
class Cloner {
 public:
  Cloner(AcDbDatabase* dest, AcDbIdMapping& map, AcDb::DuplicateRecordCloning drc)
      : dest_(dest), map_(map), drc_(drc) {}

  // An id already in the map returns its target without copying. Otherwise the owner's class, not
  // the source's, decides how the source is copied. An unreadable source, a null owner, or an
  // owner of another kind gives a null id.
  AcDbObjectId clone(AcDbObjectId srcId, AcDbObject* owner) {
    AcDbIdPair known(srcId, AcDbObjectId::kNull, false);
    if (map_.compute(known)) return known.value();
    AcDbObject* src = dxf::dbaccess::object(srcId);
    if (!src || !owner) return AcDbObjectId::kNull;
    if (auto* table = AcDbSymbolTable::cast(owner)) return cloneRecord(src, table);
    if (auto* block = AcDbBlockTableRecord::cast(owner)) return cloneEntity(src, block);
    if (auto* dict = AcDbDictionary::cast(owner)) return cloneEntry(src, dict);
    return AcDbObjectId::kNull;
  }

 private:
  AcDbObjectId cloneRecord(AcDbObject* src, AcDbSymbolTable* table) {
    auto* rec = AcDbSymbolTableRecord::cast(src);
    if (!rec) return AcDbObjectId::kNull;
    AcDbObjectId existing = table->findRecord(rec->name(), false);
    // A record of that name already in the target is reused and mapped as not cloned; only
    // kDrcReplace changes its content.
    if (!existing.isNull()) {
      map_.assign(AcDbIdPair(src->objectId(), existing, false, true));
      if (drc_ == AcDb::kDrcReplace) replaceRecord(rec, existing);
      return existing;
    }
    auto* copy = AcDbSymbolTableRecord::cast(src->clone());
    if (!copy) return AcDbObjectId::kNull;
    AcDbObjectId id;
    {
      WriteScope scope(table);
      if (table->add(id, copy) != Acad::eOk) {
        delete copy;
        return AcDbObjectId::kNull;
      }
    }
    copy->close();
    // The mapping goes in before fillBlock so that entities referring back to this block find the
    // new record.
    map_.assign(AcDbIdPair(src->objectId(), id, true, true));
    if (auto* block = AcDbBlockTableRecord::cast(copy)) fillBlock(rec, block);
    return id;
  }

  // kDrcReplace: the target's record of the name takes the source's definition (its id
  // stays, so what refers to it now sees the source's properties).
  void replaceRecord(AcDbSymbolTableRecord* src, AcDbObjectId targetId) {
    // Only block, layer, linetype and text style records take the source's values; any other kind
    // of record keeps its own.
    AcDbObject* target = dxf::dbaccess::object(targetId);
    if (!target) return;
    if (auto* block = AcDbBlockTableRecord::cast(target)) {
      fillBlock(src, block);
      return;
    }
    WriteScope scope(target);
    if (auto* layer = AcDbLayerTableRecord::cast(target)) {
      const auto* from = AcDbLayerTableRecord::cast(src);
      layer->setColor(from->color());
      layer->setIsFrozen(from->isFrozen());
      layer->setIsLocked(from->isLocked());
      layer->setIsOff(from->isOff());
      layer->setIsHidden(from->isHidden());
      layer->setLineWeight(from->lineWeight());
      // The layer's linetype is resolved in the target and copied along if missing. A null result
      // keeps the layer's current linetype.
      const AcDbObjectId linetype = dependency<AcDbLinetypeTable>(from->linetypeObjectId(), dest_->linetypeTableId());
      if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
    } else if (auto* linetype = AcDbLinetypeTableRecord::cast(target)) {
      const auto* from = AcDbLinetypeTableRecord::cast(src);
      const ACHAR* comments = L"";
      from->comments(comments);
      linetype->setComments(comments);
      linetype->setPatternLength(from->patternLength());
      linetype->setNumDashes(from->numDashes());
      // The dash count is set before the lengths are copied by index.
      for (int i = 0; i < from->numDashes(); ++i) linetype->setDashLengthAt(i, from->dashLengthAt(i));
    } else if (auto* style = AcDbTextStyleTableRecord::cast(target)) {
      const auto* from = AcDbTextStyleTableRecord::cast(src);
      const ACHAR* file = L"";
      const ACHAR* bigFont = L"";
      from->fileName(file);
      from->bigFontFileName(bigFont);
      style->setFileName(file);
      style->setBigFontFileName(bigFont);
      style->setTextSize(from->textSize());
      style->setXScale(from->xScale());
      style->setObliquingAngle(from->obliquingAngle());
      style->setPriorSize(from->priorSize());
    }
  }

  void fillBlock(AcDbSymbolTableRecord* srcRec, AcDbBlockTableRecord* target) {
    auto* src = AcDbBlockTableRecord::cast(srcRec);
    if (!src) return;
    // Under kDrcReplace, every live entity of the target block is erased first; otherwise the
    // source's entities are added next to the existing ones.
    if (drc_ == AcDb::kDrcReplace) {
      for (AcDbObjectId old : target->entityIds()) {
        AcDbObject* obj = dxf::dbaccess::object(old);
        if (obj && !obj->isErased()) {
          WriteScope scope(obj);
          obj->erase();
        }
      }
    }
    // Erased source entities are skipped.
    for (AcDbObjectId e : src->entityIds())
      if (!e.isErased()) clone(e, target);
  }

  template <class Table>
  AcDbObjectId dependency(AcDbObjectId srcId, AcDbObjectId destTable) {
    // Null ids and ids already in dest_ pass through unchanged. Anything else is copied into the
    // target table of type Table; if that lookup yields no table, clone returns a null id.
    if (srcId.isNull() || srcId.database() == dest_) return srcId;
    return clone(srcId, dxf::dbaccess::objectAs<Table>(destTable));
  }

  // The style dictionaries' entries (mline and mleader styles) are found by key.
  AcDbObjectId dictionaryDependency(AcDbObjectId srcId, AcDbObjectId destDict) {
    // Entries are matched by their key in the source's owning dictionary, through cloneEntry.
    if (srcId.isNull() || srcId.database() == dest_) return srcId;
    return clone(srcId, dxf::dbaccess::objectAs<AcDbDictionary>(destDict));
  }

  // The links of a copy still name the source's records: they are replaced by the
  // target's records of the same name, copied along when the target lacks them.
  void translateLinks(AcDbEntity* copy) {
    // Only the first matching class is translated, and a failed copy of a dependency leaves a null
    // link.
    if (auto* text = AcDbText::cast(copy)) {
      entData(text).textStyle = dependency<AcDbTextStyleTable>(entData(text).textStyle, dest_->textStyleTableId());
    } else if (auto* mtext = AcDbMText::cast(copy)) {
      entData(mtext).textStyle = dependency<AcDbTextStyleTable>(entData(mtext).textStyle, dest_->textStyleTableId());
    } else if (auto* ref = AcDbBlockReference::cast(copy)) {
      entData(ref).blockTableRecord = dependency<AcDbBlockTable>(entData(ref).blockTableRecord, dest_->blockTableId());
    } else if (auto* dim = AcDbDimension::cast(copy)) {
      entData(dim).dimensionStyle =
          dependency<AcDbDimStyleTable>(entData(dim).dimensionStyle, dest_->dimStyleTableId());
      entData(dim).dimBlock = dependency<AcDbBlockTable>(entData(dim).dimBlock, dest_->blockTableId());
    } else if (auto* mline = AcDbMline::cast(copy)) {
      entData(mline).style = dictionaryDependency(entData(mline).style, dest_->mLStyleDictionaryId());
    } else if (auto* leader = AcDbMLeader::cast(copy)) {
      entData(leader).style = dictionaryDependency(entData(leader).style, dest_->mleaderStyleDictionaryId());
    }
  }

  // A copy of an entity for the target; an owner of attributes or vertices gets copies of
  // them (a plain clone would keep the ids of the source's).
  AcDbEntity* copyOf(AcDbEntity* src) {
    // Entities without sub-entities are copied as plain clones. An owner is instead rebuilt from
    // its class's create(), with its common properties and class data copied. Then each live
    // sub-entity listed in the source's ids is cloned, has its links translated, and is appended
    // through the owner's own append call.
    ent_detail::SubentOwner* owner = subentOwnerOf(src);
    if (!owner) return AcDbEntity::cast(src->clone());
    AcDbEntity* copy = AcDbEntity::cast(src->isA()->create());
    if (!copy) return nullptr;
    dxf::dbaccess::copyCommonProperties(*src, *copy);
    if (auto* ref = AcDbBlockReference::cast(copy)) {
      entData(ref) = entData(AcDbBlockReference::cast(src));
      // Placed inside the reference branch so that a multiple insert gets both its reference data
      // and its array data.
      if (auto* m = AcDbMInsertBlock::cast(copy)) entArrayData(m) = entArrayData(AcDbMInsertBlock::cast(src));
    } else if (auto* p2 = AcDb2dPolyline::cast(copy)) {
      entData(p2) = entData(AcDb2dPolyline::cast(src));
    } else if (auto* p3 = AcDb3dPolyline::cast(copy)) {
      entData(p3) = entData(AcDb3dPolyline::cast(src));
    }
    const ent_detail::SubentList& subs = ownedSubents(owner);
    for (AcDbObjectId subId : subs.ids()) {
      auto* sub = dxf::dbaccess::objectAs<AcDbEntity>(subId);
      AcDbEntity* subCopy = sub && !sub->isErased() ? AcDbEntity::cast(sub->clone()) : nullptr;
      if (!subCopy) continue;
      translateLinks(subCopy);
      bool taken = false;
      // Each sub-entity is offered only to the owner classes it fits; a polyface mesh takes both
      // vertices and face records.
      if (auto* ref = AcDbBlockReference::cast(copy))
        if (auto* att = AcDbAttribute::cast(subCopy)) taken = ref->appendAttribute(att) == Acad::eOk;
      if (auto* p2 = AcDb2dPolyline::cast(copy))
        if (auto* v = AcDb2dVertex::cast(subCopy)) taken = p2->appendVertex(v) == Acad::eOk;
      if (auto* p3 = AcDb3dPolyline::cast(copy))
        if (auto* v = AcDb3dPolylineVertex::cast(subCopy)) taken = p3->appendVertex(v) == Acad::eOk;
      if (auto* mesh = AcDbPolyFaceMesh::cast(copy)) {
        if (auto* v = AcDbPolyFaceMeshVertex::cast(subCopy))
          taken = mesh->appendVertex(v) == Acad::eOk;
        else if (auto* f = AcDbFaceRecord::cast(subCopy))
          taken = mesh->appendFaceRecord(f) == Acad::eOk;
      }
      // A sub-copy that no append took, or whose append failed, is deleted here.
      if (!taken) delete subCopy;
    }
    return copy;
  }

  AcDbObjectId cloneEntity(AcDbObject* src, AcDbBlockTableRecord* block) {
    auto* ent = AcDbEntity::cast(src);
    if (!ent) return AcDbObjectId::kNull;
    // Layer and linetype are resolved in the target before the copy is made, copying them along
    // when missing.
    const AcDbObjectId layer = dependency<AcDbLayerTable>(ent->layerId(), dest_->layerTableId());
    const AcDbObjectId linetype = dependency<AcDbLinetypeTable>(ent->linetypeId(), dest_->linetypeTableId());
    AcDbEntity* copy = copyOf(ent);
    if (!copy) return AcDbObjectId::kNull;
    if (!layer.isNull()) copy->setLayer(layer, false, true);
    if (!linetype.isNull()) copy->setLinetype(linetype, false);
    translateLinks(copy);
    AcDbObjectId id;
    {
      WriteScope scope(block);
      if (block->appendAcDbEntity(id, copy) != Acad::eOk) {
        delete copy;
        return AcDbObjectId::kNull;
      }
    }
    AcDbEntHost::appendOwnedSubents(copy);  // harmless when the database did it already
    copy->close();
    // Mapped only after the entity is in the block, so a failure leaves no mapping.
    map_.assign(AcDbIdPair(src->objectId(), id, true, true));
    return id;
  }

  // A layout brings its paper-space block along, as a new "*Paper_SpaceN".
  void cloneLayoutBlock(const AcDbLayout* src, AcDbObjectId layoutId) {
    auto* srcBlock = dxf::dbaccess::objectAs<AcDbBlockTableRecord>(src->getBlockTableRecordId());
    auto* table = dxf::dbaccess::objectAs<AcDbBlockTable>(dest_->blockTableId());
    auto* layout = dxf::dbaccess::objectAs<AcDbLayout>(layoutId);
    if (!srcBlock || !table || !layout) return;
    std::wstring name;
    // Takes the first free number from 0: with *Paper_Space0 and *Paper_Space1 present, the new
    // block is *Paper_Space2.
    for (int n = 0;; ++n) {
      name = L"*Paper_Space" + std::to_wstring(n);
      if (!table->has(name.c_str())) break;
    }
    auto* block = new AcDbBlockTableRecord;
    block->setName(name.c_str());
    AcDbObjectId blockId;
    {
      WriteScope scope(table);
      if (table->add(blockId, block) != Acad::eOk) {
        delete block;
        return;
      }
    }
    // Block and layout are linked both ways: the block to the layout, and the layout to the new
    // block.
    block->setLayoutId(layoutId);
    block->close();
    {
      WriteScope scope(layout);
      layout->setBlockTableRecordId(blockId);
    }
    // The source's paper-space block maps to the new block, so later lookups of its id resolve
    // here.
    map_.assign(AcDbIdPair(srcBlock->objectId(), blockId, true, false));
    auto* target = dxf::dbaccess::objectAs<AcDbBlockTableRecord>(blockId);
    for (AcDbObjectId e : srcBlock->entityIds())
      if (!e.isErased()) clone(e, target);
  }

  AcDbObjectId cloneEntry(AcDbObject* src, AcDbDictionary* dict) {
    auto* srcDict = dxf::dbaccess::objectAs<AcDbDictionary>(src->ownerId());
    AcString key;
    // The key comes from the source's owning dictionary; an entry it cannot name is not copied.
    if (!srcDict || srcDict->nameAt(src->objectId(), key) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId existing;
    // Only kDrcIgnore keeps an existing entry for the key. Under any other mode the copy is stored
    // under the key with setAt.
    if (dict->getAt(key.kACharPtr(), existing) == Acad::eOk && drc_ == AcDb::kDrcIgnore) {
      map_.assign(AcDbIdPair(src->objectId(), existing, false, true));
      return existing;
    }
    AcDbObject* copy = AcDbObject::cast(src->clone());
    if (!copy) return AcDbObjectId::kNull;
    AcDbObjectId id;
    {
      WriteScope scope(dict);
      if (dict->setAt(key.kACharPtr(), copy, id) != Acad::eOk) {
        delete copy;
        return AcDbObjectId::kNull;
      }
    }
    copy->close();
    map_.assign(AcDbIdPair(src->objectId(), id, true, true));
    // A layout needs its own paper-space block in the target.
    if (auto* layout = AcDbLayout::cast(src)) cloneLayoutBlock(layout, id);
    return id;
  }

  AcDbDatabase* dest_;
  // Held by reference: the caller's map must outlive the Cloner, and it collects every pairing the
  // Cloner makes.
  AcDbIdMapping& map_;
  AcDb::DuplicateRecordCloning drc_;
};

}  // namespace

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& ownerId,
                                                   AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc, bool) {
  AcDbObject* owner = dxf::dbaccess::object(ownerId);
  // The owner must live in this database. The origin database is taken from the first id only.
  if (!owner || ownerId.database() != this) return Acad::eInvalidInput;
  idMap.setDestDb(this);
  if (!ids.isEmpty()) idMap.setOrigDb(ids[0].database());
  Cloner cloner(this, idMap, drc);
  for (int i = 0; i < ids.length(); ++i) {
    // Null and erased ids are skipped. A failure for one object neither stops the rest nor changes
    // the eOk result.
    if (ids[i].isNull() || ids[i].isErased()) continue;
    cloner.clone(ids[i], owner);
  }
  return Acad::eOk;
}

// Copies every live model-space entity of source into a new block named blockName in this
// database. kDrcIgnore is used, so records already here by name keep their target versions.
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source, bool) {
  // blockId is cleared first, so every failure before the block exists leaves it null.
  blockId = AcDbObjectId::kNull;
  if (!blockName || !source || source == this) return Acad::eInvalidInput;
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = getBlockTable(table, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  auto* block = new AcDbBlockTableRecord;
  block->setName(blockName);
  es = table->add(blockId, block);
  // The table is closed whether or not add succeeded; on failure the block that was never added is
  // deleted.
  table->close();
  if (es != Acad::eOk) {
    delete block;
    return es;
  }
  block->close();
  AcDbObjectIdArray ids;
  if (auto* model = dxf::dbaccess::objectAs<AcDbBlockTableRecord>(source->modelSpaceId()))
    for (AcDbObjectId id : model->entityIds())
      if (!id.isErased()) ids.append(id);
  // A local map serves this call only and is dropped on return.
  AcDbIdMapping map;
  return wblockCloneObjects(ids, blockId, map, AcDb::kDrcIgnore);
}
