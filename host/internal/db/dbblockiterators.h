#pragma once
// Iterators over a block's entities that the host's own code and tests make without opening the
// block (module code asks the open block for one with newIterator).
#include "dbblockrecord.h"

namespace host::db {

struct BlockIterators {
  static AcDbBlockTableRecordIterator over(AcDbObjectId blockId) { return {blockId, true, true}; }
};

}  // namespace host::db
