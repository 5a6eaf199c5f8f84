#pragma once
// Services of the application the database runs in: the working database and the layout
// manager.
#include "rxobject.h"

class AcDbDatabase;

// The application's layout manager. The application layer installs its own.
class AcDbLayoutManager : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcDbLayoutManager);
};

class AcDbHostApplicationServices : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);

 public:
  // The database that commands and database defaults work on; nullptr when there is none.
  AcDbDatabase* workingDatabase() const { return workingDatabase_; }
  void setWorkingDatabase(AcDbDatabase* db) { workingDatabase_ = db; }
  AcDbLayoutManager* layoutManager() const { return layoutManager_; }
  // Host internal: installed by the application layer.
  void setLayoutManager(AcDbLayoutManager* manager) { layoutManager_ = manager; }

 private:
  AcDbDatabase* workingDatabase_ = nullptr;
  AcDbLayoutManager* layoutManager_ = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
