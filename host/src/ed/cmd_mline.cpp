// MLINE: a multiline through the points given, with the current style (CMLSTYLE),
// justification (CMLJUST) and scale (CMLSCALE); the options change them for this and the
// next multilines. Enter or Close ends it; an unknown style asks again.
#include "dbdatabase.h"
#include "dbdict.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edsysvars.h"
#include "edtext.h"
#include "ent_misc.h"
#include "wformat.h"

namespace host::ed {
namespace {

// Positions 0 to 2 match the values of CMLJUST and are cast straight to the multiline
// justification.
const wchar_t* const kJustifications[] = {L"Top", L"Zero", L"Bottom"};

// The id of the multiline style of that name in the current drawing, or kNull.
AcDbObjectId mlineStyle(const std::wstring& name) {
  // Looks the name up in the current drawing's multiline style dictionary. A missing document,
  // dictionary or entry gives the null id.
  EditorDocument* doc = currentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbDictionary* dict = nullptr;
  AcDbObjectId id;
  if (!db || db->getMLStyleDictionary(dict, AcDb::kForRead) != Acad::eOk) return id;
  // On a failed lookup the id is reset, so callers can rely on isNull.
  if (dict->getAt(name.c_str(), id) != Acad::eOk) id = AcDbObjectId::kNull;
  dict->close();
  return id;
}

int justification() {
  int j = sysVarInt(L"CMLJUST");
  // A CMLJUST outside 0 to 2 reads as 0 (Top), which keeps kJustifications indexed in range.
  return j >= 0 && j <= 2 ? j : 0;
}

void showSettings() {
  print(hostFormat(L"Current settings: Justification = %s, Scale = %.2f, Style = ", kJustifications[justification()],
                   sysVarReal(L"CMLSCALE")) +
        toUpper(sysVarText(L"CMLSTYLE")) + L"\n");
}

void makeMline(const AcGePoint3dArray& points, bool closed) {
  // Fewer than two points make no multiline.
  if (points.length() < 2) return;
  auto* mline = new AcDbMline();
  mline->setStyle(mlineStyle(sysVarText(L"CMLSTYLE")));
  mline->setJustification(static_cast<Mline::MlineJustification>(justification()));
  mline->setScale(sysVarReal(L"CMLSCALE"));
  for (int i = 0; i < points.length(); ++i) mline->appendSeg(points[i]);
  mline->setClosedMline(closed);
  appendToCurrentSpace(mline);
}

BuiltinTask mlineCommand() {
  using K = Request::Kind;
  // The start answer is declared outside the loop because it is used after the loop ends. Each
  // option shows the settings again and re-asks, and only a non-keyword answer leaves the loop.
  Answer start;
  for (;;) {
    showSettings();
    start =
        co_await ask(K::Point, L"Specify start point or [Justification/Scale/STyle]:", L"Justification Scale STyle");
    if (start.status != RTKWORD) break;
    if (start.isKeyword(L"Justification")) {
      std::wstring current = toLower(kJustifications[justification()]);
      Answer j = co_await ask(K::Keyword, L"Enter justification type [Top/Zero/Bottom] <" + current + L">:",
                              L"Top Zero Bottom");
      if (j.cancelled()) co_return;
      // Enter leaves CMLJUST as it is. A keyword stores its position, for example Bottom stores 2.
      for (int i = 0; i < 3 && j.status == RTKWORD; ++i)
        if (j.isKeyword(kJustifications[i])) storeSysVar(L"CMLJUST", shortValue(i));
    } else if (start.isKeyword(L"Scale")) {
      Answer s = co_await ask(K::Real, hostFormat(L"Enter mline scale <%.2f>:", sysVarReal(L"CMLSCALE")));
      if (s.cancelled()) co_return;
      if (s.status == RTNORM) {
        // A scale of 0 is refused and the current one kept.
        if (s.real != 0)
          storeSysVar(L"CMLSCALE", realValue(s.real));
        else
          print(L"Requires a nonzero value.\n");
      }
    } else {
      // Asks again until a name exists in the drawing or Enter keeps the current style.
      for (;;) {
        Answer name = co_await ask(K::Name, L"Enter mline style name or [?]:");
        if (name.cancelled()) co_return;
        if (name.none()) break;
        if (mlineStyle(name.text).isNull()) {
          print(L"Cannot find or load mline style \"" + name.text + L"\".\n");
          continue;
        }
        storeSysVar(L"CMLSTYLE", textValue(name.text));
        break;
      }
    }
  }
  if (start.status != RTNORM) co_return;
  AcGePoint3dArray points;
  points.append(worldPoint(start.point));
  for (;;) {
    Answer next = co_await ask(nextPointRequest(points.length()));
    // Enter or cancel both end the point loop and make an open multiline from the points so far.
    if (next.cancelled() || next.none()) break;
    if (undoPoint(next, points)) continue;
    if (next.isKeyword(L"Close")) {
      makeMline(points, true);
      co_return;
    }
    points.append(worldPoint(next.point));
  }
  makeMline(points, false);
}

const BuiltinCommand kMline{L"MLINE", false, &mlineCommand};
const BuiltinRegistration registration(kMline);

}  // namespace
}  // namespace host::ed
