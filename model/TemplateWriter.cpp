/*
 * Writes an object definition as description text, and checks beforehand whether its texts would
 * survive being read back. formatObjectDefinition fills a BlockWriter, which appends one obj_prop
 * line per set property and formats reals with the working database's LUPREC. Small helpers turn
 * colours, layers, scales and codes into the reader's forms. textDescriptionCannotHold runs the
 * same texts through fieldHolds and reports the first one that fails.
 */
#include "model/TemplateWriter.h"

#include <algorithm>
#include <vector>

#include "dbapserv.h"
#include "dbdatabase.h"
#include "model/HostCodes.h"
#include "model/NumberText.h"
#include "model/ObjectDefinition.h"
#include "model/Tolerance.h"

namespace {

// The longest object name the reader takes.
constexpr std::size_t kMaxObjectNameLength = 132;
// The precision of a new drawing, used while no database is working.
constexpr int kDefaultLuprec = 4;

int workingLuprec() {
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // Without a working database the precision falls back to 4 decimals.
  return db != nullptr ? db->luprec() : kDefaultLuprec;
}

template <class T, class F>
std::wstring joined(const std::vector<T>& items, F text) {
  std::wstring result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) result += L", ";
    result += text(items[i]);
  }
  return result;
}

// The first colour as the value and the others as its list, which is how the reader takes
// several colours back: one field of colours joined by ", " would not read as colours.
std::wstring colorsText(const ColorProperty& property) {
  // The caller must give at least one colour, and BlockWriter::colors tests for empty; colours A,
  // B and C come out as "A\tB, C".
  std::wstring text = colorSpecToText(property.colors.front());
  if (property.colors.size() > 1) {
    const std::vector<ColorSpec> others(property.colors.begin() + 1, property.colors.end());
    text += L"\t" + joined(others, [](const ColorSpec& c) { return colorSpecToText(c); });
  }
  return text;
}

std::wstring lineweightText(int weight) {
  // The three negative codes get their names; any other weight, such as 25, is written as its
  // number.
  switch (weight) {
    case -2: return L"ByBlock";
    case -1: return L"ByLayer";
    case -3: return L"Default";
    default: return formatInt(weight);
  }
}

std::wstring mlineJustificationText(int code) {
  switch (code) {
    case 0: return L"Top";
    case 1: return L"Zero";
    case 2: return L"Bottom";
    default: return formatInt(code);
  }
}

// Collects the block text; text, number, flag and colors skip any property that is not set, so an
// unset property writes no line.
class BlockWriter {
 public:
  explicit BlockWriter(int decimals) : decimals_(decimals) {}

  std::wstring real(double value) const { return formatFixed(value, decimals_); }

  // Each line is two tabs, "obj_prop", the keyword and the value, with tabs between them.
  void line(const wchar_t* keyword, const std::wstring& value) {
    text_ += L"\t\tobj_prop\t";
    text_ += keyword;
    text_ += L"\t" + value + L"\n";
  }
  void text(const wchar_t* keyword, const TextProperty& p) {
    if (p.isSet()) line(keyword, p.value);
  }
  void number(const wchar_t* keyword, const RealProperty& p) {
    if (p.isSet()) line(keyword, real(p.value));
  }
  void flag(const wchar_t* keyword, const ByteProperty& p) {
    if (p.isSet()) line(keyword, formatInt(p.value));
  }
  void colors(const wchar_t* keyword, const ColorProperty& p) {
    if (!p.colors.empty()) line(keyword, colorsText(p));
  }
  std::wstring& out() { return text_; }

 private:
  int decimals_;
  std::wstring text_;
};

int highestDefaultPriority(const ObjectDefinition& d) {
  // Starts at 0, so a definition without types, or whose types all have negative defaults, gets
  // priority 0.
  int priority = 0;
  for (const std::wstring& type : d.types) priority = std::max(priority, defaultDrawPriority(type));
  return priority;
}

std::wstring layerText(const TextProperty& layer) {
  std::wstring text = layer.value;
  // A List layer appends its allowed names joined by ", ", and a Range appends its first and last
  // allowed names as "first:last"; other states, or a Range with no names, write only the value.
  if (layer.state == PropertyState::List) {
    text += L"\t" + joined(layer.allowed.vector(), [](const std::wstring& s) { return s; });
  } else if (layer.state == PropertyState::Range && !layer.allowed.empty()) {
    text += L"\t" + layer.allowed.front() + L":" + layer.allowed.back();
  }
  return text;
}

std::wstring scaleText(const AcGeScale3d& s, const BlockWriter& w) {
  // Scales equal within LUPREC collapse to one real; (1, 2, 1) is written as "(", the three reals
  // separated by blanks, and ")".
  if (equalWithinLuprec(s.sy, s.sx) && equalWithinLuprec(s.sz, s.sx)) return w.real(s.sx);
  return L"(" + w.real(s.sx) + L" " + w.real(s.sy) + L" " + w.real(s.sz) + L")";
}

}  // namespace

