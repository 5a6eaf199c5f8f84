// Setters refuse bad values and keep the old one; the entity-specific value rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>

#include "adsdef.h"
#include "dbents.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Used to check that a NaN radius is refused, not just zero or negative values.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A call expected to fail, paired with a check that the entity still holds the value it had before
// the call.
struct RefusalCase {
  const char* name;
  std::function<Acad::ErrorStatus()> refusedCall;
  std::function<bool()> oldValueKept;
};

// Most entities are first given non-default values (circle radius 2.0, mline scale 4.0, and so
// on), so a refusal that reset to a default would be caught. The multi-polygon, text
// justification, MText attachment, mline justification, line normal and lineweight checks compare
// with their defaults. The lambdas capture these locals by reference, which stays valid because
// every case runs inside this test.
TEST(EntitySetters, BadValuesAreRefusedAndTheOldValueKept) {
  AcDbCircle circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0);
  AcDbArc arc(AcGePoint3d::kOrigin, 3.0, 0.0, 1.0);
  AcDbText text(AcGePoint3d::kOrigin, L"t", AcDbObjectId::kNull, 2.5);
  AcDbMText mtext;
  mtext.setTextHeight(1.5);
  AcDbHatch hatch;
  hatch.setPatternScale(2.0);
  AcDbMPolygon mpolygon;
  AcDbMline mline;
  mline.setScale(4.0);
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0));
  pline.setConstantWidth(0.5);
  AcDbBlockReference ref;
  ref.setScaleFactors(AcGeScale3d(2.0));
  AcDbLine line;

  // The bounds these rows fix: text justification code 15 is refused, MText attachment values 0
  // and 25 are refused, mline justification 3 is refused, lineweight value 7 is refused, and a
  // scale with any zero factor is refused.
  const RefusalCase cases[] = {
      // clang-format off
      {"circle radius 0", [&] { return circle.setRadius(0.0); }, [&] { return circle.radius() == 2.0; }},
      {"circle radius negative", [&] { return circle.setRadius(-1.0); }, [&] { return circle.radius() == 2.0; }},
      {"circle radius NaN", [&] { return circle.setRadius(kNaN); }, [&] { return circle.radius() == 2.0; }},
      {"arc radius 0", [&] { return arc.setRadius(0.0); }, [&] { return arc.radius() == 3.0; }},
      {"text height 0", [&] { return text.setHeight(0.0); }, [&] { return text.height() == 2.5; }},
      {"text justification 15", [&] { return text.setJustification(static_cast<AcTextAlignment>(15)); },
       // clang-format on
       [&] { return text.justification() == kTextAlignmentLeft; }},
      {"mtext height negative", [&] { return mtext.setTextHeight(-2.0); },
       [&] { return mtext.textHeight() == 1.5; }},
      {"mtext attachment 0",
       [&] { return mtext.setAttachment(static_cast<AcDbMText::AttachmentPoint>(0)); },
       [&] { return mtext.attachment() == AcDbMText::kTopLeft; }},
      {"mtext attachment 25",
       [&] { return mtext.setAttachment(static_cast<AcDbMText::AttachmentPoint>(25)); },
       [&] { return mtext.attachment() == AcDbMText::kTopLeft; }},
      {"hatch pattern scale 0", [&] { return hatch.setPatternScale(0.0); },
       [&] { return hatch.patternScale() == 2.0; }},
      {"mpolygon pattern scale 0", [&] { return mpolygon.setPatternScale(0.0); },
       [&] { return mpolygon.patternScale() == 1.0; }},
      {"mline scale 0", [&] { return mline.setScale(0.0); }, [&] { return mline.scale() == 4.0; }},
      {"mline justification 3",
       [&] { return mline.setJustification(static_cast<Mline::MlineJustification>(3)); },
       [&] { return mline.justification() == Mline::kTop; }},
      {"polyline width negative", [&] { return pline.setConstantWidth(-1.0); },
       [&] {
         // getConstantWidth reports through an out parameter. The check needs both success and the
         // old 0.5.
         double w = 0;
         return pline.getConstantWidth(w) == Acad::eOk && w == 0.5;
       }},
      {"block scale with a zero factor",
       [&] { return ref.setScaleFactors(AcGeScale3d(1.0, 0.0, 1.0)); },
       [&] { return ref.scaleFactors().isEqualTo(AcGeScale3d(2.0)); }},
      {"line zero normal", [&] { return line.setNormal(AcGeVector3d::kIdentity); },
       [&] { return line.normal() == AcGeVector3d::kZAxis; }},
      {"entity lineweight 7", [&] { return line.setLineWeight(static_cast<AcDb::LineWeight>(7)); },
       [&] { return line.lineWeight() == AcDb::kLnWtByLayer; }},
  };
  // Each call's status is checked before its kept-value check, and both messages name the row.
  for (const RefusalCase& c : cases) {
    EXPECT_NE(c.refusedCall(), Acad::eOk) << c.name;
    EXPECT_TRUE(c.oldValueKept()) << c.name;
  }
}

