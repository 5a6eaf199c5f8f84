// Shared pieces of the built-in commands.
#include "edbuiltins.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <numbers>

#include "dbads.h"
#include "dbblockrecord.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "dbopen.h"
#include "editor.h"
#include "gepnt3d.h"

namespace host::ed {

// Takes ownership of entity. On success it is appended to the current space, closed, and its id is
// written through id when given. On any failure it is deleted and false is returned, so the caller
// must not touch the pointer afterwards either way.
bool appendToCurrentSpace(AcDbEntity* entity, AcDbObjectId* id) {
  EditorDocument* doc = currentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbBlockTableRecord* space = nullptr;
  if (!db || acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return false;
  }
  AcDbObjectId newId;
  Acad::ErrorStatus es = space->appendAcDbEntity(newId, entity);
  // The space is closed before the status is checked, so it is closed on both paths.
  space->close();
  if (es != Acad::eOk) {
    delete entity;
    return false;
  }
  entity->close();
  if (id) *id = newId;
  return true;
}

// Without a current document the UCS coordinates are returned unchanged as world coordinates.
AcGePoint3d worldPoint(const double ucs[3]) {
  double w[3] = {ucs[0], ucs[1], ucs[2]};
  if (EditorDocument* doc = currentDocument()) doc->ucsToWorld(ucs, w);
  return AcGePoint3d(w[0], w[1], w[2]);
}

// Accepts only 1 to 16 hex digits. The handle must name an existing, non-erased object that opens
// as an entity, and its old id is then written to oldId.
bool entityByHandle(const std::wstring& handle, std::int64_t& oldId) {
  if (handle.empty() || handle.size() > 16 ||
      !std::all_of(handle.begin(), handle.end(), [](wchar_t c) { return std::iswxdigit(c) != 0; }))
    return false;
  EditorDocument* doc = currentDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  AcDbObjectId id;
  if (!db || db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk || id.isNull() || id.isErased())
    return false;
  AcDbEntity* ent = nullptr;
  if (acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk) return false;  // not an entity
  ent->close();
  oldId = id.asOldId();
  return true;
}

// Turns the old id that an Entity answer carries back into an object id.
AcDbObjectId entityOf(const Answer& answer) {
  AcDbObjectId id;
  id.setFromOldId(static_cast<Adesk::IntPtr>(answer.entity));
  return id;
}

namespace {

AcDbDatabase* currentDatabase() {
  EditorDocument* doc = currentDocument();
  return doc ? doc->database() : nullptr;
}

// Iterates from the start of the block, skipping erased entities, and appends each id in iteration
// order. If no iterator can be made, nothing is added.
void appendEntitiesOf(const AcDbBlockTableRecord* block, std::vector<AcDbObjectId>& out) {
  AcDbBlockTableRecordIterator* it = nullptr;
  if (block->newIterator(it, true, true) != Acad::eOk) return;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) == Acad::eOk) out.push_back(id);
  }
  delete it;
}

}  // namespace

// Returns an empty list when there is no database or the current space cannot be opened.
std::vector<AcDbObjectId> currentSpaceEntities() {
  std::vector<AcDbObjectId> out;
  AcDbDatabase* db = currentDatabase();
  AcDbObjectPointer<AcDbBlockTableRecord> space;
  if (db && space.open(db->currentSpaceId(), AcDb::kForRead) == Acad::eOk) appendEntitiesOf(space.object(), out);
  return out;
}

// Gathers the entities of every block record that reports isLayout, in block-table order. Returns
// an empty list without a database.
std::vector<AcDbObjectId> layoutEntities() {
  std::vector<AcDbObjectId> out;
  AcDbDatabase* db = currentDatabase();
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return out;
  AcDbBlockTableIterator* it = nullptr;
  table->newIterator(it);
  // The table is closed as soon as the iterator exists. Each record is then opened and closed in
  // turn once its entities are taken.
  table->close();
  for (; it && !it->done(); it->step()) {
    AcDbBlockTableRecord* block = nullptr;
    if (it->getRecord(block, AcDb::kForRead) != Acad::eOk) continue;
    if (block->isLayout()) appendEntitiesOf(block, out);
    block->close();
  }
  delete it;
  return out;
}

// Returns a null id when there is no database or no block of that name.
AcDbObjectId blockNamed(const std::wstring& name) {
  AcDbDatabase* db = currentDatabase();
  AcDbBlockTable* table = nullptr;
  AcDbObjectId id;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
  if (table->getAt(name.c_str(), id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}

// count is the number of points so far: Undo is offered from two points and Close from three; e.g.
// count 3 offers Close and Undo.
Request nextPointRequest(int count) {
  if (count <= 1) return ask(Request::Kind::Point, L"Specify next point:").request;
  if (count == 2) return ask(Request::Kind::Point, L"Specify next point or [Undo]:", L"Undo").request;
  return ask(Request::Kind::Point, L"Specify next point or [Close/Undo]:", L"Close Undo").request;
}

// Returns true for any Undo answer, even when no point was removed, because the first point is
// always kept.
bool undoPoint(const Answer& answer, AcGePoint3dArray& points) {
  if (!answer.isKeyword(L"Undo")) return false;
  if (points.length() > 1) points.removeLast();
  return true;
}

// Builds a Real request, with keywords split as ask splits them, and stores the positive flag on
// it.
Request realRequest(const std::wstring& prompt, const wchar_t* keywords, bool positive) {
  Request r = ask(Request::Kind::Real, prompt, keywords).request;
  r.positive = positive;
  return r;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A typed answer is the distance itself; a picked point gives its world distance from base.
double distanceOf(const Answer& answer, const AcGePoint3d& base) {
  if (!answer.isPoint) return answer.real;
  return worldPoint(answer.point).distanceTo(base);
}

// Finds the circle through a, b and c in the XY plane, with the center at a's Z. d is zero for
// collinear or coincident points, and then false is returned. E.g. a(0,0), b(2,0), c(0,2) give d=8
// and a center at (1,1) with radius sqrt 2.
bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center,
                   double& radius) {
  double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return false;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  center = AcGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z);
  radius = std::hypot(a.x - center.x, a.y - center.y);
  return true;
}

// Converts the document's pickfirst entity names to object ids, skipping names that no longer
// resolve.
std::vector<AcDbObjectId> pickfirstIds() {
  std::vector<AcDbObjectId> out;
  EditorDocument* doc = currentDocument();
  if (!doc) return out;
  for (const EntityName& name : doc->pickfirst) {
    ads_name n = {name[0], name[1]};
    AcDbObjectId id;
    if (acdbGetObjectId(id, n) == Acad::eOk) out.push_back(id);
  }
  return out;
}

}  // namespace host::ed
