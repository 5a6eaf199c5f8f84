// POINT: one point per run.
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "ent_misc.h"

namespace host::ed {
namespace {

// Asks for one point and appends an AcDbPoint at its world position only on a normal answer; Enter
// or Esc appends nothing.
BuiltinTask pointCommand() {
  print(L"Current point modes: PDMODE=0 PDSIZE=0.0000\n");
  Answer at = co_await ask(Request::Kind::Point, L"Specify a point:");
  if (at.status == RTNORM) appendToCurrentSpace(new AcDbPoint(worldPoint(at.point)));
}

const BuiltinCommand kPoint{L"POINT", false, &pointCommand};
const BuiltinRegistration registration(kPoint);

}  // namespace
}  // namespace host::ed
