// Coordinate conversion between the world and the current document's UCS.
#include "acedads.h"
#include "eddocument.h"

using namespace host::ed;

namespace {

enum class Space { World, Ucs, Invalid };

Space spaceOf(const resbuf* rb) {
  if (!rb || rb->restype != RTSHORT) return Space::Invalid;
  switch (rb->resval.rint) {
    case 0: return Space::World;
    case 1:
    case 2: return Space::Ucs;
    default: return Space::Invalid;
  }
}

}  // namespace

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result) {
  const Space source = spaceOf(from);
  const Space target = spaceOf(to);
  if (!pt || !result || source == Space::Invalid || target == Space::Invalid) return RTERROR;
  double point[3] = {pt[0], pt[1], pt[2]};
  double converted[3] = {pt[0], pt[1], pt[2]};
  const EditorDocument* doc = currentDocument();
  if (doc && source != target) {
    // A displacement turns with the axes but does not move with the origin: convert its
    // end and the origin's image and take the difference.
    double zero[3] = {0, 0, 0};
    double base[3] = {0, 0, 0};
    if (source == Space::Ucs) {
      doc->ucsToWorld(point, converted);
      if (disp) doc->ucsToWorld(zero, base);
    } else {
      doc->worldToUcs(point, converted);
      if (disp) doc->worldToUcs(zero, base);
    }
    for (int i = 0; i < 3; ++i) converted[i] -= base[i];
  }
  for (int i = 0; i < 3; ++i) result[i] = converted[i];
  return RTNORM;
}
