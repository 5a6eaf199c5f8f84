/*
 * Implements the shared drawing operations on the working database. Objects are opened through
 * AcDbObjectPointer, so each is closed when its pointer leaves scope. Blocks are found by name
 * with blockIdOf. Splines are closed in one of two ways: through a curve rebuilt from their fit
 * points, or by rewriting their NURBS data with the closed flag set. A new entity is handed to an
 * object pointer before it is appended, so that the pointer settles whether the entity is closed
 * or deleted.
 */
#include "engine/drawing/DrawingUtils.h"

#include <memory>

#include "acedads.h"
#include "dbads.h"
#include "dbapserv.h"
#include "dbblocktable.h"
#include "dbdatabase.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbopen.h"
#include "genurb3d.h"
#include "model/DrawingLookup.h"

void setPickfirst(const std::vector<AcDbObjectId>& ids) {
  // The old pick-first set is cleared first, so an early return below leaves nothing selected
  // rather than the previous selection.
  acedSSSetFirst(nullptr, nullptr);
  ads_name set = {0, 0};
  // Adding a null entity creates the empty selection set that the ids are then added to.
  if (acedSSAdd(nullptr, nullptr, set) != RTNORM) return;
  for (const AcDbObjectId& id : ids) {
    ads_name entity = {0, 0};
    // An id that has no ads name is skipped silently, so the set can hold fewer entities than the
    // list.
    if (acdbGetAdsName(entity, id) == Acad::eOk) acedSSAdd(entity, set, set);
  }
  acedSSSetFirst(set, nullptr);
  // The local set is freed once it has been handed to acedSSSetFirst.
  acedSSFree(set);
}

int countAttributeDefinitions(const std::wstring& blockName) {
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockIdOf(blockName), AcDb::kForRead);
  if (!block) return 0;
  AcDbBlockTableRecordIterator* raw = nullptr;
  // The iterator starts at the beginning and skips erased entities, so erased attribute
  // definitions are not counted.
  if (block->newIterator(raw, true, true) != Acad::eOk) return 0;
  // The iterator is deleted on every return path.
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  int count = 0;
  for (it->start(true, true); !it->done(); it->step(true, true)) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    // An entity that cannot be opened for read is not counted.
    if (entity && entity->isKindOf(AcDbAttributeDefinition::desc())) ++count;
  }
  return count;
}

namespace {

// Rebuilds a geometric curve from the spline's fit points and tangents, closes it, and writes its
// fit points back with the spline's own degree and fit tolerance; any failed read leaves the
// spline unchanged.
void closeThroughFitPoints(AcDbSpline* spline) {
  AcGePoint3dArray points;
  int degree = 3;
  double fitTolerance = 0.0;
  bool tangentsExist = false;
  AcGeVector3d startTangent, endTangent;
  if (spline->getFitData(points, degree, fitTolerance, tangentsExist, startTangent, endTangent) !=
      Acad::eOk)
    return;
  const AcGeTol& zero = AcGeContext::gTol;
  // A tangent equal to kIdentity within the global tolerance is treated as absent, even when the
  // spline reports tangents.
  const bool useStart = tangentsExist && !startTangent.isEqualTo(AcGeVector3d::kIdentity, zero);
  const bool useEnd = tangentsExist && !endTangent.isEqualTo(AcGeVector3d::kIdentity, zero);
  AcGeTol tolerance;
  // The spline's fit tolerance becomes the equal-point tolerance used when the curve is fitted.
  tolerance.setEqualPoint(fitTolerance);
  AcGeNurbCurve3d curve(points, startTangent, endTangent, useStart, useEnd, tolerance);
  curve.makeClosed();

  AcGePoint3dArray closedPoints;
  AcGeTol closedTolerance;
  bool closedTangentsExist = false;
  AcGeVector3d closedStart, closedEnd;
  // A curve that lost its fit data cannot give the spline new points.
  if (!curve.getFitData(closedPoints, closedTolerance, closedTangentsExist, closedStart, closedEnd))
    return;
  spline->setFitData(closedPoints, degree, fitTolerance, closedStart, closedEnd);
}

// Only the closed flag changes; degree, control points, knots and weights are written back as
// read.
void closeControlPolygon(AcDbSpline* spline) {
  int degree = 3;
  bool rational = false, closed = false, periodic = false;
  AcGePoint3dArray controlPoints;
  AcGeDoubleArray knots, weights;
  double controlPointTolerance = 0.0, knotTolerance = 0.0;
  if (spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights,
                           controlPointTolerance, knotTolerance) != Acad::eOk)
    return;
  if (closed) return;
  spline->setNurbsData(degree, rational, true, periodic, controlPoints, knots, weights,
                       controlPointTolerance, knotTolerance);
}

}  // namespace

void closeSpline(AcDbSpline* spline) {
  if (!spline) return;
  // A spline with fit data is closed through its fit points; any other spline is closed through
  // its control polygon.
  if (spline->hasFitData())
    closeThroughFitPoints(spline);
  else
    closeControlPolygon(spline);
}

void appendEntityToBlock(AcDbEntity* entity, const std::wstring& blockName) {
  if (!entity) return;
  AcDbObjectPointer<AcDbBlockTableRecord> block(blockIdOf(blockName), AcDb::kForWrite);
  // Closes the entity once appended, or deletes it when it could not be.
  AcDbObjectPointer<AcDbEntity> owned;
  owned.acquire(entity);
  if (block) block->appendAcDbEntity(owned.object());
}
