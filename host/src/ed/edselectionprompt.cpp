// The "Select objects:" prompt shared by every command that selects.
#include "edselectionprompt.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dbads.h"
#include "dbentity.h"
#include "dbopen.h"
#include "edbuiltins.h"
#include "editor.h"
#include "entity_geometry.h"

namespace host::ed {

namespace {
// The key is the object's old id, and add compares the ids themselves whenever a key matches, so a
// shared key cannot merge two different entities.
std::uint64_t hashOf(AcDbObjectId id) { return static_cast<std::uint64_t>(id.asOldId()); }
}  // namespace

// Brings seen_ up to date with ids_ entries that were appended without indexing. indexed_ counts
// how many leading ids already sit in seen_. For example, after addDistinct moves in five ids,
// indexed_ is 0, and the next index call adds positions 0 to 4.
void ChosenEntities::index() {
  seen_.reserve(ids_.size());
  for (; indexed_ < ids_.size(); ++indexed_) seen_.add(hashOf(ids_[indexed_]), static_cast<std::uint32_t>(indexed_));
}

// Appends the id only if it is not already chosen, so the list keeps the order in which each
// entity was first picked.
void ChosenEntities::add(AcDbObjectId id) {
  index();
  // seen_ holds only keys, so each candidate position it returns is checked against the real id.
  const auto chosen = [&](std::uint32_t at) { return ids_[at] == id; };
  if (seen_.find(hashOf(id), chosen) != vtx::FlatPositions::kNone) return;
  seen_.add(hashOf(id), static_cast<std::uint32_t>(ids_.size()));
  ids_.push_back(id);
  // Every id in ids_ is now in seen_, which keeps the count index relies on correct.
  indexed_ = ids_.size();
}

// Room is reserved up front, then each id goes through the single add. This drops repeats within
// ids as well as those already chosen.
void ChosenEntities::add(const std::vector<AcDbObjectId>& ids) {
  index();
  seen_.reserve(seen_.size() + ids.size());
  ids_.reserve(ids_.size() + ids.size());
  for (AcDbObjectId id : ids) add(id);
}

// When nothing is chosen yet, the list is taken whole with no duplicate check, so the caller must
// pass distinct ids. Indexing is put off until the next add. Otherwise it falls back to the
// checked add.
void ChosenEntities::addDistinct(std::vector<AcDbObjectId> ids) {
  if (ids_.empty())
    ids_ = std::move(ids);
  else
    add(ids);
}

namespace {

// An axis-aligned rectangle in the XY plane; Z plays no part in window tests.
struct Box {
  double minX, minY, maxX, maxY;
};

// Normalises any two opposite corners. For example, (5,1) and (2,4) give min (2,1) and max (5,4).
Box boxOf(const AcGePoint3d& a, const AcGePoint3d& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Edges count as inside.
bool inside(const AcGePoint3d& p, const Box& w) {
  return p.x >= w.minX && p.x <= w.maxX && p.y >= w.minY && p.y <= w.maxY;
}

// Whether the entity, given by its defining points, lies in the window: wholly, or (crossing)
// with its extents meeting it.
bool inWindow(const std::vector<AcGePoint3d>& points, const Box& w, bool crossing) {
  // An entity with no defining points, such as a class definingPoints does not handle, is never
  // selected.
  if (points.empty()) return false;
  if (!crossing) return std::all_of(points.begin(), points.end(), [&](const AcGePoint3d& p) { return inside(p, w); });
  // Crossing mode: grow the entity's extents from its first point, then test the extents for
  // overlap with the window.
  Box e = boxOf(points.front(), points.front());
  for (const AcGePoint3d& p : points) {
    e.minX = std::min(e.minX, p.x);
    e.minY = std::min(e.minY, p.y);
    e.maxX = std::max(e.maxX, p.x);
    e.maxY = std::max(e.maxY, p.y);
  }
  // The overlap test is inclusive. Extents from x 0 to 2 meet a window that starts at x 2.
  return e.minX <= w.maxX && e.maxX >= w.minX && e.minY <= w.maxY && e.maxY >= w.minY;
}

// Turns the stored names back into ids and drops any that no longer resolve or are erased.
std::vector<AcDbObjectId> previousSelection() {
  std::vector<AcDbObjectId> out;
  EditorDocument* doc = currentDocument();
  if (!doc) return out;
  for (const EntityName& name : doc->previousSelection) {
    ads_name n = {name[0], name[1]};
    AcDbObjectId id;
    if (acdbGetObjectId(id, n) == Acad::eOk && !id.isErased()) out.push_back(id);
  }
  return out;
}

// Replaces the stored Previous set only when ids is non-empty, so ending an empty selection keeps
// the older set.
void keepAsPrevious(const std::vector<AcDbObjectId>& ids) {
  EditorDocument* doc = currentDocument();
  if (!doc || ids.empty()) return;
  doc->previousSelection.clear();
  doc->previousSelection.reserve(ids.size());
  for (AcDbObjectId id : ids) {
    ads_name n;
    if (acdbGetAdsName(n, id) == Acad::eOk) doc->previousSelection.push_back({n[0], n[1]});
  }
}

// The last entity in currentSpaceEntities order, or an empty list when the space is empty.
std::vector<AcDbObjectId> lastEntity() {
  std::vector<AcDbObjectId> all = currentSpaceEntities();
  if (all.empty()) return {};
  return {all.back()};
}

}  // namespace

// Each entity of the current space is opened for read. Entities that fail to open are skipped.
std::vector<AcDbObjectId> entitiesInWindow(const AcGePoint3d& a, const AcGePoint3d& b, bool crossing) {
  const Box window = boxOf(a, b);
  std::vector<AcDbObjectId> out;
  for (AcDbObjectId id : currentSpaceEntities()) {
    AcDbEntityPointer ent(id, AcDb::kForRead);
    if (ent.openStatus() == Acad::eOk && inWindow(definingPoints(ent.object()), window, crossing)) out.push_back(id);
  }
  return out;
}

// The prompt follows step_: the two corner steps ask for points. The objects step asks for an
// entity, offers the keywords and sets the objects flag.
Request SelectionPrompt::request() const {
  switch (step_) {
    case Step::FirstCorner: return ask(Request::Kind::Point, L"Specify first corner:").request;
    case Step::OppositeCorner: return ask(Request::Kind::Point, L"Specify opposite corner:").request;
    case Step::Objects: break;
  }
  Request r = ask(Request::Kind::Entity, L"Select objects:", L"Window Last Crossing ALL Previous").request;
  r.objects = true;
  return r;
}

// The printed count is taken before duplicates are dropped, so it includes entities that were
// already chosen.
void SelectionPrompt::found(std::vector<AcDbObjectId> ids, bool distinct) {
  print(std::to_wstring(ids.size()) + L" found\n");
  if (distinct)
    chosen_.addDistinct(std::move(ids));
  else
    chosen_.add(ids);
}

// Returns true while the prompt should be asked again. It returns false once the selection ends or
// is cancelled.
bool SelectionPrompt::take(const Answer& answer) {
  if (answer.cancelled()) {
    cancelled_ = true;
    return false;
  }
  if (step_ != Step::Objects) {
    // Any answer other than a point during a corner step abandons the window and selects nothing.
    if (answer.status != RTNORM) {  // no corner: back to the objects
      step_ = Step::Objects;
    } else if (step_ == Step::FirstCorner) {
      first_ = worldPoint(answer.point);
      step_ = Step::OppositeCorner;
    } else {
      step_ = Step::Objects;
      // The second corner completes the window. crossing_ holds the mode chosen by the keyword.
      found(entitiesInWindow(first_, worldPoint(answer.point), crossing_));
    }
    return true;
  }
  // An empty answer ends selection and saves the chosen ids for a later Previous.
  if (answer.none()) {
    keepAsPrevious(ids());
    return false;
  }
  if (answer.status == RTNORM) {
    found({entityOf(answer)});
  } else if (answer.isKeyword(L"Window") || answer.isKeyword(L"Crossing")) {
    crossing_ = answer.isKeyword(L"Crossing");
    step_ = Step::FirstCorner;
  } else if (answer.isKeyword(L"ALL")) {
    // Passed as distinct, so when nothing is chosen yet the whole list is taken without a
    // duplicate check.
    found(currentSpaceEntities(), true);
  } else if (answer.isKeyword(L"Last")) {
    found(lastEntity());
  } else if (answer.isKeyword(L"Previous")) {
    found(previousSelection());
  }
  return true;
}

}  // namespace host::ed
