/*
 * Starts the interactive drawing of a described object. drawObject checks the object's Object Data
 * tables against those stored in the drawing, asks the user for each property the description
 * leaves open, imports dependencies and sets system variables. runDrawCommand then queues a host
 * command chosen from the object's first type. chooseDrawCommand turns that type and its mode
 * properties into a DrawCommand: a command line, the command name to watch and the callback that
 * finishes each entity, or a kind that only reports. A queued command is handed to
 * g_commandWatcher, which from then on restores the saved variables; every other outcome of
 * runDrawCommand restores them at once.
 */
#include "engine/drawing/DrawObject.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "acedads.h"
#include "afxwin.h"
#include "engine/drawing/FinishDrawn.h"
#include "engine/importing/ImportDependencies.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/Description.h"
#include "model/TextUtil.h"
#include "winuser.h"

namespace {

constexpr const wchar_t* kUndefinedObject = L"error: '%s' undefined\n";
constexpr const wchar_t* kDependenciesFailed =
    L"error: unable to load dependecies for object '%s'\n";
constexpr const wchar_t* kInvalidValue = L"error: invalid value\n";
constexpr const wchar_t* kInvalidObject = L"error: invalid object\n";
constexpr const wchar_t* kTableConflict = L"Error: table '%s' does not match existing definition.";
constexpr const wchar_t* kErrorCaption = L"Error";
constexpr const wchar_t* kNotSupported = L"Drawing not supported.";
constexpr const wchar_t* kMessageCaption = L"VEMTRAX message";

// ---- properties left open by the description ----

template <class P>
bool isOpenValue(const P& p) {
  // A property is open when it is present in some state but still holds its type's unset value.
  return p.state != PropertyState::Unset && P::isUnsetValue(p.value);
}
template <class P>
bool isOpenSingle(const P& p) {
  // A stricter test: the property must also be single-valued and list no allowed values, so a
  // property that offers choices is not asked.
  return p.state == PropertyState::Single && P::isUnsetValue(p.value) && p.allowed.empty();
}
// A colour is open when its first colour is the empty one "*" gives.
bool isOpenValue(const ColorProperty& c) { return !c.colors.empty() && c.colors.front().empty(); }

// Pairs the keyword promptProperty understands with a test. The test resets an open property so
// the prompt can fill it.
struct OpenTest {
  const wchar_t* keyword;
  std::function<bool(ObjectDefinition&)> openThenReset;  // true when open; resets it then
};

template <class P>
OpenTest valueTest(const wchar_t* keyword, P GraphicProperties::*member) {
  // The member pointer is captured by value. The property is reset through properties.edit() only
  // after it was found open.
  return {keyword, [member](ObjectDefinition& d) {
            if (!isOpenValue((*d.properties).*member)) return false;
            (d.properties.edit().*member).reset();
            return true;
          }};
}
template <class Group, class P>
OpenTest nestedTest(const wchar_t* keyword, PropertyGroup<Group> GraphicProperties::*group,
                    P Group::*member, bool (*isOpen)(const P&) = isOpenValue) {
  return {keyword, [group, member, isOpen](ObjectDefinition& d) {
            // Same as valueTest, one group deeper; isOpen lets a property use isOpenSingle instead
            // of isOpenValue.
            if (!isOpen((*((*d.properties).*group)).*member)) return false;
            ((d.properties.edit().*group).edit().*member).reset();
            return true;
          }};
}

// The properties asked at draw time, in the order they are asked.
const std::vector<OpenTest>& openTests() {
  using G = GraphicProperties;
  // Built on the first call. The order of the list is the order of the prompts, so colour is asked
  // before layer and textstyle last.
  static const std::vector<OpenTest> tests = {
      valueTest(L"color", &G::color),
      valueTest(L"layer", &G::layer),
      valueTest(L"linetype", &G::linetype),
      valueTest(L"linetypescale", &G::linetypescale),
      valueTest(L"lineweight", &G::lineweight),
      nestedTest(L"backgroundcolor", &G::hatch, &HatchProperties::backgroundcolor),
      nestedTest(L"blockname", &G::insertion, &InsertionProperties::blockname),
      nestedTest(L"blockscale", &G::insertion, &InsertionProperties::blockscale),
      valueTest(L"closed", &G::closed),
      nestedTest(L"circlemode", &G::circle, &CircleProperties::circlemode),
      nestedTest(L"circleradius", &G::circle, &CircleProperties::circleradius),
      nestedTest(L"dimensionmode", &G::dimension, &DimensionProperties::dimensionmode),
      nestedTest(L"dimensionstyle", &G::dimension, &DimensionProperties::dimensionstyle),
      nestedTest(L"ellipsemode", &G::ellipse, &EllipseProperties::ellipsemode),
      nestedTest(L"meshmode", &G::mesh, &MeshProperties::meshmode),
      nestedTest(L"constantwidth", &G::polyline, &PolylineProperties::constantwidth),
      nestedTest(L"elevation", &G::polyline, &PolylineProperties::elevation),
      nestedTest(L"mleaderstyle", &G::mleader, &MLeaderProperties::mleaderstyle),
      nestedTest(L"mlinejustification", &G::mline, &MlineProperties::mlinejustification),
      nestedTest(L"mlinescale", &G::mline, &MlineProperties::mlinescale, isOpenSingle),
      nestedTest(L"mlinestyle", &G::mline, &MlineProperties::mlinestyle),
      valueTest(L"mtextattachmentpoint", &G::mtextattachmentpoint),
      nestedTest(L"pattern", &G::hatch, &HatchProperties::pattern),
      nestedTest(L"patternangle", &G::hatch, &HatchProperties::patternangle),
      valueTest(L"patterncolor", &G::patterncolor),
      nestedTest(L"hatchmode", &G::hatch, &HatchProperties::hatchmode),
      nestedTest(L"patternscale", &G::hatch, &HatchProperties::patternscale),
      nestedTest(L"rotate", &G::insertion, &InsertionProperties::rotate),
      nestedTest(L"angle", &G::insertion, &InsertionProperties::angle),
      nestedTest(L"text", &G::textual, &TextProperties::text),
      nestedTest(L"textheight", &G::textual, &TextProperties::textheight),
      nestedTest(L"textjustification", &G::textual, &TextProperties::textjustification),
      nestedTest(L"textstyle", &G::textual, &TextProperties::textstyle, isOpenSingle),
  };
  return tests;
}

// Asks every open property; false after a cancelled or invalid answer (reported).
bool askOpenProperties(ObjectDefinition& definition) {
  for (const OpenTest& test : openTests()) {
    if (!test.openThenReset(definition)) continue;
    // A failed prompt stops the loop at once. Properties already reset or answered remain so in
    // the definition.
    if (!definition.promptProperty(test.keyword)) {
      acutPrintf(kInvalidValue);
      return false;
    }
  }
  return true;
}

// ---- command lines ----

// A text the command line carries as one answer: no control character (a newline would end
// it early, a cancel character would cancel the command); at a built-in's prompt also no
// double quote (it opens a quoted answer) and no blank (it ends the answer).
bool fitsCommandLine(std::wstring_view text, bool builtinPrompt) {
  for (wchar_t c : text) {
    if (c < 0x20 || c == 0x7f) return false;
    if (builtinPrompt && (c == L'"' || c == L' ')) return false;
  }
  return true;
}
// Inside double quotes a blank is part of the answer; only a quote would end it early.
bool fitsQuotedAnswer(std::wstring_view text) {
  return fitsCommandLine(text, false) && text.find(L'"') == std::wstring_view::npos;
}

// A real as a command-line answer: six decimals as a rule, every digit when six decimals
// would not give the value back (a tiny scale would otherwise read as 0).
std::wstring realAnswer(double value) {
  wchar_t text[64];
  // For 2.5, "%lf" gives 2.500000, which reads back exactly and is kept. For 1e-9 it gives
  // 0.000000, so "%.17g" is used instead, giving 1.0000000000000001e-09.
  swprintf(text, 64, L"%lf", value);
  if (wcstod(text, nullptr) != value) swprintf(text, 64, L"%.17g", value);
  return text;
}

template <class P>
std::wstring realAnswerIfGiven(const P& p) {
  // An unset property gives an empty answer, which leaves only the surrounding blank in the hatch
  // line, so the prompt takes its default.
  return p.state != PropertyState::Unset && !P::isUnsetValue(p.value) ? realAnswer(p.value)
                                                                      : std::wstring();
}

// By default, collected entities are filtered by the object's types and the command is queued
// again after each run.
DrawCommand queue(std::wstring line, std::wstring watched, DrawCallback callback,
                  bool filter = true, bool repeats = true) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Queue;
  c.line = std::move(line);
  c.watchedName = std::move(watched);
  c.callback = callback;
  c.filterByType = filter;
  c.repeats = repeats;
  return c;
}