TEST(EntitySetters, ValidValuesAreTaken) {
  AcDbCircle circle;
  EXPECT_EQ(circle.setRadius(7.0), Acad::eOk);
  EXPECT_EQ(circle.radius(), 7.0);
  AcDbMline mline;
  EXPECT_EQ(mline.setJustification(Mline::kBottom), Acad::eOk);
  // Zero is refused above, but a negative mline scale is stored as given.
  EXPECT_EQ(mline.setScale(-2.0), Acad::eOk);  // a negative scale mirrors the lines
  EXPECT_EQ(mline.scale(), -2.0);
}

struct RotationCase {
  double given, stored;
};

// Rotation is stored reduced into [0, 2π). For example, -π/2 becomes 1.5π, 5π becomes π, and both
// 2π and -2π become 0. AcDbText and AcDbMText behave the same, and the AcDbText constructor's
// rotation argument is reduced too: -π becomes π.
TEST(TextRotation, NormalisedToOneTurn) {
  const RotationCase cases[] = {
      {-kPi / 2, 1.5 * kPi}, {0.0, 0.0},      {2 * kPi, 0.0},
      {5 * kPi, kPi},        {-2 * kPi, 0.0}, {kPi / 4, kPi / 4},
  };
  for (const RotationCase& c : cases) {
    AcDbText text;
    ASSERT_EQ(text.setRotation(c.given), Acad::eOk);
    // The comparison uses a tolerance because reducing multiples of π in floating point is not
    // exact.
    EXPECT_NEAR(text.rotation(), c.stored, 1e-12) << c.given;
    EXPECT_GE(text.rotation(), 0.0);
    EXPECT_LT(text.rotation(), 2 * kPi);
    AcDbMText mtext;
    ASSERT_EQ(mtext.setRotation(c.given), Acad::eOk);
    EXPECT_NEAR(mtext.rotation(), c.stored, 1e-12) << c.given;
  }
  EXPECT_NEAR(AcDbText(AcGePoint3d::kOrigin, L"", AcDbObjectId::kNull, 1.0, -kPi).rotation(), kPi,
              1e-12);
}

// Maps each justification code 0 to 14 to a horizontal and vertical mode pair. Codes 0 to 5 keep
// vertical mode 0 with horizontal 0 to 5. Codes 6 to 14 step through vertical modes 3, 2, 1 with
// horizontal 0, 1, 2; for example, code 9 gives (0, 2). justification() must return the original
// code.
TEST(TextJustification, EachCodeMapsToItsModesAndBack) {
  struct Modes {
    int h, v;
  };
  const Modes expected[15] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 3}, {1, 3},
                              {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};
  for (int code = 0; code < 15; ++code) {
    AcDbText text;
    ASSERT_EQ(text.setJustification(static_cast<AcTextAlignment>(code)), Acad::eOk);
    EXPECT_EQ(text.horizontalMode(), expected[code].h) << code;
    EXPECT_EQ(text.verticalMode(), expected[code].v) << code;
    EXPECT_EQ(text.justification(), code);
  }
}

