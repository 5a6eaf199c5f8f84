#pragma once
// Test fixtures of the model: a document whose drawing is the working database, with the
// host's knobs (sandbox, profile, clock, names) private to the test.
#include <gtest/gtest.h>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "hosttest.h"
#include "win_testing.h"

class DrawingTest : public ::testing::Test {
 protected:
  AcDbDatabase* db() const { return acdbHostApplicationServices()->workingDatabase(); }
  void setLuprec(int luprec) {
    ASSERT_EQ(Acad::eOk, db()->setLuprec(static_cast<Adesk::Int16>(luprec)));
  }

  host::testing::ScopedSandbox sandbox;
  host::testing::ScopedProfile profile;
  host::testing::ScopedWinControls controls;
  host::testing::Session session;
};
