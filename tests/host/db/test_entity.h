#pragma once
// A minimal entity class for the database's own tests.
#include "dbmain.h"

class DbTestEntity : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(DbTestEntity);

 public:
  DbTestEntity() = default;
  AcRxObject* clone() const override { return new DbTestEntity(*this); }
  int value = 0;

 protected:
  DbTestEntity(const DbTestEntity&) = default;
};

class DbOtherEntity : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(DbOtherEntity);
};
