/*
 * Named integer values for open modes, line weights, drawing units, visibility, duplicate-record
 * cloning, filer kinds and DXF group codes, each with an explicit value. Several DxfCode names
 * share a value, so a switch over DxfCode can list only one name per value.
 */
#pragma once
// Enumerations of the host's drawing database (host values where the module relies on them).
#include "adesk.h"

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

// The positive values are a fixed list, not a range. For example, 22 lies between kLnWt020 and
// kLnWt025 but is not a weight.
enum LineWeight {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  // The three negative values are valid too. They say where the weight comes from rather than
  // giving one.
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};
// True for the values above and nothing else.
bool isValidLineWeight(int value);

enum UnitsValue {
  kUnitsUndefined = 0,
  kUnitsInches = 1,
  kUnitsFeet = 2,
  kUnitsMiles = 3,
  kUnitsMillimeters = 4,
  kUnitsCentimeters = 5,
  kUnitsMeters = 6,
  kUnitsKilometers = 7,
  kUnitsMicroinches = 8,
  kUnitsMils = 9,
  kUnitsYards = 10,
  kUnitsAngstroms = 11,
  kUnitsNanometers = 12,
  kUnitsMicrons = 13,
  kUnitsDecimeters = 14,
  kUnitsDekameters = 15,
  kUnitsHectometers = 16,
  kUnitsGigameters = 17,
  kUnitsAstronomical = 18,
  kUnitsLightYears = 19,
  kUnitsParsecs = 20,
  // kUnitsMax aliases kUnitsParsecs and the values run contiguously from 0. A check of 0 <= value
  // <= kUnitsMax therefore accepts exactly the listed units, including 0, undefined.
  kUnitsMax = kUnitsParsecs,
};

enum Visibility { kVisible = 0, kInvisible = 1 };

// Passed as drc to AcDbDatabase::wblockCloneObjects.
enum DuplicateRecordCloning {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};

enum FilerType {
  kFileFiler = 0,
  kCopyFiler = 1,
  kUndoFiler = 2,
  kBagFiler = 3,
  kIdXlateFiler = 4,
  kPageFiler = 5,
  kDeepCloneFiler = 6,
  kIdFiler = 7,
  kPurgeFiler = 8,
  kWblockCloneFiler = 9,
};

// DXF group codes by meaning; any other int is a valid code as well.
enum DxfCode {
  // kDxfInvalid lies far below every listed code.
  kDxfInvalid = -9999,
  kDxfStart = 0,
  kDxfText = 1,
  // It shares 1 with kDxfText. Likewise 2 is the shape, block, symbol-table and attribute-tag
  // name.
  kDxfXRefPath = 1,
  kDxfShapeName = 2,
  kDxfBlockName = 2,
  kDxfSymbolTableName = 2,
  kDxfAttributeTag = 2,
  kDxfAttributePrompt = 3,
  kDxfDimStyleName = 3,
  kDxfLinetypeProse = 3,
  kDxfTextFontFile = 3,
  kDxfDescription = 3,
  kDxfTextBigFontFile = 4,
  kDxfHandle = 5,
  kDxfLinetypeName = 6,
  kDxfTextStyleName = 7,
  kDxfLayerName = 8,
  kDxfXCoord = 10,
  // A point's Y and Z codes are its X code plus 10 and plus 20: 10, 20 and 30.
  kDxfYCoord = 20,
  kDxfZCoord = 30,
  kDxfElevation = 38,
  kDxfThickness = 39,
  kDxfReal = 40,
  kDxfTxtSize = 40,
  kDxfXScale = 41,
  kDxfLinetypeScale = 48,
  kDxfAngle = 50,
  kDxfVisibility = 60,
  kDxfModelSpace = 67,
  kDxfColor = 62,
  kDxfInt16 = 70,
  kDxfInt32 = 90,
  kDxfControlString = 102,
  kDxfSubclass = 100,
  kDxfNormalX = 210,
  kDxfXReal = 140,
  kDxfInt8 = 280,
  kDxfBool = 290,
  kDxfSoftPointerId = 330,
  kDxfHardPointerId = 340,
  kDxfSoftOwnershipId = 350,
  kDxfHardOwnershipId = 360,
  kDxfLineWeight = 370,
  kDxfColorRGB = 420,
  kDxfXdAsciiString = 1000,
  kDxfRegAppName = 1001,
};
}  // namespace AcDb
