#pragma once
// The table of block definitions, layout blocks included.
#include <vector>

#include "dbblockrecord.h"

class AcDbBlockTableIterator : public AcDbSymbolTableIteratorOf<AcDbBlockTableRecord> {
 public:
  using AcDbSymbolTableIteratorOf::AcDbSymbolTableIteratorOf;
};

class AcDbBlockTable : public AcDbSymbolTableOf<AcDbBlockTableRecord, AcDbBlockTableIterator> {
  ACRX_DECLARE_MEMBERS(AcDbBlockTable);

 public:
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Host internal: the records that had a layout block's name when they joined the table or
  // were renamed, in that order; each may have been renamed or erased since.
  const std::vector<AcDbObjectId>& layoutRecordIds() const { return layouts_; }

 protected:
  void recordNamed(AcDbObjectId id, const AcDbSymbolTableRecord& record) override;

 private:
  // The layout blocks are looked for among a few records, not among every block.
  std::vector<AcDbObjectId> layouts_;
};