DrawCommand kindOnly(DrawCommand::Kind kind) {
  DrawCommand c;
  c.kind = kind;
  return c;
}

DrawCommand hatchCommand(const ObjectDefinition& d) {
  const HatchProperties& h = *d.properties->hatch;
  // Boundary mode draws a polyline instead, unfiltered, and onHatchBoundaryDrawn finishes it.
  if (h.hatchmode.isSet() && h.hatchmode.value == L"boundary")
    return queue(L"_.pline\n", L"pline", onHatchBoundaryDrawn, false);
  const std::wstring pattern = h.pattern.isSet() ? toLowerCopy(h.pattern.value) : std::wstring();
  // A solid fill needs no scale or angle. Neither hatch command repeats.
  if (pattern == L"solid")
    return queue(L"_.-hatch _p SOLID\n", L"-hatch", onHatchDrawn, true, false);
  // The pattern is quoted, so blanks are allowed. For pattern "ansi31", scale 2 and no angle, the
  // line is `_.-hatch _p "ansi31" 2.000000 ` followed by a newline.
  if (!fitsQuotedAnswer(pattern)) return kindOnly(DrawCommand::Kind::InvalidName);
  const std::wstring line = L"_.-hatch _p \"" + pattern + L"\" " +
                            realAnswerIfGiven(h.patternscale) + L" " +
                            realAnswerIfGiven(h.patternangle) + L"\n";
  return queue(line, L"-hatch", onHatchDrawn, true, false);
}

