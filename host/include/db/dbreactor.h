#pragma once
// Notifications of one database. Every method has an empty default.
#include "rxobject.h"

class AcDbDatabase;
class AcDbObject;

class AcDbDatabaseReactor : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);

 public:
  // An object became resident; it is open for write during the call.
  virtual void objectAppended(const AcDbDatabase* db, const AcDbObject* obj);
  virtual void objectUnAppended(const AcDbDatabase* db, const AcDbObject* obj);
  virtual void objectReAppended(const AcDbDatabase* db, const AcDbObject* obj);
  virtual void objectOpenedForModify(const AcDbDatabase* db, const AcDbObject* obj);
  // A changed object was closed.
  virtual void objectModified(const AcDbDatabase* db, const AcDbObject* obj);
  // Fired on erase(true) and on erase(false) (un-erase).
  virtual void objectErased(const AcDbDatabase* db, const AcDbObject* obj, Adesk::Boolean erased = true);
  virtual void headerSysVarWillChange(const AcDbDatabase* db, const ACHAR* name);
  virtual void headerSysVarChanged(const AcDbDatabase* db, const ACHAR* name, Adesk::Boolean success);
  virtual void databaseToBeDestroyed(AcDbDatabase* db);
  virtual void goodbye(const AcDbDatabase* db);
};