// Changing justification leaves both stored points as they were. Switching back to left does not
// recompute the position from the alignment point.
TEST(TextJustification, OnlyTheModesChange) {
  AcDbText text(AcGePoint3d(1, 2, 0), L"abc", AcDbObjectId::kNull, 1.0);
  text.setJustification(kTextAlignmentMiddleCenter);
  text.setAlignmentPoint(AcGePoint3d(5, 5, 0));
  text.setJustification(kTextAlignmentLeft);
  EXPECT_EQ(text.position(), AcGePoint3d(1, 2, 0));  // the stored left-baseline point
  EXPECT_EQ(text.alignmentPoint(), AcGePoint3d(5, 5, 0));
}

// contents() returns the markup unchanged, and text() strips it to plain text. \P becomes a
// newline, and font, height, width and colour codes up to their ';' are dropped. The escapes \\,
// \{ and \} give literal characters, and underline and overline toggles vanish. \S1^2; becomes
// "1/2", and \U+XXXX becomes its character. %%d, %%p and %%c give degree, plus-minus and diameter
// signs, \~ gives a no-break space, and a trailing lone backslash is kept.
TEST(MTextContents, PlainTextDropsFormattingCodes) {
  struct Case {
    const wchar_t* markup;
    const wchar_t* plain;
  };
  const Case cases[] = {
      {L"plain", L"plain"},
      {L"one\\Ptwo", L"one\ntwo"},
      {L"{\\fArial|b1;bold} text", L"bold text"},
      {L"\\H2.5x;big\\W0.8;narrow", L"bignarrow"},
      {L"a\\\\b \\{c\\}", L"a\\b {c}"},
      {L"\\Lunder\\l and \\Oover\\o", L"under and over"},
      {L"\\S1^2;", L"1/2"},
      {L"\\U+00E9t\\U+00E9", L"\u00e9t\u00e9"},
      {L"45%%d %%p0.1 %%c8", L"45\u00b0 \u00b10.1 \u23008"},
      {L"non\\~break", L"non\u00a0break"},
      {L"\\C1;red", L"red"},
      {L"trailing\\", L"trailing\\"},
  };
  for (const Case& c : cases) {
    AcDbMText mtext;
    ASSERT_EQ(mtext.setContents(c.markup), Acad::eOk);
    ACHAR* contents = mtext.contents();
    EXPECT_STREQ(contents, c.markup);
    // Both accessors return allocated strings that the caller must release with acutDelString.
    acutDelString(contents);
    ACHAR* plain = mtext.text();
    EXPECT_STREQ(plain, c.plain) << c.markup;
    acutDelString(plain);
  }
}

// The width is constant only if every segment's start and end widths all match. An open polyline's
// last vertex starts no segment, so its widths are ignored, but closing the polyline adds the
// segment from it back to the first vertex. The output is preset to -7 to show it is left
// untouched on failure.
TEST(PolylineWidth, ConstantOnlyWhenEverySegmentAgrees) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> widths;  // per vertex
    bool closed;
    bool constant;
    double width;
  };
  const Case cases[] = {
      // clang-format off
      {"all equal", {{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}}, false, true, 0.5},
      {"all zero", {{0, 0}, {0, 0}}, false, true, 0.0},
      {"tapered segment", {{0.5, 1.0}, {1.0, 1.0}, {1.0, 1.0}}, false, false, 0},
      {"segments differ", {{0.5, 0.5}, {1.0, 1.0}, {1.0, 1.0}}, false, false, 0},
      {"last vertex of an open polyline starts no segment", {{0.5, 0.5}, {0.5, 0.5}, {2.0, 3.0}}, false, true, 0.5},
      {"closing segment counts when closed", {{0.5, 0.5}, {0.5, 0.5}, {2.0, 3.0}}, true, false, 0},
      // clang-format on
  };
  for (const Case& c : cases) {
    AcDbPolyline pline;
    // Vertices are placed along x with bulge 0 and the row's start and end widths.
    for (size_t i = 0; i < c.widths.size(); ++i)
      pline.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(double(i), 0), 0.0, c.widths[i].first,
                        c.widths[i].second);
    pline.setClosed(c.closed);
    double width = -7.0;
    const Acad::ErrorStatus es = pline.getConstantWidth(width);
    EXPECT_EQ(es == Acad::eOk, c.constant) << c.name;
    EXPECT_EQ(width, c.constant ? c.width : -7.0) << c.name;  // untouched on failure
  }
}

