// The blocks and the entities of a drawing: block records, then the entities of every block
// and of the ENTITIES section, with the attributes and vertices that follow their owners.
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbents.h"
#include "dxf_fields.h"
#include "dxf_read_context.h"
#include "dxf_text.h"
#include "dxf_unknown.h"
#include "entaccess.h"

namespace dxf {

namespace {

using dbaccess::WriteScope;

struct EntityReader {
  ReadContext& c;

  AcDbObjectId makeBlock(Block& b) {
    const std::wstring name = c.layoutBlockName(fromUtf8(trimBlanks(b.begin.value(2))));
    AcDbObjectId id = c.findRecord<AcDbBlockTable>(c.db->blockTableId(), name);
    if (id.isNull()) {
      auto* rec = new AcDbBlockTableRecord;
      if (rec->setName(name.c_str()) != Acad::eOk) {
        c.discard(rec);
      } else {
        c.addRecord<AcDbBlockTable>(c.db->blockTableId(), rec, id);
      }
      if (id.isNull()) {
        c.warn(b.begin.line(), "block '" + toUtf8(name) + "' refused by the host; its entities are dropped");
        return id;
      }
    }
    if (auto* rec = dbaccess::objectAs<AcDbBlockTableRecord>(id)) {
      WriteScope scope(rec);
      AcGePoint3d origin;
      fields::point(b.begin, 10, origin);
      rec->setOrigin(origin);
    }
    c.store->blockEnds[id.stub()] = {b.begin.tags, b.end.tags};
    return id;
  }

  static bool isSubentity(std::string_view type) { return type == "ATTRIB" || type == "VERTEX" || type == "SEQEND"; }

  AcDbObjectId ownerOf(const Record& r, AcDbObjectId fallback) {
    if (!fallback.isNull()) return fallback;
    const AcDbObjectId byHandle = c.idOfHandle(r.value(330));
    if (!byHandle.isNull() && dbaccess::objectAs<AcDbBlockTableRecord>(byHandle)) return byHandle;
    return fields::integer(r, 67, 0) == 1 ? c.db->paperSpaceId() : c.db->modelSpaceId();
  }

  void readEntities(std::vector<Record>& list, AcDbObjectId owner) {
    for (size_t i = 0; i < list.size(); ++i) {
      Record& r = list[i];
      const std::string type(r.type());
      r.load();
      if (isSubentity(type)) {
        c.warn(r.line(), type + " without its owner dropped");
        continue;
      }
      // Attributes and vertices follow their owner, up to the sequence end.
      std::vector<Record*> subs;
      Record* seqEnd = nullptr;
      const bool owns = (type == "INSERT" && fields::integer(r, 66, 0) == 1) || type == "POLYLINE";
      while (owns && i + 1 < list.size() && isSubentity(list[i + 1].type())) {
        ++i;
        list[i].load();
        if (list[i].type() == "SEQEND") {
          seqEnd = &list[i];
          break;
        }
        subs.push_back(&list[i]);
      }
      const size_t keptBefore = c.recordsBound();
      appendEntity(r, type, subs, seqEnd, ownerOf(r, owner));
      // No reader looks at an entity's records again: kept now, their tags go at once.
      c.keepRecords(keptBefore);
      r.unload();
      for (Record* sub : subs) sub->unload();
      if (seqEnd) seqEnd->unload();
    }
  }

  AcDbEntity* newEntity(const Record& r, const std::string& type) {
    AcDbEntity* ent = createEntity(hostClassOf(type, r));
    if (!ent) {
      auto* unknown = new DxfUnknownEntity;
      unknown->setDxfType(type);
      ent = unknown;
    }
    readFields(ent, r, c);
    return ent;
  }

  // A new entity of the class; nullptr (and nothing made) when the class makes no entity,
  // e.g. for a table record placed among the entities.
  static AcDbEntity* createEntity(AcRxClass* cls) {
    AcRxObject* made = cls ? cls->create() : nullptr;
    AcDbEntity* ent = AcDbEntity::cast(made);
    if (!ent) delete made;
    return ent;
  }

