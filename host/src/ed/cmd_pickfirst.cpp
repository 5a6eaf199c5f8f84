// PICKFIRST: sets the pick-first set as the user's clicks in the drawing do with no
// command running, so scripts can reach what acts on it. Entities are named by handle,
// by a window (those lying wholly inside it) or all at once; Enter makes them the
// pick-first set and pickfirstModified fires. Clear empties the set.
#include <algorithm>
#include <vector>

#include "dbads.h"
#include "dbentity.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edselection.h"
#include "entity_geometry.h"

namespace host::ed {
namespace {

bool inside(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

std::vector<AcDbObjectId> inWindow(const AcGePoint3d& a, const AcGePoint3d& b) {
  std::vector<AcDbObjectId> out;
  for (AcDbObjectId id : currentSpaceEntities()) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() != Acad::eOk) continue;
    std::vector<AcGePoint3d> points = definingPoints(ent.object());
    if (!points.empty() &&
        std::all_of(points.begin(), points.end(), [&](const AcGePoint3d& p) { return inside(p, a, b); }))
      out.push_back(id);
  }
  return out;
}

void makePickfirst(const std::vector<AcDbObjectId>& ids) {
  EditorDocument* doc = currentDocument();
  if (!doc) return;
  std::vector<EntityName> names;
  for (AcDbObjectId id : ids) {
    ads_name n;
    if (acdbGetAdsName(n, id) == Acad::eOk) names.push_back({n[0], n[1]});
  }
  setPickfirst(*doc, std::move(names));
}

BuiltinTask pickfirstCommand() {
  using K = Request::Kind;
  std::vector<AcDbObjectId> chosen;
  auto add = [&](const std::vector<AcDbObjectId>& ids) {
    for (AcDbObjectId id : ids)
      if (std::find(chosen.begin(), chosen.end(), id) == chosen.end()) chosen.push_back(id);
    print(std::to_wstring(ids.size()) + L" found\n");
  };
  for (;;) {
    Answer a = co_await ask(K::Entity, L"Select objects for the pick-first set or [All/Window/Clear]:",
                            L"All Window Clear");
    if (a.cancelled()) co_return;
    if (a.none()) break;
    if (a.isKeyword(L"Clear")) {
      makePickfirst({});
      co_return;
    }
    if (a.isKeyword(L"All")) {
      add(currentSpaceEntities());
    } else if (a.isKeyword(L"Window")) {
      Answer first = co_await ask(K::Point, L"Specify first corner:");
      if (first.status != RTNORM) co_return;
      Answer second = co_await ask(K::Point, L"Specify opposite corner:");
      if (second.status != RTNORM) co_return;
      add(inWindow(worldPoint(first.point), worldPoint(second.point)));
    } else {
      add({entityOf(a)});
    }
  }
  makePickfirst(chosen);
}

const BuiltinCommand kPickfirst{L"PICKFIRST", false, &pickfirstCommand, true};
const BuiltinRegistration registration(kPickfirst);

}  // namespace
}  // namespace host::ed
