#pragma once
// Every entity class of the drawing database.
#include "dbentity.h"
#include "ent_blocks.h"
#include "ent_curves.h"
#include "ent_dimensions.h"
#include "ent_hatch.h"
#include "ent_misc.h"
#include "ent_polylines.h"
#include "ent_properties.h"
#include "ent_solids.h"
#include "ent_subents.h"
#include "ent_text.h"
