// A file of the description model that includes the drawing engine, a part above it: it must
// not build.
#include "engine/drawing/Recreate.h"
