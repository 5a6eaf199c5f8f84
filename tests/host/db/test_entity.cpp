/*
 * Defines the runtime class data of both test entity classes.
 */
#include "test_entity.h"

ACRX_DEFINE_MEMBERS(DbTestEntity, AcDbEntity)
ACRX_DEFINE_MEMBERS(DbOtherEntity, AcDbEntity)
