// ROTATE: turns the selected entities about a base point, by an angle in degrees or
// towards a point (counter-clockwise, ANGBASE 0).
#include <cmath>

#include "dbentity.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edselectionprompt.h"
#include "ent_transform.h"
#include "gemat3d.h"

namespace host::ed {
namespace {

BuiltinTask rotateCommand() {
  using K = Request::Kind;
  print(L"Current positive angle in UCS: ANGDIR=counterclockwise ANGBASE=0\n");
  // Feeds each answer to SelectionPrompt until take returns false. Esc ends the command before
  // anything is turned.
  SelectionPrompt selection;
  for (;;) {
    Answer a = co_await ask(selection.request());
    if (a.cancelled()) co_return;
    if (!selection.take(a)) break;
  }
  if (selection.ids().empty()) co_return;
  Answer base = co_await ask(K::Point, L"Specify base point:");
  if (base.status != RTNORM) co_return;
  AcGePoint3d center = worldPoint(base.point);
  // A Distance request takes either a typed number in degrees or a picked point. Enter leaves the
  // turn at 0, so entities are still transformed, by a zero rotation.
  Answer angle = co_await ask(K::Distance, L"Specify rotation angle or [Copy/Reference] <0>:", L"Copy Reference");
  if (angle.cancelled()) co_return;
  if (angle.status == RTKWORD) {
    print(L"That option is not offered here.\n");
    co_return;
  }
  double turn = 0;
  if (angle.status == RTNORM) {
    if (angle.isPoint) {
      AcGePoint3d to = worldPoint(angle.point);
      // The angle in radians of the picked point's offset from the base point, measured from +X;
      // e.g. an offset of (1,1) turns by pi/4.
      turn = std::atan2(to.y - center.y, to.x - center.x);
    } else {
      turn = radians(angle.real);
    }
  }
  // One matrix about Z through the base point serves every entity. An entity that cannot be opened
  // for write or transformed is reported, and the rest still turn.
  AcGeMatrix3d xform = AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, center);
  for (AcDbObjectId id : selection.ids()) {
    AcDbEntityPointer ent(id, AcDb::kForWrite);
    if (ent.openStatus() != Acad::eOk || AcDbEntHost::transformEntity(ent.object(), xform) != Acad::eOk)
      print(L"An object could not be rotated.\n");
  }
}

const BuiltinCommand kRotate{L"ROTATE", false, &rotateCommand};
const BuiltinRegistration registration(kRotate);

}  // namespace
}  // namespace host::ed
