/*
 * Maps host integer codes to values and names through fixed tables. Unit codes index a
 * metres-per-unit array, and entity keywords are looked up in a priority table. Attachment and
 * justification codes index name arrays in both directions. Each lookup checks its range or falls
 * back to a default, and the two reverse name lookups share one case-insensitive linear search.
 */
#include "model/HostCodes.h"

#include <iterator>

#include "model/TextUtil.h"

namespace {

// Indexed by INSUNITS code 0 to 20.
const double kMetresPerUnit[] = {
    1.0,             // unitless
    0.0254,          // inches
    0.3048,          // feet
    1609.344,        // miles
    0.001,           // millimetres
    0.01,            // centimetres
    1.0,             // metres
    1000.0,          // kilometres
    2.54e-8,         // microinches
    2.54e-5,         // mils
    0.9144,          // yards
    1e-10,           // angstroms
    1e-9,            // nanometres
    1e-6,            // microns
    0.1,             // decimetres
    10.0,            // decametres
    100.0,           // hectometres
    1e9,             // gigametres
    149597870700.0,  // astronomical units
    9.461e15,        // light years
    3.086e16,        // parsecs
};

// One row of the keyword table. Keywords are written in lower case, so a lower-cased input can be
// compared with them directly.
struct Priority {
  const wchar_t* keyword;
  int priority;
};

const Priority kPriorities[] = {
    {L"hatch", 0},         {L"3dsolid", 4000},  {L"mesh", 4000},
    {L"mline", 4000},      {L"mpolygon", 4000}, {L"polyfacemesh", 4000},
    {L"surface", 4000},    {L"xline", 4000},    {L"3dface", 5000},
    {L"3dpolyline", 5000}, {L"arc", 5000},      {L"circle", 5000},
    {L"ellipse", 5000},    {L"line", 5000},     {L"polyline", 5000},
    {L"ray", 5000},        {L"spline", 5000},   {L"wipeout", 5000},
    {L"dimension", 6000},  {L"mleader", 6000},  {L"blockreference", 8000},
    {L"point", 8500},      {L"mtext", 9000},    {L"text", 9000},
};
// Given to every keyword missing from kPriorities. For example, "Leader" gets 7000, which sits
// between dimensions (6000) and block references (8000).
constexpr int kOtherPriority = 7000;

// Indexed by attachment code - 1.
const wchar_t* const kAttachmentNames[] = {
    L"TopLeft",    L"TopCenter",    L"TopRight",    L"MiddleLeft", L"MiddleCenter", L"MiddleRight",
    L"BottomLeft", L"BottomCenter", L"BottomRight", L"BaseLeft",   L"BaseCenter",   L"BaseRight",
    L"BaseAlign",  L"BottomAlign",  L"MiddleAlign", L"TopAlign",   L"BaseFit",      L"BottomFit",
    L"MiddleFit",  L"TopFit",       L"BaseMid",     L"BottomMid",  L"MiddleMid",    L"TopMid",
};

// Indexed by justification code.
const wchar_t* const kJustificationNames[] = {
    L"Left",         L"Center",      L"Right",      L"Aligned",      L"Middle",
    L"Fit",          L"TopLeft",     L"TopCenter",  L"TopRight",     L"MiddleLeft",
    L"MiddleCenter", L"MiddleRight", L"BottomLeft", L"BottomCenter", L"BottomRight",
};

// Lower-cases every entry on each call and returns the first position whose name matches. For
// example, "middlecenter" in kAttachmentNames gives 4.
template <size_t N>
int indexOfName(const wchar_t* const (&names)[N], const std::wstring& name) {
  const std::wstring lower = toLowerCopy(name);
  for (size_t i = 0; i < N; ++i)
    if (toLowerCopy(names[i]) == lower) return static_cast<int>(i);
  return -1;
}

}  // namespace

double insunitsToMetres(int insunits) {
  // A negative code, or any code of 21 or above, falls back to 1.0, the same factor as unitless.
  if (insunits < 0 || insunits >= static_cast<int>(std::size(kMetresPerUnit))) return 1.0;
  return kMetresPerUnit[insunits];
}

int defaultDrawPriority(const std::wstring& keyword) {
  const std::wstring lower = toLowerCopy(keyword);
  // Linear scan over the table: "Circle" lowers to "circle" and returns 5000.
  for (const Priority& entry : kPriorities)
    if (lower == entry.keyword) return entry.priority;
  return kOtherPriority;
}

std::wstring mtextAttachmentName(int code) {
  // Codes are 1-based, so code 1 reads entry 0 ("TopLeft") and code 24 reads the last entry.
  if (code < 1 || code > static_cast<int>(std::size(kAttachmentNames))) return L"";
  return kAttachmentNames[code - 1];
}

std::wstring textJustificationName(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kJustificationNames))) return L"";
  return kJustificationNames[code];
}

int mtextAttachmentFromName(const std::wstring& name) {
  const int index = indexOfName(kAttachmentNames, name);
  // Shifts the 0-based index back to the 1-based code: "MiddleCenter", found at 4, gives 5, while
  // a miss stays -1.
  return index < 0 ? -1 : index + 1;
}

int textJustificationFromName(const std::wstring& name) {
  // Justification codes start at 0, so the index is the code itself: "MiddleCenter" gives 10.
  return indexOfName(kJustificationNames, name);
}
