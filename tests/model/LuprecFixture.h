#pragma once
// A drawing of its own as the working database, so that comparisons read its LUPREC.
#include <gtest/gtest.h>

#include <memory>

#include "dbapserv.h"
#include "dbdatabase.h"

class LuprecTest : public ::testing::Test {
 protected:
  LuprecTest() : previous_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  ~LuprecTest() override { acdbHostApplicationServices()->setWorkingDatabase(previous_); }

  void setLuprec(int luprec) {
    ASSERT_EQ(Acad::eOk, db_->setLuprec(static_cast<Adesk::Int16>(luprec)));
  }

 private:
  std::unique_ptr<AcDbDatabase> db_ = std::make_unique<AcDbDatabase>();
  AcDbDatabase* previous_;
};
