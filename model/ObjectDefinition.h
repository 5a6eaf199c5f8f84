#pragma once
// The definition of one described object: its display name, its entity types, the graphic
// properties it prescribes and the Object Data tables its entities carry.
#include <string>
#include <vector>

#include "model/CompactList.h"
#include "model/ODDefinitions.h"
#include "model/ObjectProperty.h"
#include "model/PropertyGroup.h"

// An object whose first entity type is this text exists but cannot be drawn.
inline constexpr const wchar_t* PlaceholderType = L"?";
// The entity type keywords, in their order.
inline constexpr const wchar_t* EntityTypeKeywords[24] = {
    L"3DFace",    L"3DPolyline", L"3DSolid", L"Arc",   L"BlockReference", L"Circle",
    L"Dimension", L"Ellipse",    L"Hatch",   L"Line",  L"Mesh",           L"MLeader",
    L"Mline",     L"MPolygon",   L"MText",   L"Point", L"PolyFaceMesh",   L"Polyline",
    L"Ray",       L"Spline",     L"Surface", L"Text",  L"Wipeout",        L"Xline",
};

struct InsertionProperties {
  RealProperty angle;
  TextProperty blockname;
  ByteProperty rotate;
  ScaleProperty blockscale;
  bool operator==(const InsertionProperties&) const = default;
};

struct CircleProperties {
  TextProperty circlemode;
  RealProperty circleradius;
  bool operator==(const CircleProperties&) const = default;
};

struct DimensionProperties {
  TextProperty dimensionmode;
  TextProperty dimensionstyle;
  bool operator==(const DimensionProperties&) const = default;
};

struct EllipseProperties {
  TextProperty ellipsemode;
  bool operator==(const EllipseProperties&) const = default;
};

struct HatchProperties {
  ColorProperty backgroundcolor;
  TextProperty hatchmode;
  TextProperty pattern;
  RealProperty patternangle;
  RealProperty patternscale;
  bool operator==(const HatchProperties&) const = default;
};

struct MeshProperties {
  TextProperty meshmode;
  bool operator==(const MeshProperties&) const = default;
};

struct MLeaderProperties {
  TextProperty mleaderstyle;
  bool operator==(const MLeaderProperties&) const = default;
};

struct MlineProperties {
  ByteProperty mlinejustification;
  RealProperty mlinescale;
  TextProperty mlinestyle;
  bool operator==(const MlineProperties&) const = default;
};

struct PolylineProperties {
  RealProperty constantwidth;
  RealProperty elevation;
  bool operator==(const PolylineProperties&) const = default;
};

struct TextProperties {
  RealProperty textheight;
  IntProperty textjustification;
  TextProperty textstyle;
  TextProperty text;
  bool operator==(const TextProperties&) const = default;
};

// The properties an object prescribes; those only entities of some types have are held only
// once given.
struct GraphicProperties {
  PropertyGroup<InsertionProperties> insertion;
  PropertyGroup<CircleProperties> circle;
  ByteProperty closed;
  PropertyGroup<DimensionProperties> dimension;
  PropertyGroup<EllipseProperties> ellipse;
  PropertyGroup<HatchProperties> hatch;
  PropertyGroup<MeshProperties> mesh;
  PropertyGroup<MLeaderProperties> mleader;
  PropertyGroup<MlineProperties> mline;
  ColorProperty patterncolor;
  IntProperty mtextattachmentpoint;
  PropertyGroup<PolylineProperties> polyline;
  PropertyGroup<TextProperties> textual;
  ColorProperty color;
  TextProperty layer;
  TextProperty linetype;
  RealProperty linetypescale;
  LineweightProperty lineweight;
  bool explode = false;
  bool operator==(const GraphicProperties&) const = default;
};

class ObjectDefinition {
 public:
  ObjectDefinition() = default;
  // The display name and the entity types of an obj_type line ("Line, Arc"). An item that
  // is empty after trimming gives the default definition, which is not valid.
  ObjectDefinition(std::wstring displayName, const std::wstring& typeText);

  // A name, at least one type, and a first type that is not the U+0001 marker.
  bool isValid() const;
  // Valid, and the first type is not the placeholder "?".
  bool isDrawable() const;
  // Same types and name (with their case), equal tables, equal graphic properties (numbers
  // within LUPREC, texts without case, colours exactly).
  bool equals(const ObjectDefinition& other) const;
  bool operator==(const ObjectDefinition& other) const { return equals(other); }
  bool operator!=(const ObjectDefinition& other) const { return !equals(other); }

  // Stores an obj_prop value with its choices ("a,b" a list, "lo:hi" a range) in the
  // property named by the keyword; false at the first item that is not accepted (items
  // before it stay stored).
  bool setProperty(const std::wstring& keyword, const std::wstring& value,
                   const std::wstring& choices);
  // Asks the user for the property's value on the command line and stores the answer.
  bool promptProperty(const std::wstring& keyword);

  // Held only once one of them is given.
  PropertyGroup<GraphicProperties> properties;
  // The display name as written in the description.
  std::wstring name;
  CompactList<ODTableDefinition> tables;
  // The entity type keywords as written (trimmed, case kept).
  CompactList<std::wstring> types;

 private:
  // Appends the item of an obj_type line trimmed; false when nothing is left of it.
  bool addType(std::wstring item);
};