// The first vertex tapers from 1.0 to 2.0, so the width is not constant until setConstantWidth
// overrides every segment.
TEST(PolylineWidth, SetConstantWidthMakesItConstant) {
  AcDbPolyline pline;
  pline.addVertexAt(0, AcGePoint2d(0, 0), 0.0, 1.0, 2.0);
  pline.addVertexAt(1, AcGePoint2d(1, 0));
  double width = 0;
  EXPECT_NE(pline.getConstantWidth(width), Acad::eOk);
  ASSERT_EQ(pline.setConstantWidth(0.25), Acad::eOk);
  ASSERT_EQ(pline.getConstantWidth(width), Acad::eOk);
  EXPECT_EQ(width, 0.25);
}

// setClosed and makeClosed/makeOpen act on the same closed state.
TEST(Polyline3d, BothClosingSpellings) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 0, 1));
  pts.append(AcGePoint3d(1, 1, 2));
  AcDb3dPolyline pline(AcDb::k3dSimplePoly, pts);
  EXPECT_FALSE(pline.isClosed());
  pline.setClosed(true);
  EXPECT_TRUE(pline.isClosed());
  pline.makeOpen();
  EXPECT_FALSE(pline.isClosed());
  pline.makeClosed();
  EXPECT_TRUE(pline.isClosed());
}

// vertexAt with index 2, one past the last vertex, returns the origin. The "Supress" spelling
// matches the API names being called.
TEST(Mline, VerticesAndSupressFlags) {
  AcDbMline mline;
  mline.appendSeg(AcGePoint3d(0, 0, 0));
  mline.appendSeg(AcGePoint3d(5, 0, 0));
  EXPECT_EQ(mline.numVertices(), 2);
  EXPECT_EQ(mline.vertexAt(1), AcGePoint3d(5, 0, 0));
  EXPECT_EQ(mline.vertexAt(2), AcGePoint3d::kOrigin);
  mline.setSupressStartCaps(true);
  EXPECT_TRUE(mline.supressStartCaps());
  EXPECT_FALSE(mline.supressEndCaps());
  mline.setClosedMline(true);
  EXPECT_TRUE(mline.closedMline());
}

// A full ellipse reports start 0 and end 2π and counts as closed. A quarter from 0 to π/2 does not
// count as closed.
TEST(Ellipse, FullEllipseAnglesAreZeroAndOneTurn) {
  AcDbEllipse full(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5);
  EXPECT_EQ(full.startAngle(), 0.0);
  EXPECT_NEAR(full.endAngle(), 2 * kPi, 1e-12);
  EXPECT_TRUE(full.isClosed());
  AcDbEllipse part(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, 0.0,
                   kPi / 2);
  EXPECT_NEAR(part.startAngle(), 0.0, 1e-12);
  EXPECT_NEAR(part.endAngle(), kPi / 2, 1e-12);
  EXPECT_FALSE(part.isClosed());
}

// Palette index 1 and RGB (255, 0, 0) never compare equal as colours. After setColor with the RGB
// colour, colorIndex still reports 1 as the nearest palette entry, and a clone keeps the true
// colour.
TEST(EntityColour, TrueColourNeverEqualsPaletteColour) {
  AcDbLine line;
  ASSERT_EQ(line.setColorIndex(1), Acad::eOk);
  AcCmColor red;
  red.setRGB(255, 0, 0);
  EXPECT_NE(line.color(), red);
  AcCmColor aciRed;
  aciRed.setColorIndex(1);
  EXPECT_EQ(line.color(), aciRed);
  ASSERT_EQ(line.setColor(red), Acad::eOk);
  EXPECT_EQ(line.color(), red);
  EXPECT_NE(line.color(), aciRed);
  EXPECT_EQ(line.colorIndex(), 1);  // the nearest palette entry
  std::unique_ptr<AcRxObject> copy(line.clone());
  EXPECT_EQ(AcDbLine::cast(copy.get())->color(), red);
}

}  // namespace
