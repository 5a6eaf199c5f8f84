#pragma once
// Every public header of the geometry library.
#include "gearrays.h"
#include "gegbl.h"
#include "geknotvector.h"
#include "gemat3d.h"
#include "genurb3d.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gescl3d.h"
#include "gevec2d.h"
#include "gevec3d.h"