  // Gives a sub-entity to its owner (still in no database); false when the owner takes none.
  static bool adopt(AcDbEntity* owner, AcDbEntity* sub) {
    if (auto* ref = AcDbBlockReference::cast(owner))
      if (auto* att = AcDbAttribute::cast(sub)) return ref->appendAttribute(att) == Acad::eOk;
    if (auto* p = AcDb2dPolyline::cast(owner))
      if (auto* v = AcDb2dVertex::cast(sub)) return p->appendVertex(v) == Acad::eOk;
    if (auto* p = AcDb3dPolyline::cast(owner))
      if (auto* v = AcDb3dPolylineVertex::cast(sub)) return p->appendVertex(v) == Acad::eOk;
    if (auto* p = AcDbPolyFaceMesh::cast(owner)) {
      if (auto* v = AcDbPolyFaceMeshVertex::cast(sub)) return p->appendVertex(v) == Acad::eOk;
      if (auto* f = AcDbFaceRecord::cast(sub)) return p->appendFaceRecord(f) == Acad::eOk;
    }
    return false;
  }

  // The class of a VERTEX follows its owner and its flags.
  AcDbEntity* newSubentity(const Record& r, AcDbEntity* owner) {
    if (r.type() != "VERTEX") return newEntity(r, std::string(r.type()));
    const wchar_t* cls = L"AcDb2dVertex";
    if (AcDb3dPolyline::cast(owner)) cls = L"AcDb3dPolylineVertex";
    if (AcDbPolyFaceMesh::cast(owner))
      cls = (fields::integer(r, 70, 0) & 64) ? L"AcDbPolyFaceMeshVertex" : L"AcDbFaceRecord";
    AcDbEntity* ent = createEntity(AcRxClass::find(cls));
    if (ent) readFields(ent, r, c);
    return ent;
  }

  void appendEntity(Record& r, const std::string& type, const std::vector<Record*>& subs, Record* seqEnd,
                    AcDbObjectId ownerId) {
    auto* block = dbaccess::objectAs<AcDbBlockTableRecord>(ownerId);
    if (!block) {
      c.warn(r.line(), type + " without a block to hold it dropped");
      return;
    }
    AcDbEntity* ent = newEntity(r, type);
    ent_detail::SubentOwner* owner = subentOwnerOf(ent);
    // Sub-entities the owner cannot take stay with its record, as read.
    Tags tail;
    std::vector<Record*> adopted;
    for (Record* sub : subs) {
      AcDbEntity* s = owner ? newSubentity(*sub, ent) : nullptr;
      if (s && adopt(ent, s)) {
        adopted.push_back(sub);
      } else {
        c.discard(s);
        tail.insert(tail.end(), sub->tags.begin(), sub->tags.end());
      }
    }
    if (!tail.empty() && seqEnd) tail.insert(tail.end(), seqEnd->tags.begin(), seqEnd->tags.end());
    AcDbObjectId id;
    WriteScope scope(block);
    if (block->appendAcDbEntity(id, ent) != Acad::eOk) {
      c.warn(r.line(), type + " refused by the host");
      c.discard(ent);
      return;
    }
    if (owner) AcDbEntHost::appendOwnedSubents(ent);  // harmless when the database did it already
    ent->close();
    c.bind(id, r, type, tail.empty() ? nullptr : &tail);
    if (!owner || adopted.empty()) return;
    const ent_detail::SubentList& list = ownedSubents(owner);
    const AcDbObjectIdArray& ids = list.ids();
    for (int k = 0; k < ids.length() && k < static_cast<int>(adopted.size()); ++k)
      c.bind(ids[k], *adopted[k], std::string(adopted[k]->type()));
    if (seqEnd && !list.sequenceEndId().isNull()) {
      // The host made the sequence end; it takes the file's layer, colour, ... all the same.
      if (AcDbObject* end = dbaccess::object(list.sequenceEndId())) {
        WriteScope scope(end);
        readFields(end, *seqEnd, c);
      }
      c.bind(list.sequenceEndId(), *seqEnd, "SEQEND");
    }
  }
};

}  // namespace

std::vector<AcDbObjectId> makeBlocks(ReadContext& c) {
  EntityReader reader{c};
  std::vector<AcDbObjectId> blockIds;
  for (Block& b : c.file.blocks) blockIds.push_back(reader.makeBlock(b));
  return blockIds;
}

void readEntities(ReadContext& c, const std::vector<AcDbObjectId>& blockIds) {
  EntityReader reader{c};
  for (size_t i = 0; i < c.file.blocks.size(); ++i)
    if (!blockIds[i].isNull()) reader.readEntities(c.file.blocks[i].entities, blockIds[i]);
  reader.readEntities(c.file.entities, AcDbObjectId::kNull);
  // Entities are kept as they are read: their records are done with.
  for (Block& b : c.file.blocks) freeAll(b.entities);
  freeAll(c.file.entities);
}

}  // namespace dxf
