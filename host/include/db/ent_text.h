#pragma once
// Single-line text, attribute definitions and attributes, and multiline text.
#include <string>

#include "dbentity.h"
#include "gemat3d.h"
#include "gepnt3d.h"
#include "gevec3d.h"

// Justifications of single-line text (host values).
enum AcTextAlignment {
  kTextAlignmentLeft = 0,
  kTextAlignmentCenter = 1,
  kTextAlignmentRight = 2,
  kTextAlignmentAligned = 3,
  kTextAlignmentMiddle = 4,
  kTextAlignmentFit = 5,
  kTextAlignmentTopLeft = 6,
  kTextAlignmentTopCenter = 7,
  kTextAlignmentTopRight = 8,
  kTextAlignmentMiddleLeft = 9,
  kTextAlignmentMiddleCenter = 10,
  kTextAlignmentMiddleRight = 11,
  kTextAlignmentBottomLeft = 12,
  kTextAlignmentBottomCenter = 13,
  kTextAlignmentBottomRight = 14,
};

namespace AcDb {
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
}  // namespace AcDb

class AcDbText : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbText);

 public:
  struct Data {
    AcGePoint3d position;        // the left baseline point
    AcGePoint3d alignmentPoint;  // used by every justification but left
    std::wstring text;
    AcDbObjectId textStyle;
    double height = 0.0;    // 0 until the drawing's default is applied
    double rotation = 0.0;  // radians, in [0, 2π)
    double widthFactor = 1.0;
    double oblique = 0.0;
    double thickness = 0.0;
    AcDb::TextHorzMode horizontalMode = AcDb::kTextLeft;
    AcDb::TextVertMode verticalMode = AcDb::kTextBase;
    bool mirroredInX = false;
    bool mirroredInY = false;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
  };

  AcDbText() = default;
  AcDbText(const AcGePoint3d& position, const ACHAR* text, AcDbObjectId style = AcDbObjectId::kNull,
           double height = 0.0, double rotation = 0.0);
  AcRxObject* clone() const override;

  AcGePoint3d position() const { return d_.position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  AcGePoint3d alignmentPoint() const { return d_.alignmentPoint; }
  Acad::ErrorStatus setAlignmentPoint(const AcGePoint3d& point);
  bool isDefaultAlignment() const;
  const ACHAR* textStringConst() const { return d_.text.c_str(); }
  ACHAR* textString() const;  // a copy the caller frees
  Acad::ErrorStatus setTextString(const ACHAR* text);
  AcDbObjectId textStyle() const { return d_.textStyle; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  double height() const { return d_.height; }
  Acad::ErrorStatus setHeight(double height);  // positive only
  // Stored in [0, 2π): -π/2 reads back as 3π/2.
  double rotation() const { return d_.rotation; }
  Acad::ErrorStatus setRotation(double angle);
  double widthFactor() const { return d_.widthFactor; }
  Acad::ErrorStatus setWidthFactor(double factor);  // positive only
  double oblique() const { return d_.oblique; }
  Acad::ErrorStatus setOblique(double angle);
  double thickness() const { return d_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  AcDb::TextHorzMode horizontalMode() const { return d_.horizontalMode; }
  Acad::ErrorStatus setHorizontalMode(AcDb::TextHorzMode mode);
  AcDb::TextVertMode verticalMode() const { return d_.verticalMode; }
  Acad::ErrorStatus setVerticalMode(AcDb::TextVertMode mode);
  // The alignment made of the two modes; an unknown code is refused and nothing changes.
  // Only the modes change: position and alignment point stay as stored.
  AcTextAlignment justification() const;
  Acad::ErrorStatus setJustification(AcTextAlignment alignment);

  // The two modes of an alignment code (false for a code outside 0-14), and back.
  static bool modesOf(int alignment, AcDb::TextHorzMode& horizontal, AcDb::TextVertMode& vertical);
  static AcTextAlignment alignmentOf(AcDb::TextHorzMode horizontal, AcDb::TextVertMode vertical);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbText(const AcDbText&) = default;
  void subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) override;
  // The text's own groups, between its marker and its subclass's marker.
  void writeTextFields(AcDbDxfFiler* filer) const;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};

class AcDbAttributeDefinition : public AcDbText {
  ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);

 public:
  struct AttData {
    std::wstring tag;
    std::wstring prompt;
    bool invisible = false;
    bool constant = false;
    bool verifiable = false;
    bool preset = false;
    bool lockPosition = false;
  };

  AcDbAttributeDefinition() = default;
  AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                          AcDbObjectId style = AcDbObjectId::kNull);
  AcRxObject* clone() const override;

  const ACHAR* tagConst() const { return a_.tag.c_str(); }
  ACHAR* tag() const;                          // a copy the caller frees
  Acad::ErrorStatus setTag(const ACHAR* tag);  // empty or with blanks refused
  const ACHAR* promptConst() const { return a_.prompt.c_str(); }
  ACHAR* prompt() const;
  Acad::ErrorStatus setPrompt(const ACHAR* prompt);
  bool isInvisible() const { return a_.invisible; }
  Acad::ErrorStatus setInvisible(bool value);
  bool isConstant() const { return a_.constant; }
  Acad::ErrorStatus setConstant(bool value);
  bool isVerifiable() const { return a_.verifiable; }
  Acad::ErrorStatus setVerifiable(bool value);
  bool isPreset() const { return a_.preset; }
  Acad::ErrorStatus setPreset(bool value);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbAttributeDefinition(const AcDbAttributeDefinition&) = default;

 private:
  friend struct AcDbEntityAccess;
  const AttData& attData() const { return a_; }
  AttData& attData() { return a_; }
  AttData a_;
};