std::wstring formatObjectDefinition(const ObjectDefinition& d) {
  BlockWriter w(workingLuprec());
  // An empty type list gives no icon and no Circle default below.
  const std::wstring firstType = d.types.empty() ? L"" : d.types.front();
  std::wstring& out = w.out();
  out += L"obj_name\t" + d.name + L"\t1\t" + formatInt(highestDefaultPriority(d));
  if (!firstType.empty()) out += L"\tIcons/" + firstType + L".png";
  out +=
      L"\n\tobj_type\t" + joined(d.types.vector(), [](const std::wstring& s) { return s; }) + L"\n";

  w.colors(L"color", d.properties->color);
  if (d.properties->layer.isSet()) w.line(L"layer", layerText(d.properties->layer));
  w.text(L"linetype", d.properties->linetype);
  w.number(L"linetypeScale", d.properties->linetypescale);
  if (d.properties->lineweight.isSet())
    w.line(L"lineWeight", lineweightText(d.properties->lineweight.value));
  w.number(L"angle", d.properties->insertion->angle);
  w.text(L"blockName", d.properties->insertion->blockname);
  w.flag(L"rotate", d.properties->insertion->rotate);
  if (d.properties->insertion->blockscale.isSet())
    w.line(L"blockScale", scaleText(d.properties->insertion->blockscale.value, w));
  w.text(L"circleMode", d.properties->circle->circlemode);
  w.number(L"circleRadius", d.properties->circle->circleradius);
  // A Circle that sets neither mode nor radius still gets a circleMode line, written as Center.
  if (firstType == L"Circle" && !d.properties->circle->circlemode.isSet() &&
      !d.properties->circle->circleradius.isSet())
    w.line(L"circleMode", L"Center");
  w.flag(L"closed", d.properties->closed);
  w.text(L"dimensionMode", d.properties->dimension->dimensionmode);
  w.text(L"dimensionStyle", d.properties->dimension->dimensionstyle);
  w.text(L"ellipseMode", d.properties->ellipse->ellipsemode);
  w.colors(L"backgroundColor", d.properties->hatch->backgroundcolor);
  w.text(L"hatchMode", d.properties->hatch->hatchmode);
  w.text(L"pattern", d.properties->hatch->pattern);
  w.number(L"patternAngle", d.properties->hatch->patternangle);
  w.number(L"patternScale", d.properties->hatch->patternscale);
  w.text(L"meshMode", d.properties->mesh->meshmode);
  w.text(L"mleaderStyle", d.properties->mleader->mleaderstyle);
  if (d.properties->mline->mlinejustification.isSet())
    w.line(L"mlineJustification",
           mlineJustificationText(d.properties->mline->mlinejustification.value));
  w.number(L"mlineScale", d.properties->mline->mlinescale);
  w.text(L"mlineStyle", d.properties->mline->mlinestyle);
  w.colors(L"patternColor", d.properties->patterncolor);
  if (d.properties->mtextattachmentpoint.isSet())
    w.line(L"mtextAttachmentPoint", mtextAttachmentName(d.properties->mtextattachmentpoint.value));
  w.number(L"constantWidth", d.properties->polyline->constantwidth);
  w.number(L"elevation", d.properties->polyline->elevation);
  w.number(L"textHeight", d.properties->textual->textheight);
  if (d.properties->textual->textjustification.isSet())
    w.line(L"textJustification",
           textJustificationName(d.properties->textual->textjustification.value));
  w.text(L"textStyle", d.properties->textual->textstyle);
  w.text(L"text", d.properties->textual->text);
  return out;
}

namespace {

// Whether one field of a description line holds the text as it is.
bool fieldHolds(const std::wstring& text, const std::wstring& alsoSplitAt = L"") {
  // An empty text or the unset text would read back as unset, so neither can be written.
  if (text.empty() || text == UnsetText) return false;
  // alsoSplitAt adds separators that matter only in some fields: "," for a type in the obj_type
  // list, and "," and ":" for allowed entries, which layerText joins with ", " or ":".
  if (text.find_first_of(L"\t\r\n#" + alsoSplitAt) != std::wstring::npos) return false;
  if (text.find(L"$(") != std::wstring::npos) return false;
  // An empty text returned above, so front and back each name a real character.
  if (text.front() == L' ' || text.back() == L' ' || text.back() == L'\\') return false;
  return true;
}

void check(std::optional<std::wstring>& found, const std::wstring& text,
           const std::wstring& alsoSplitAt = L"") {
  // Only the first failing text is kept; later checks leave found as it is.
  if (!found && !fieldHolds(text, alsoSplitAt)) found = text;
}

void checkText(std::optional<std::wstring>& found, const TextProperty& p) {
  if (!p.isSet()) return;
  check(found, p.value);
  // Allowed entries are checked only for properties that are set.
  for (const std::wstring& entry : p.allowed) check(found, entry, L",:");
}

}  // namespace

std::optional<std::wstring> textDescriptionCannotHold(const ObjectDefinition& d) {
  std::optional<std::wstring> found;
  // Types are checked first, with "," as an extra separator because they are joined into one comma
  // list.
  for (const std::wstring& type : d.types) check(found, type, L",");
  for (const TextProperty* p :
       {&d.properties->layer, &d.properties->linetype, &d.properties->insertion->blockname,
        &d.properties->circle->circlemode, &d.properties->dimension->dimensionmode,
        &d.properties->dimension->dimensionstyle, &d.properties->ellipse->ellipsemode,
        &d.properties->hatch->hatchmode, &d.properties->hatch->pattern,
        &d.properties->mesh->meshmode, &d.properties->mleader->mleaderstyle,
        &d.properties->mline->mlinestyle, &d.properties->textual->textstyle,
        &d.properties->textual->text})
    checkText(found, *p);
  // Last, so that a name made from a property blames the property.
  check(found, d.name);
  // The length bound is tested only when every text passed, so d.name is reported for its length
  // only if nothing earlier failed.
  if (!found && d.name.size() > kMaxObjectNameLength) found = d.name;
  return found;
}