DrawCommand dimensionCommand(const ObjectDefinition& d) {
  const TextProperty& mode = d.properties->dimension->dimensionmode;
  // With no mode the generic dim command is queued. A known mode is matched case-sensitively and
  // names the command: "linear" queues "_.dimlinear" and watches "dimlinear". An unknown mode
  // draws nothing and prints nothing.
  if (!mode.isSet()) return queue(L"_.dim\n", L"dim", onDimensionDrawn);
  static const wchar_t* const kModes[] = {L"aligned", L"angular", L"arc",      L"diameter",
                                          L"jogged",  L"linear",  L"ordinate", L"radius"};
  for (const wchar_t* m : kModes)
    if (mode.value == m)
      return queue(L"_.dim" + mode.value + L"\n", L"dim" + mode.value, onDimensionDrawn);
  return kindOnly(DrawCommand::Kind::Nothing);
}

DrawCommand circleCommand(const ObjectDefinition& d) {
  const TextProperty& mode = d.properties->circle->circlemode;
  // Two- and three-point circles are queued directly. Any mode other than these and "center" draws
  // nothing.
  if (mode.isSet() && mode.value == L"2p")
    return queue(L"_.circle _2p\n", L"circle", onEntityDrawn);
  if (mode.isSet() && mode.value == L"3p")
    return queue(L"_.circle _3p\n", L"circle", onEntityDrawn);
  if (mode.isSet() && mode.value != L"center") return kindOnly(DrawCommand::Kind::Nothing);
  const RealProperty& radius = d.properties->circle->circleradius;
  // With a radius given, only the centre is picked, as a point. Filtering is off because that
  // point is not of the circle's type; onCircleCenterDrawn does the rest.
  if (radius.state != PropertyState::Unset && !RealProperty::isUnsetValue(radius.value))
    return queue(L"_.point\n", L"point", onCircleCenterDrawn, false);
  return queue(L"_.circle\n", L"circle", onEntityDrawn);
}

