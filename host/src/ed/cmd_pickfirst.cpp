// PICKFIRST: sets the pick-first set as the user's clicks in the drawing do with no
// command running, so scripts can reach what acts on it. Entities are named by handle,
// by a window (those lying wholly inside it) or all at once; Enter makes them the
// pick-first set and pickfirstModified fires. Clear empties the set.
#include <vector>

#include "dbads.h"
#include "dbentity.h"
#include "dbopen.h"
#include "edbuiltin.h"
#include "edbuiltins.h"
#include "editor.h"
#include "edselection.h"
#include "edselectionprompt.h"

namespace host::ed {
namespace {

void makePickfirst(const std::vector<AcDbObjectId>& ids) {
  EditorDocument* doc = currentDocument();
  if (!doc) return;
  std::vector<EntityName> names;
  names.reserve(ids.size());
  for (AcDbObjectId id : ids) {
    ads_name n;
    if (acdbGetAdsName(n, id) == Acad::eOk) names.push_back({n[0], n[1]});
  }
  setPickfirst(*doc, std::move(names));
}

BuiltinTask pickfirstCommand() {
  using K = Request::Kind;
  ChosenEntities chosen;
  auto add = [&](const std::vector<AcDbObjectId>& ids) {
    chosen.add(ids);
    print(std::to_wstring(ids.size()) + L" found\n");
  };
  for (;;) {
    Request objects =
        ask(K::Entity, L"Select objects for the pick-first set or [All/Window/Clear]:", L"All Window Clear").request;
    objects.objects = true;
    Answer a = co_await ask(objects);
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
      add(entitiesInWindow(worldPoint(first.point), worldPoint(second.point), false));
    } else {
      add({entityOf(a)});
    }
  }
  makePickfirst(chosen.ids());
}

const BuiltinCommand kPickfirst{L"PICKFIRST", false, &pickfirstCommand, true};
const BuiltinRegistration registration(kPickfirst);

}  // namespace
}  // namespace host::ed
