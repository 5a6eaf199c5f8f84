// LINE: one line per segment, made as each end point is given; Enter ends.
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "ent_curves.h"

namespace host::ed {
namespace {

BuiltinTask lineCommand() {
  Answer first = co_await ask(Request::Kind::Point, L"Specify first point:");
  if (first.status != RTNORM) co_return;
  std::vector<AcGePoint3d> points{worldPoint(first.point)};
  for (;;) {
    // One co_await per statement: the compiler mishandles a co_await inside ?:.
    bool canClose = points.size() >= 3;
    AskAwaiter prompt = canClose ? ask(Request::Kind::Point, L"Specify next point or [Close/Undo]:", L"Close Undo")
                                 : ask(Request::Kind::Point, L"Specify next point or [Undo]:", L"Undo");
    Answer next = co_await prompt;
    if (next.cancelled() || next.none()) co_return;
    if (next.isKeyword(L"Undo")) {
      if (points.size() > 1) points.pop_back();  // the segment already made stays
      continue;
    }
    AcGePoint3d end = next.isKeyword(L"Close") ? points.front() : worldPoint(next.point);
    appendToCurrentSpace(new AcDbLine(points.back(), end));
    if (next.isKeyword(L"Close")) co_return;
    points.push_back(end);
  }
}

const BuiltinCommand kLine{L"LINE", false, &lineCommand};
const BuiltinRegistration registration(kLine);

}  // namespace
}  // namespace host::ed