// The placement commands answer their name prompt (blanks allowed) with the display name.
DrawCommand placementCommand(const std::wstring& command, const ObjectDefinition& d) {
  // The display name is sent as typed, after a blank following the placement command's name.
  // Blanks are allowed here; control characters are not.
  if (!fitsCommandLine(d.name, false)) return kindOnly(DrawCommand::Kind::InvalidName);
  return queue(command + L" " + d.name + L"\n", command, onEntityDrawn);
}

void showNotSupported() {
  CWnd* frame = acedGetAcadFrame();
  // The warning is owned by the main frame when there is one, otherwise it has no owner.
  MessageBox(frame ? frame->GetSafeHwnd() : nullptr, kNotSupported, kMessageCaption,
             MB_ICONWARNING | MB_OK);
}

void writeBack(const std::vector<SysVarValue>& variables) { writeBackVariables(variables); }

DrawCommand blockReferenceCommand(const ObjectDefinition& d) {
  // A block reference with no block name cannot be placed and is reported as not supported.
  if (!d.properties->insertion->blockname.isSet()) return kindOnly(DrawCommand::Kind::NotSupported);
  return placementCommand(L"vemtrax_impl_insrt", d);
}

DrawCommand ellipseCommand(const ObjectDefinition& d) {
  const TextProperty& mode = d.properties->ellipse->ellipsemode;
  // Arc mode answers the ellipse command's first prompt with "arc".
  if (mode.isSet() && mode.value == L"arc")
    return queue(L"_.ellipse arc\n", L"ellipse", onDimensionDrawn);
  return queue(L"_.ellipse\n", L"ellipse", onDimensionDrawn);
}

DrawCommand meshCommand(const ObjectDefinition& d) {
  const TextProperty& mode = d.properties->mesh->meshmode;
  if (!mode.isSet()) return queue(L"_.mesh\n", L"mesh", onEntityDrawn);
  // The mode answers the mesh prompt, so a blank or quote in it makes the name invalid.
  if (!fitsCommandLine(mode.value.str(), true)) return kindOnly(DrawCommand::Kind::InvalidName);
  return queue(L"_.mesh " + mode.value + L"\n", L"mesh", onEntityDrawn);
}

DrawCommand mlineCommand(const ObjectDefinition& d) {
  const TextProperty& style = d.properties->mline->mlinestyle;
  if (!style.isSet()) return queue(L"_.mline\n", L"mline", onMlineDrawn);
  // The style prompt ends at a blank: a name with blanks would answer later prompts.
  if (!fitsCommandLine(style.value.str(), true)) return kindOnly(DrawCommand::Kind::InvalidName);
  return queue(L"_.mline _style " + style.value + L"\n", L"mline", onMlineDrawn);
}

}  // namespace

DrawCommand chooseDrawCommand(const ObjectDefinition& d) {
  // Only the first type chooses the command, and the type is matched regardless of case.
  if (d.types.empty()) return kindOnly(DrawCommand::Kind::Nothing);
  const std::wstring& type = d.types.front();
  auto is = [&](const wchar_t* keyword) { return equalsNoCase(type, keyword); };
  if (is(L"3DFace")) return queue(L"_.3dface\n", L"3dface", onEntityDrawn);
  if (is(L"3DPolyline")) return queue(L"_.3dpoly\n", L"3dpoly", on3dPolylineDrawn);
  if (is(L"Arc")) return queue(L"_.arc\n", L"arc", onEntityDrawn);
  if (is(L"BlockReference")) return blockReferenceCommand(d);
  if (is(L"Circle")) return circleCommand(d);
  if (is(L"Dimension")) return dimensionCommand(d);
  if (is(L"Ellipse")) return ellipseCommand(d);
  if (is(L"Hatch")) return hatchCommand(d);
  if (is(L"Line")) return queue(L"_.line\n", L"line", onEntityDrawn);
  if (is(L"Mesh")) return meshCommand(d);
  if (is(L"MLeader")) return queue(L"_.mleader\n", L"mleader", onMLeaderDrawn);
  if (is(L"Mline")) return mlineCommand(d);
  if (is(L"MPolygon")) return queue(L"_.mpolygon\n", L"mpolygon", onMPolygonDrawn);
  if (is(L"MText")) return placementCommand(L"vemtrax_impl_mtxt", d);
  if (is(L"Point")) return queue(L"_.point\n", L"point", onEntityDrawn);
  if (is(L"Polyline")) return queue(L"_.pline\n", L"pline", onPolylineDrawn);
  if (is(L"Ray")) return queue(L"_.ray\n", L"ray", onEntityDrawn);
  if (is(L"Spline")) return queue(L"_.spline\n", L"spline", onSplineDrawn);
  if (is(L"Text")) return placementCommand(L"vemtrax_impl_txt", d);
  if (is(L"Wipeout")) return queue(L"_.wipeout\n", L"wipeout", onEntityDrawn);
  if (is(L"Xline")) return queue(L"_.xline\n", L"xline", onEntityDrawn);
  // A type not listed shows the not-supported message box.
  return kindOnly(DrawCommand::Kind::NotSupported);
}

