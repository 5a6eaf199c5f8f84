#pragma once
// The draw order of one block's entities. Without a table the order is the append order.
#include <vector>

#include "dbobject.h"

class AcDbSortentsTable : public AcDbObject {
  ACRX_DECLARE_MEMBERS(AcDbSortentsTable);

 public:
  AcDbSortentsTable() = default;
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
  AcDbSortentsTable(const AcDbSortentsTable&) = default;
  std::vector<AcDbObjectId> currentOrder() const;
  Acad::ErrorStatus store(std::vector<AcDbObjectId> order);

  AcDbObjectId blockId_;
  std::vector<AcDbObjectId> order_;  // the last order set; later entities follow in append order
};
