/*
 * Gives short names to the AcArray instantiations over the library's points, vectors, doubles and
 * ints, so callers can skip template syntax.
 */
#pragma once
// The geometry library's arrays.
#include "acarray.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gevec3d.h"

typedef AcArray<AcGePoint3d> AcGePoint3dArray;
typedef AcArray<AcGePoint2d> AcGePoint2dArray;
typedef AcArray<AcGeVector3d> AcGeVector3dArray;
typedef AcArray<AcGeVector2d> AcGeVector2dArray;
typedef AcArray<double> AcGeDoubleArray;
typedef AcArray<int> AcGeIntArray;
