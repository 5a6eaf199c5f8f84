#include "engine/importing/ImportBlock.h"

#include <memory>

#include "dbmain.h"
#include "model/DrawingLookup.h"

namespace {

AcDbObjectIdArray modelSpaceEntities(AcDbDatabase* side) {
  AcDbObjectIdArray ids;
  AcDbObjectPointer<AcDbBlockTableRecord> space(modelSpaceBlockId(side), AcDb::kForRead);
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (!space || space->newIterator(raw) != Acad::eOk) return ids;
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) == Acad::eOk) ids.append(id);
  }
  return ids;
}

// The new, empty block of that name in the target; null when it cannot be added.
AcDbObjectId addBlock(AcDbDatabase* target, const std::wstring& blockName) {
  AcDbObjectPointer<AcDbBlockTable> blocks(target->blockTableId(), AcDb::kForWrite);
  if (blocks.openStatus() != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectPointer<AcDbBlockTableRecord> record;
  AcDbBlockTableRecord* fresh = new AcDbBlockTableRecord();
  record.acquire(fresh);
  if (record->setName(blockName.c_str()) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  // A record the table refuses stays new and is deleted with the pointer.
  if (blocks->add(id, record.object()) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

}  // namespace

bool importBlockFromFile(const std::wstring& path, const std::wstring& blockName,
                         AcDbDatabase* target) {
  if (!target) return false;
  if (!blockIdIn(target, blockName).isNull()) return true;
  auto side = std::make_unique<AcDbDatabase>(false, true);
  if (side->readDwgFile(path.c_str(), AcDbDatabase::kForReadAndAllShare) != Acad::eOk) return false;
  AcDbObjectIdArray ids = modelSpaceEntities(side.get());
  if (ids.isEmpty()) return true;
  AcDbObjectId blockId = addBlock(target, blockName);
  if (blockId.isNull()) return false;
  // Layers and styles the target has already keep their own definitions.
  AcDbIdMapping mapping;
  target->wblockCloneObjects(ids, blockId, mapping, AcDb::kDrcIgnore, false);
  return true;
}