void runDrawCommand(ObjectDefinition* definition, bool repeat,
                    const std::vector<SysVarValue>& savedVariables) {
  // A null or typeless definition is reported, and the variables drawObject changed are written
  // back.
  if (!definition || definition->types.empty()) {
    acutPrintf(kInvalidObject);
    writeBack(savedVariables);
    return;
  }
  // The main window takes the keyboard, so that what follows is typed into the command line.
  if (CWnd* frame = acedGetAcadFrame()) frame->SetFocus();
  // Detaching first ensures the watcher is not registered twice, and that it follows the database
  // that is working now.
  g_commandWatcher.detach();
  g_commandWatcher.attach();
  const DrawCommand command = chooseDrawCommand(*definition);
  switch (command.kind) {
    // From here the watcher writes the saved variables back when the command ends, is cancelled or
    // fails. The definition pointer, which points into description.currentObject, must stay valid
    // until then.
    case DrawCommand::Kind::Queue:
      // A command that does not repeat, such as the hatch commands, runs once even when the caller
      // asks to repeat.
      g_commandWatcher.start(command.watchedName, command.callback, definition,
                             repeat && command.repeats, command.line, command.filterByType,
                             savedVariables);
      return;
    case DrawCommand::Kind::NotSupported: showNotSupported(); break;
    case DrawCommand::Kind::InvalidName: acutPrintf(kInvalidValue); break;
    case DrawCommand::Kind::Nothing: break;
  }
  writeBack(savedVariables);
}

void drawObject(Description& description, const std::wstring& name) {
  // The key is looked up exactly as given; unlike applyObjectByName, the name is not lowered here.
  auto entry = description.objects.find(name);
  if (entry == description.objects.end()) {
    acutPrintf(kUndefinedObject, name.c_str());
    return;
  }
  // The slot is overwritten below: a draw still following it ends first.
  g_commandWatcher.endDraw();
  // From here the draw works on currentObject, and the watcher keeps a pointer into it.
  description.currentObject = entry->second;
  ObjectDefinition& definition = description.currentObject.definition;

  AcDbObjectId* odDictionary = getCurrentODDictionaryId();
  // The first table that does not match its stored definition stops the draw with a message box,
  // before anything is asked or changed.
  for (const ODTableDefinition& table : definition.tables) {
    if (storedTableMatches(table, odDictionary)) continue;
    wchar_t text[512];
    swprintf(text, 512, kTableConflict, table.name.c_str());
    MessageBox(nullptr, text, kErrorCaption, MB_ICONERROR | MB_OK);
    return;
  }
  // A cancelled or invalid answer ends the draw before any import or variable change.
  if (!askOpenProperties(definition)) return;
  if (!loadObjectDependencies(definition, description)) {
    acutPrintf(kDependenciesFailed, definition.name.c_str());
    return;
  }
  // Description-wide variables are written without a snapshot and are never restored; only the
  // object's own variables are.
  for (const SysVarValue& variable : description.variables) variable.write();
  std::vector<SysVarValue> saved = description.currentObject.variables;
  // Each object variable's present value is read into saved before the object's value is written.
  // saved thus holds the values to restore, in the same order, and writeBackVariables walks it
  // last first.
  for (std::size_t i = 0; i < saved.size(); ++i) {
    saved[i].read();
    description.currentObject.variables[i].write();
  }
  // Drawing from a description always asks for repetition; the chosen command may still refuse it.
  runDrawCommand(&definition, true, saved);
}
