#pragma once
// Builders of drawing content for tests, and a reactor that logs database notifications.
#include <functional>
#include <string>
#include <vector>

#include "dbmain.h"

class AcDbDictionary;
class AcDbLine;

namespace dbtest {

struct LayerStates {
  bool frozen = false;
  bool hidden = false;
  bool locked = false;
  bool off = false;
};

// Each builder opens what it needs, closes it again and returns the new id (kNull on failure).
AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name, LayerStates states = {});
AcDbObjectId addLinetype(AcDbDatabase* db, const ACHAR* name, const ACHAR* comments = L"");
AcDbObjectId addTextStyle(AcDbDatabase* db, const ACHAR* name, double size = 0.0);
AcDbObjectId addDimStyle(AcDbDatabase* db, const ACHAR* name);
AcDbObjectId addBlock(AcDbDatabase* db, const ACHAR* name,
                      AcDbBlockTableRecord::BlockScaling scaling = AcDbBlockTableRecord::kAny,
                      AcDb::UnitsValue units = AcDb::kUnitsUndefined);
// Appends a new entity to a block (model space when blockId is null) and closes it.
AcDbObjectId appendEntity(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId blockId = AcDbObjectId::kNull);
// Appends count lines of length 1 to model space, the i-th from (i,0) to (i,1), opening model
// space once; shape, when given, adjusts each line while it is still open. The ids in order.
std::vector<AcDbObjectId> appendUnitLines(AcDbDatabase* db, int count,
                                          const std::function<void(AcDbLine&, int)>& shape = {});
// A dictionary entry: a new XRecord holding a copy of the chain (may be null).
AcDbObjectId addXrecord(AcDbObjectId dictId, const ACHAR* key, const resbuf* chain);
AcDbObjectId addDictionary(AcDbObjectId dictId, const ACHAR* key);

// A layout with its own paper-space block ("*Paper_SpaceN"), listed in ACAD_LAYOUT.
AcDbObjectId addLayout(AcDbDatabase* db, const ACHAR* name);
// Styles listed in ACAD_MLINESTYLE / ACAD_MLEADERSTYLE under their name.
AcDbObjectId addMlineStyle(AcDbDatabase* db, const ACHAR* name);
AcDbObjectId addMLeaderStyle(AcDbDatabase* db, const ACHAR* name);

// Holds an object open for write, as "someone else" would, until destroyed.
class HeldOpen {
 public:
  explicit HeldOpen(AcDbObjectId id) { status = acdbOpenAcDbObject(obj_, id, AcDb::kForWrite); }
  ~HeldOpen() {
    if (obj_) obj_->close();
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  Acad::ErrorStatus status;

 private:
  AcDbObject* obj_ = nullptr;
};

// Logs notifications as lines: "appended AcDbXrecord", "erased AcDbLine", "unerased ...",
// "modified ...", "goodbye".
class ReactorLog : public AcDbDatabaseReactor {
 public:
  void objectAppended(const AcDbDatabase* db, const AcDbObject* obj) override;
  void objectErased(const AcDbDatabase* db, const AcDbObject* obj, Adesk::Boolean erased) override;
  void objectModified(const AcDbDatabase* db, const AcDbObject* obj) override;
  void goodbye(const AcDbDatabase* db) override;

  std::vector<std::wstring> lines;
  // Whether each appended object was open for write during the call.
  std::vector<bool> appendedWhileWritable;
};

// The keys of a dictionary in the order they were set, with those of entries whose objects
// are gone (which the dictionary still lists until their key is set again).
std::vector<std::wstring> listedKeys(const AcDbDictionary* dict);

}  // namespace dbtest
