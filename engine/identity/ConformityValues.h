#pragma once
// The current values of an entity's graphic properties as the description compares them:
// angles in degrees, the kind texts of dimensions and ellipses, closed flags as 1 or 0,
// block scales without the unit conversion, and the colour-list rules. Conformity tests
// and applying an object read an entity through these alike.
#include <cstdint>
#include <string>

#include "accmcolor.h"
#include "gescl3d.h"
#include "model/ObjectProperty.h"

class AcDbBlockReference;
class AcDbCurve;
class AcDbDimension;
class AcDbEllipse;
class AcDbEntity;
class AcDbPolyline;

double radiansToDegrees(double radians);
double degreesToRadians(double degrees);

// The property accepts the angle (radians), whichever turn either side is written in: a
// text stored at 270 degrees conforms to -90, one at 0 to 360.
bool acceptsAngle(const RealProperty& property, double radians);

// "aligned", "angular", "arc", "diameter", "jogged", "linear", "ordinate", "radius", or ""
// for any other kind of dimension.
std::wstring dimensionKindOf(const AcDbDimension* dimension);
// The name of the dimension's style; "" when the style cannot be opened.
std::wstring dimensionStyleNameOf(const AcDbDimension* dimension);
// "center" for a full ellipse, "arc" otherwise. An ellipse is full when its sweep is a whole
// turn within the drawing's precision.
std::wstring ellipseKindOf(const AcDbEllipse* ellipse);
std::uint8_t closedFlagOf(const AcDbCurve* curve);
// The polyline's constant width, or the most negative double when its widths vary.
double constantWidthOf(const AcDbPolyline* polyline);
// The reference's scale factors divided by its block's unit factor.
AcGeScale3d describedScaleOf(AcDbBlockReference* reference);

// A colour of the description matches a host colour: an empty colour always; one value by
// ACI index, or -1 for the none colour when noneAllowed; three values as an RGB colour.
bool colorMatches(const ColorSpec& wanted, const AcCmColor& color, bool noneAllowed);
// The host colour a colour of the description stands for (-1 is none); false when the
// colour has no value or a length that names no colour.
bool colorFromSpec(const ColorSpec& wanted, AcCmColor& color);
// Any colour of the list matches the host colour (an empty list matches anything).
bool colorListMatches(const ColorProperty& colors, const AcCmColor& color, bool noneAllowed);
// Any colour of the list matches the entity's colour (an empty list matches anything).
bool entityColorListMatches(const ColorProperty& colors, const AcDbEntity* entity);