class AcDbAttribute : public AcDbText {
  ACRX_DECLARE_MEMBERS(AcDbAttribute);

 public:
  struct AttData {
    std::wstring tag;
    bool invisible = false;
    bool constant = false;
    bool verifiable = false;
    bool preset = false;
    bool lockPosition = false;
  };

  AcDbAttribute() = default;
  AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                AcDbObjectId style = AcDbObjectId::kNull);
  AcRxObject* clone() const override;

  const ACHAR* tagConst() const { return a_.tag.c_str(); }
  ACHAR* tag() const;  // a copy the caller frees
  Acad::ErrorStatus setTag(const ACHAR* tag);
  bool isInvisible() const { return a_.invisible; }
  Acad::ErrorStatus setInvisible(bool value);
  bool isConstant() const { return a_.constant; }
  bool isPreset() const { return a_.preset; }
  // Takes the definition's text properties, tag, flags and default text, placed by the
  // block reference's transform.
  Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                          const AcGeMatrix3d& blockTransform);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbAttribute(const AcDbAttribute&) = default;

 private:
  friend struct AcDbEntityAccess;
  const AttData& attData() const { return a_; }
  AttData& attData() { return a_; }
  AttData a_;
};

class AcDbMText : public AcDbEntity {
  ACRX_DECLARE_MEMBERS(AcDbMText);

 public:
  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
    kBaseLeft = 10,
    kBaseCenter = 11,
    kBaseRight = 12,
    kBaseAlign = 13,
    kBottomAlign = 14,
    kMiddleAlign = 15,
    kTopAlign = 16,
    kBaseFit = 17,
    kBottomFit = 18,
    kMiddleFit = 19,
    kTopFit = 20,
    kBaseMid = 21,
    kBottomMid = 22,
    kMiddleMid = 23,
    kTopMid = 24,
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };
  enum ColumnType { kNoColumns = 0, kStaticColumns = 1, kDynamicColumns = 2 };

  struct Data {
    AcGePoint3d location;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    double rotation = 0.0;  // radians, in [0, 2π)
    double textHeight = 0.0;
    double width = 0.0;  // 0: no wrapping
    AttachmentPoint attachment = kTopLeft;
    FlowDirection flowDirection = kLtoR;
    AcDbObjectId textStyle;
    std::wstring contents;  // with formatting codes
    double lineSpacingFactor = 1.0;
    ColumnType columnType = kNoColumns;
    double columnWidth = 0.0;
    double columnGutterWidth = 0.0;
    bool columnAutoHeight = false;
  };

  AcDbMText() = default;
  AcRxObject* clone() const override;

  AcGePoint3d location() const { return d_.location; }
  Acad::ErrorStatus setLocation(const AcGePoint3d& point);
  AcGeVector3d normal() const { return d_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double rotation() const { return d_.rotation; }
  Acad::ErrorStatus setRotation(double angle);  // stored in [0, 2π)
  AttachmentPoint attachment() const { return d_.attachment; }
  Acad::ErrorStatus setAttachment(AttachmentPoint attachment);  // 1-24 only
  double textHeight() const { return d_.textHeight; }
  Acad::ErrorStatus setTextHeight(double height);  // positive only
  double width() const { return d_.width; }
  Acad::ErrorStatus setWidth(double width);  // not negative
  AcDbObjectId textStyle() const { return d_.textStyle; }
  Acad::ErrorStatus setTextStyle(AcDbObjectId style);
  FlowDirection flowDirection() const { return d_.flowDirection; }
  double lineSpacingFactor() const { return d_.lineSpacingFactor; }

  // The text with its formatting codes, as given.
  ACHAR* contents() const;  // a copy the caller frees
  const ACHAR* contentsConst() const { return d_.contents.c_str(); }
  // The markup is kept as given; its backslash codes are interpreted when read as text().
  Acad::ErrorStatus setContents(const ACHAR* markup);
  // The plain text: formatting codes removed, paragraph breaks as line feeds. A copy the
  // caller frees.
  ACHAR* text() const;

  Acad::ErrorStatus getColumnType(ColumnType& type) const;
  Acad::ErrorStatus getColumnGutterWidth(double& width) const;
  Acad::ErrorStatus getColumnWidth(double& width) const;
  Acad::ErrorStatus setDynamicColumns(double width, double gutter, bool autoHeight);

  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbMText(const AcDbMText&) = default;
  void subSetDatabaseDefaults(AcDbDatabase* db, bool onlyUnset) override;

 private:
  friend struct AcDbEntityAccess;
  const Data& data() const { return d_; }
  Data& data() { return d_; }
  Data d_;
};
