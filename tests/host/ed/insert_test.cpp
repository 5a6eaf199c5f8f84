// -INSERT: a reference with the block's attributes, answered as acedCmd answers it, and an
// unknown block ending as failed.
#include <gtest/gtest.h>

#include "acedads.h"
#include "dbads.h"
#include "dbblockrecord.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbopen.h"
#include "edtext.h"
#include "ent_blocks.h"
#include "entaccess.h"
#include "hosttest.h"

using host::testing::EventLog;
using host::testing::Session;

namespace {

// A block "Tree" with one attribute definition (prompt "Height", default "3").
void addBlock(AcApDocument* doc) {
  // The document is locked for the writes and unlocked at the end.
  acDocManager->lockDocument(doc);
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(doc->database()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  // After add, the table owns the block; it stays open to take the attribute definition.
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"Tree");
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  // Position, default text "3", tag HEIGHT and prompt "Height".
  auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 0, 0), L"3", L"HEIGHT", L"Height");
  ASSERT_EQ(block->appendAcDbEntity(def), Acad::eOk);
  def->close();
  block->close();
  acDocManager->unlockDocument(doc);
}

TEST(Insert, MakesAReferenceWithItsAttributes) {
  Session session;
  addBlock(session.document());
  EventLog log;
  // Inserts Tree at 1,2 with X scale 2; the two Enters take the defaults of the next prompts,
  // leaving Y scale equal to X; "tall" answers Height.
  session.user().line(L"-insert tree 1,2 2").enter().enter().line(L"tall");
  session.run();
  EXPECT_EQ(log.events.back(), L"commandEnded(-INSERT)");
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  AcDbObjectPointer<AcDbBlockReference> ref(id);
  ASSERT_EQ(ref.openStatus(), Acad::eOk);
  EXPECT_DOUBLE_EQ(ref->position().x, 1);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, 2);
  EXPECT_DOUBLE_EQ(ref->scaleFactors().sy, 2);
  // The transcript is printed if the attribute is missing.
  ASSERT_EQ(attributeIds(*ref).length(), 1) << host::ed::toUtf8(session.transcript());
  AcDbObjectPointer<AcDbAttribute> att(attributeIds(*ref)[0]);
  ASSERT_EQ(att.openStatus(), Acad::eOk);
  // textString returns a copy, freed with acutDelString.
  ACHAR* text = att->textString();
  EXPECT_STREQ(text, L"tall");
  acutDelString(text);
}

TEST(Insert, AnUnknownBlockFailsTheCommand) {
  Session session;
  EventLog log;
  // An unknown block name ends -INSERT as failed, with no commandEnded.
  session.user().line(L"-insert nosuch");
  session.run();
  EXPECT_EQ(log.events,
            (std::vector<std::wstring>{L"commandWillStart(-INSERT)", L"commandFailed(-INSERT)"}));
}

}  // namespace
