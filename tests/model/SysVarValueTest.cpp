/*
 * Exercises SysVarValue, which reads a named system variable from the host, keeps its value under
 * a kind taken from the host's result type, and writes it back. SetUp registers one session
 * variable of each result type through host::ed. hostValue reads a variable straight from the
 * host, so each test can check what a write left there without going through SysVarValue. Each
 * test reads before it sets or writes; a failed read leaves kind NotRead, and a write then fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "ModelFixtures.h"
#include "edsysvars.h"
#include "model/SysVarValue.h"

namespace {

class SysVarValueTest : public DrawingTest {
 protected:
  void SetUp() override {
    registerVar(L"VTXT_SHORT", RTSHORT, shortValue(7));
    host::ed::SysVarValue big;
    big.type = RTLONG;
    big.integer = 5;
    registerVar(L"VTXT_LONG", RTLONG, big);
    registerVar(L"VTXT_REAL", RTREAL, host::ed::realValue(1.5));
    registerVar(L"VTXT_TEXT", RTSTR, host::ed::textValue(L"abc"));
    host::ed::SysVarValue p2;
    p2.type = RTPOINT;
    p2.point[0] = 1;
    p2.point[1] = 2;
    registerVar(L"VTXT_P2", RTPOINT, p2);
    host::ed::SysVarValue p3;
    p3.type = RT3DPOINT;
    p3.point[0] = 1.5;
    p3.point[1] = -2;
    p3.point[2] = 3;
    registerVar(L"VTXT_P3", RT3DPOINT, p3);
  }
  static host::ed::SysVarValue shortValue(int v) { return host::ed::shortValue(v); }
  static void registerVar(const std::wstring& name, short type,
                          const host::ed::SysVarValue& value) {
    host::ed::SysVarDef def{name, type, host::ed::VarScope::Session, value};
    host::ed::registerSysVar(def);
  }
  static host::ed::SysVarValue hostValue(const std::wstring& name) {
    host::ed::SysVarValue value;
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_EQ(RTNORM, host::ed::getSysVar(name, value));
    return value;
  }
};

TEST_F(SysVarValueTest, ReadsEveryKind) {
  struct Case {
    const wchar_t* name;
    SysVarKind kind;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"VTXT_SHORT", SysVarKind::Short, L"7"},
      {L"vtxt_long", SysVarKind::Long, L"5"},
      {L"VTXT_REAL", SysVarKind::Real, L"1.500000"},
      {L"VTXT_TEXT", SysVarKind::Text, L"abc"},
      {L"VTXT_P2", SysVarKind::Point2d, L"1.000000,2.000000"},
      {L"VTXT_P3", SysVarKind::Point3d, L"1.500000,-2.000000,3.000000"},
  };
  for (const Case& c : cases) {
    SysVarValue value(c.name);
    EXPECT_TRUE(value.read()) << c.name;
    EXPECT_EQ(c.kind, value.kind()) << c.name;
    EXPECT_EQ(c.text, value.toText()) << c.name;
  }
}

TEST_F(SysVarValueTest, UnknownVariable) {
  SysVarValue value(L"NO_SUCH_VARIABLE");
  EXPECT_FALSE(value.read());
  EXPECT_EQ(SysVarKind::NotRead, value.kind());
  EXPECT_EQ(L"", value.toText());
  EXPECT_FALSE(value.write());
}

TEST_F(SysVarValueTest, SaveSetRestore) {
  SysVarValue saved(L"VTXT_SHORT");
  ASSERT_TRUE(saved.read());
  // The copy keeps the value first read, so writing it afterwards restores the variable.
  SysVarValue wanted = saved;
  wanted.setInt(0);
  ASSERT_TRUE(wanted.write());
  EXPECT_EQ(0, hostValue(L"VTXT_SHORT").integer);
  ASSERT_TRUE(saved.write());
  EXPECT_EQ(7, hostValue(L"VTXT_SHORT").integer);
}

TEST_F(SysVarValueTest, LongsKeepTheirWidthShortsTheirLowBits) {
  SysVarValue value(L"VTXT_LONG");
  ASSERT_TRUE(value.read());
  value.setInt(100000);
  ASSERT_TRUE(value.write());
  EXPECT_EQ(RTLONG, hostValue(L"VTXT_LONG").type);
  EXPECT_EQ(100000, hostValue(L"VTXT_LONG").integer);

  SysVarValue small(L"VTXT_SHORT");
  ASSERT_TRUE(small.read());
  // 0x10005 is 65541; keeping the low 16 bits for a short gives 5.
  small.setInt(0x10005);
  EXPECT_EQ(5, small.intValue());
}

TEST_F(SysVarValueTest, PointsGoBackUnchanged) {
  SysVarValue value(L"VTXT_P3");
  ASSERT_TRUE(value.read());
  ASSERT_TRUE(value.write());
  // Reading back from the host checks the stored type and every coordinate, not only SysVarValue's
  // own copy.
  const host::ed::SysVarValue after = hostValue(L"VTXT_P3");
  EXPECT_EQ(RT3DPOINT, after.type);
  EXPECT_EQ(1.5, after.point[0]);
  EXPECT_EQ(-2.0, after.point[1]);
  EXPECT_EQ(3.0, after.point[2]);
  SysVarValue flat(L"VTXT_P2");
  ASSERT_TRUE(flat.read());
  flat.setPoint2d(4, 5);
  ASSERT_TRUE(flat.write());
  EXPECT_EQ(4.0, hostValue(L"VTXT_P2").point[0]);
}

TEST_F(SysVarValueTest, SettersKeepToTheirKind) {
  SysVarValue real(L"VTXT_REAL");
  ASSERT_TRUE(real.read());
  // Setters for another kind are ignored, so the real keeps 1.5.
  real.setInt(3);
  real.setText(L"x");
  real.setPoint3d(1, 2, 3);
  EXPECT_EQ(1.5, real.realValue());
  real.setReal(2.25);
  EXPECT_EQ(L"2.250000", real.toText());
}

TEST_F(SysVarValueTest, LongTextsAreCut) {
  SysVarValue text(L"VTXT_TEXT");
  ASSERT_TRUE(text.read());
  // 400 characters are cut to 259 on set, and the write then sends the cut text.
  text.setText(std::wstring(400, L'x'));
  EXPECT_EQ(std::wstring(259, L'x'), text.textValue());
  ASSERT_TRUE(text.write());
  EXPECT_EQ(259u, hostValue(L"VTXT_TEXT").text.size());
  const SysVarValue copy = text;
  EXPECT_EQ(text.toText(), copy.toText());
}

}  // namespace
