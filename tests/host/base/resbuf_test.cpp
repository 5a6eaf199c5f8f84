/*
 * Tests the base result-buffer and array helpers: how group codes map to value kinds, deep copying
 * and separate release of built chains, how string allocation treats null, how AcArray grows and
 * searches, and that error statuses keep their numbers and names.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "acadstrc.h"
#include "acarray.h"
#include "adsdef.h"

TEST(Resbuf, KindFollowsCodeRanges) {
  struct Case {
    int code;
    ResbufKind kind;
  };
  const Case cases[] = {
      {1, ResbufKind::String},    {9, ResbufKind::String},        {10, ResbufKind::Point},
      {39, ResbufKind::Point},    {40, ResbufKind::Real},         {59, ResbufKind::Real},
      {60, ResbufKind::Short},    {70, ResbufKind::Short},        {79, ResbufKind::Short},
      {90, ResbufKind::Long},     {99, ResbufKind::Long},         {RTSTR, ResbufKind::String},
      {RTREAL, ResbufKind::Real}, {RT3DPOINT, ResbufKind::Point}, {RTSHORT, ResbufKind::Short},
      {RTLONG, ResbufKind::Long}, {RTENAME, ResbufKind::Name},
  };
  for (const auto& c : cases) EXPECT_EQ(acutResbufKind(c.code), c.kind) << c.code;
}

TEST(Resbuf, CopyIsDeepAndReleaseFreesStrings) {
  const double pt[3] = {1, 2, 3};
  // The arguments are code/value pairs ending at RTNONE, and each value must suit its code's kind:
  // for example, 10 takes a pointer to three doubles.
  resbuf* chain = acutBuildList(1, L"road", 40, 2.5, 90, 7, 10, pt, 70, 4, RTNONE);
  ASSERT_NE(chain, nullptr);
  resbuf* copy = acutCopyRbChain(chain);
  ASSERT_NE(copy, nullptr);
  // A different string pointer shows the copy owns its own text, so releasing the original below
  // still leaves the copy readable.
  EXPECT_NE(copy->resval.rstring, chain->resval.rstring);
  EXPECT_STREQ(copy->resval.rstring, L"road");
  acutRelRb(chain);
  const resbuf* rb = copy;
  EXPECT_STREQ(rb->resval.rstring, L"road");
  rb = rb->rbnext;
  EXPECT_EQ(rb->restype, 40);
  EXPECT_DOUBLE_EQ(rb->resval.rreal, 2.5);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rlong, 7);
  rb = rb->rbnext;
  EXPECT_DOUBLE_EQ(rb->resval.rpoint[2], 3.0);
  rb = rb->rbnext;
  EXPECT_EQ(rb->restype, 70);
  EXPECT_EQ(rb->resval.rint, 4);
  EXPECT_EQ(rb->rbnext, nullptr);
  acutRelRb(copy);
}

TEST(Resbuf, NewStringRejectsNull) {
  // Seeded non-null so the test can see a failing call reset the output to null.
  ACHAR* s = reinterpret_cast<ACHAR*>(1);
  EXPECT_EQ(acutNewString(nullptr, s), RTERROR);
  EXPECT_EQ(s, nullptr);
  ASSERT_EQ(acutNewString(L"abc", s), RTNORM);
  EXPECT_STREQ(s, L"abc");
  acutDelString(s);
  EXPECT_EQ(s, nullptr);
}

TEST(AcArray, GrowsAndFinds) {
  AcArray<int> a(0, 8);
  EXPECT_TRUE(a.isEmpty());
  a.append(3);
  a.append(5);
  EXPECT_EQ(a.length(), 2);
  EXPECT_EQ(a.find(5), 1);
  EXPECT_FALSE(a.contains(4));
  // Shrinking the logical length to one drops the 5, so last() yields the first value appended.
  a.setLogicalLength(1);
  EXPECT_EQ(a.last(), 3);
  a.removeAll();
  EXPECT_EQ(a.length(), 0);
}

TEST(ErrorStatus, NamesHostValues) {
  EXPECT_EQ(Acad::eKeyNotFound, 22);
  EXPECT_STREQ(Acad::errorStatusName(Acad::eKeyNotFound), "eKeyNotFound");
  EXPECT_STREQ(Acad::errorStatusName(static_cast<Acad::ErrorStatus>(9999)), "eUnknownStatus");
}
