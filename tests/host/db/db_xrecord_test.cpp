/*
 * Tests that an xrecord stores a resbuf chain and returns an equal chain that is separately
 * allocated. The cases cover mixed and unexpected restypes, binary/name/64-bit values, an empty
 * record, replacement by setFromRbChain, open-mode errors and cloning. expectSameChain walks two
 * chains in step, first comparing restype and then the value member that acutResbufKind selects,
 * and both chains must end together. Each test frees the chain it built and every chain rbChain
 * returned with acutRelRb, so the record never owns the caller's memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "db_fixtures.h"

namespace {
// Compares two chains item by item (restype and value).
void expectSameChain(const resbuf* a, const resbuf* b) {
  // n counts positions so that each failed check reports which item of the chain differs.
  int n = 0;
  for (; a && b; a = a->rbnext, b = b->rbnext, ++n) {
    // ASSERT_EQ leaves the function on a restype mismatch, because comparing union members of
    // different kinds would mean nothing.
    ASSERT_EQ(a->restype, b->restype) << n;
    // The restype decides which union member is compared; every kind not listed below is compared
    // through rlong.
    switch (acutResbufKind(a->restype)) {
      case ResbufKind::String: EXPECT_STREQ(a->resval.rstring, b->resval.rstring) << n; break;
      case ResbufKind::Real: EXPECT_EQ(a->resval.rreal, b->resval.rreal) << n; break;
      case ResbufKind::Point:
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a->resval.rpoint[i], b->resval.rpoint[i]) << n;
        break;
      case ResbufKind::Short: EXPECT_EQ(a->resval.rint, b->resval.rint) << n; break;
      default: EXPECT_EQ(a->resval.rlong, b->resval.rlong) << n; break;
    }
  }
  // When the loop ends at least one pointer is null, and both must be, so a chain that is longer
  // on either side fails here.
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
}
}  // namespace

TEST(Xrecords, RoundTripKeepsEveryRestypeAsGiven) {
  AcDbDatabase db;
  const double pt[3] = {1.5, -2, 3e9};
  // 70 and 1071 are codes no reader of ours expects; they come back unchanged.
  resbuf* chain =
      acutBuildList(1, L"road", 10, pt, 40, 2.25, 90, 123456, 70, 7, 1071, 99, 5, L"1F", RTNONE);
  ASSERT_NE(chain, nullptr);
  AcDbObjectId id = dbtest::addXrecord(db.namedObjectsDictionaryId(), L"REC", chain);
  AcDbObjectPointer<AcDbXrecord> rec(id);
  ASSERT_TRUE(rec);
  resbuf* back = nullptr;
  // rbChain hands back a newly built chain that the caller owns and later releases with acutRelRb.
  ASSERT_EQ(rec->rbChain(&back), Acad::eOk);
  expectSameChain(chain, back);
  // The returned head must be a different allocation from the chain that was stored.
  EXPECT_NE(back, chain);
  acutRelRb(back);

  // The record keeps its own copy.
  resbuf* real = chain->rbnext->rbnext;
  // Only the caller's third item (restype 40, holding 2.25) is zeroed, and a fresh rbChain still
  // reads 2.25 from the record.
  real->resval.rreal = 0;
  ASSERT_EQ(rec->rbChain(&back), Acad::eOk);
  EXPECT_EQ(back->rbnext->rbnext->resval.rreal, 2.25);
  acutRelRb(back);
  acutRelRb(chain);
}

TEST(Xrecords, BinaryChunksNamesAndWideIntegersComeBackWhole) {
  AcDbDatabase db;
  resbuf* chain = acutNewRb(310);
  // The bytes start with a zero and include 0x7f and 0xff, so only a copy driven by the length
  // keeps all five.
  const char bytes[] = {'\0', 'x', '\x7f', '\xff', 'y'};
  // clen holds the byte count, which is 5 here, and the buffer is put on the heap so the chain can
  // own it.
  chain->resval.rbinary.clen = sizeof bytes;
  chain->resval.rbinary.buf = static_cast<char*>(std::malloc(sizeof bytes));
  std::memcpy(chain->resval.rbinary.buf, bytes, sizeof bytes);
  resbuf* name = chain->rbnext = acutNewRb(330);
  name->resval.rlname[0] = 0x1234;
  // The two name elements are arbitrary values, and the second is negative so that its sign is
  // checked too.
  name->resval.rlname[1] = -7;
  resbuf* wide = name->rbnext = acutNewRb(160);
  // -(2^40) = -1099511627776 does not fit in 32 bits, so any narrowing on the way through the
  // record would show.
  wide->resval.mnInt64 = -(Adesk::Int64{1} << 40);
  // The chain ends with an empty string and a string of non-ASCII characters.
  wide->rbnext = acutBuildList(1, L"", 300, L"caf\u00e9 \u2192 r\u00f4te", RTNONE);
  AcDbObjectId id = dbtest::addXrecord(db.namedObjectsDictionaryId(), L"REC", chain);
  AcDbObjectPointer<AcDbXrecord> rec(id);
  ASSERT_TRUE(rec);
  resbuf* back = nullptr;
  ASSERT_EQ(rec->rbChain(&back), Acad::eOk);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->restype, 310);
  // clen is a short, so sizeof is cast before the comparison.
  ASSERT_EQ(back->resval.rbinary.clen, static_cast<short>(sizeof bytes));
  EXPECT_EQ(std::memcmp(back->resval.rbinary.buf, bytes, sizeof bytes), 0);
  const resbuf* n = back->rbnext;
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->resval.rlname[0], 0x1234);
  EXPECT_EQ(n->resval.rlname[1], -7);
  ASSERT_NE(n->rbnext, nullptr);
  EXPECT_EQ(n->rbnext->resval.mnInt64, -(Adesk::Int64{1} << 40));
  // The string tail is compared from the item after the 64-bit value in both chains.
  expectSameChain(wide->rbnext, n->rbnext->rbnext);
  acutRelRb(back);
  acutRelRb(chain);
}

TEST(Xrecords, EmptyRecordGivesNullAndSetReplacesEverything) {
  AcDbXrecord rec;
  // back starts as a non-null pointer so the check below proves that rbChain writes null for an
  // empty record rather than leaving its argument alone.
  resbuf* back = reinterpret_cast<resbuf*>(&rec);  // must be overwritten
  ASSERT_EQ(rec.rbChain(&back), Acad::eOk);
  EXPECT_EQ(back, nullptr);
  resbuf* first = acutBuildList(1, L"a", 1, L"b", RTNONE);
  resbuf* second = acutBuildList(40, 1.0, RTNONE);
  ASSERT_EQ(rec.setFromRbChain(*first), Acad::eOk);
  // The second set replaces the two strings entirely instead of appending, so the read-back holds
  // only the single 40 item.
  ASSERT_EQ(rec.setFromRbChain(*second), Acad::eOk);
  ASSERT_EQ(rec.rbChain(&back), Acad::eOk);
  expectSameChain(second, back);
  acutRelRb(back);
  // Both source chains are freed while the record lives on, so the record must hold its own
  // copies.
  acutRelRb(first);
  acutRelRb(second);
}

TEST(Xrecords, SetNeedsWriteAndReadNeedsAnOpen) {
  AcDbDatabase db;
  resbuf* chain = acutBuildList(90, 1, RTNONE);
  AcDbObjectId id = dbtest::addXrecord(db.namedObjectsDictionaryId(), L"REC", chain);
  AcDbXrecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
  // A record opened only for read refuses a change with eNotOpenForWrite.
  EXPECT_EQ(rec->setFromRbChain(*chain), Acad::eNotOpenForWrite);
  rec->close();
  resbuf* back = nullptr;
  EXPECT_EQ(rec->rbChain(&back), Acad::eNotOpenForRead);  // closed: not readable
  // On the error the output pointer is left null.
  EXPECT_EQ(back, nullptr);
  acutRelRb(chain);
}

TEST(Xrecords, CloneIsADeepCopyInNoDatabase) {
  AcDbDatabase db;
  resbuf* chain = acutBuildList(1, L"text", 40, 3.0, RTNONE);
  AcDbObjectId id = dbtest::addXrecord(db.namedObjectsDictionaryId(), L"REC", chain);
  AcDbObjectPointer<AcDbXrecord> rec(id);
  // The clone belongs to no database, which is why the test deletes it itself at the end.
  auto* copy = AcDbXrecord::cast(rec->clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(copy->database(), nullptr);
  resbuf* a = nullptr;
  resbuf* b = nullptr;
  rec->rbChain(&a);
  copy->rbChain(&b);
  expectSameChain(a, b);
  // Equal strings at different addresses show that the clone copied the string data instead of
  // sharing it.
  EXPECT_NE(a->resval.rstring, b->resval.rstring);
  acutRelRb(a);
  acutRelRb(b);
  delete copy;
  acutRelRb(chain);
}
