// MLEADER: a multileader from the arrowhead to the landing, with a line of text as its
// content; the style is the current one (CMLEADERSTYLE).
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_misc.h"
#include "entaccess.h"

namespace host::ed {
namespace {

BuiltinTask mleaderCommand() {
  using K = Request::Kind;
  Answer arrow = co_await ask(K::Point,
                              L"Specify leader arrowhead location or [leader Landing first/Content first/"
                              L"Options] <Options>:",
                              L"Landing Content Options");
  if (arrow.status == RTKWORD || arrow.none()) {
    print(L"Only the arrowhead-first order is offered here.\n");
    co_return;
  }
  if (arrow.status != RTNORM) co_return;
  Answer landing = co_await ask(K::Point, L"Specify leader landing location:");
  if (landing.status != RTNORM) co_return;
  Answer text = co_await ask(K::Text, L"Enter text:");
  if (text.cancelled()) co_return;
  auto* leader = new AcDbMLeader();
  AcDbMLeader::Data& d = entData(leader);
  d.leaderPoints.append(worldPoint(arrow.point));
  d.leaderPoints.append(worldPoint(landing.point));
  d.textLocation = worldPoint(landing.point);
  d.text = text.text;
  appendToCurrentSpace(leader);
}

const BuiltinCommand kMleader{L"MLEADER", false, &mleaderCommand};
const BuiltinRegistration registration(kMleader);

}  // namespace
}  // namespace host::ed
