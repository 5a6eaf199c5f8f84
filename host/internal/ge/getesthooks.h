#pragma once
// Test controls of the geometry layer (the stand-in's own API, not a platform name).

namespace vtxge {
// When set, AcGeNurbCurve3d::getFitData fails on a curve that makeClosed() has closed, as the
// host may do; callers that ignore that result can then be caught.
void setFailFitDataAfterClose(bool fail);
bool failFitDataAfterClose();
}  // namespace vtxge
