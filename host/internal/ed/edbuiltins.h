#pragma once
// What the built-in commands share: making entities in the current space, and the
// prompts several of them ask (entities, selections, positive values).
#include <cstdint>
#include <string>
#include <vector>

#include "dbid.h"
#include "edbuiltin.h"
#include "eddocument.h"
#include "gearrays.h"

class AcDbEntity;
class AcGePoint3d;

namespace host::ed {

// Appends a new entity to the current space of the current document's drawing (it gets
// the drawing's current properties) and closes it; objectAppended fires before this
// returns. Deletes the entity and returns false when it cannot be appended.
bool appendToCurrentSpace(AcDbEntity* entity, AcDbObjectId* id = nullptr);
// A point typed in the current document's UCS, in world coordinates.
AcGePoint3d worldPoint(const double ucs[3]);

// The entity of the current document's drawing that has this handle (hex digits).
bool entityByHandle(const std::wstring& handle, std::int64_t& oldId);
AcDbObjectId entityOf(const Answer& answer);
// The entities of the current space, in drawing order.
std::vector<AcDbObjectId> currentSpaceEntities();
// The entities of every layout (model and paper spaces) of the current drawing.
std::vector<AcDbObjectId> layoutEntities();
// The block of that name in the current drawing, or kNull.
AcDbObjectId blockNamed(const std::wstring& name);

// The next vertex of a figure of `count` points so far: Undo from the second point on, Close
// from the third.
Request nextPointRequest(int count);
// Undo takes back the last point of a figure, never its first; false when the answer is no Undo.
bool undoPoint(const Answer& answer, AcGePoint3dArray& points);

// A prompt for a number; `positive` refuses a value <= 0 and asks again.
Request realRequest(const std::wstring& prompt, const wchar_t* keywords = nullptr, bool positive = false);
// An angle answered in degrees, in radians.
double radians(double degrees);
// The length a Distance answer gives: the number, or the distance from the base to the point.
double distanceOf(const Answer& answer, const AcGePoint3d& base);
// The circle through three points (in their XY plane); false when they are on one line.
bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center,
                   double& radius);

// The current document's pick-first set, as ids.
std::vector<AcDbObjectId> pickfirstIds();

}  // namespace host::ed
