#pragma once
// The draw order of one block's entities. Without a table the order is the append order.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "dbobject.h"

class AcDbSortentsTable : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSortentsTable);

 public:
  AcDbSortentsTable();
  ~AcDbSortentsTable() override;
  AcRxObject* clone() const override { return new AcDbSortentsTable(*this); }

  AcDbObjectId blockId() const { return blockId_; }
  Acad::ErrorStatus setBlockId(AcDbObjectId id);
  // Needs write access. The given entities are spread over the draw-order slots they already
  // occupy, in array order (the first is drawn first); the others keep their slots. An id
  // that is not an entity of the block, or given twice, gives eInvalidInput.
  Acad::ErrorStatus setRelativeDrawOrder(const AcDbObjectIdArray& ids);
  // Every entity of the block that is not erased, first drawn first.
  Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& ids, Adesk::UInt8 honorSortentsMask = 0) const;
  Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& ids);
  Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& ids);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  class SlotIndex;

  AcDbSortentsTable(const AcDbSortentsTable& other);
  std::vector<AcDbObjectId> currentOrder() const;
  // Places the entities appended to the block since the last call after those placed, so
  // that every entity of the block has a slot.
  void placeAppended();
  void reindex();
  // The slots of the given entities (to read or change), in the order given; false when one
  // is not a drawn entity of the block.
  bool slotsOf(const AcDbObjectIdArray& ids, std::vector<std::uint32_t*>& slots);
  Acad::ErrorStatus moveToEnd(const AcDbObjectIdArray& ids, bool toTop);

  AcDbObjectId blockId_;
  // The entities placed so far, first drawn first; an entity erased since keeps its slot and
  // is skipped when read. The block's entities from the placed_-th on follow in append order.
  // Changing the order of a few entities costs a few look-ups, not a walk over the block.
  std::vector<AcDbObjectId> order_;
  std::unique_ptr<SlotIndex> slot_;  // each placed entity's slot, by its id
  std::size_t placed_ = 0;
};
