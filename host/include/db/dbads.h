#pragma once
// Entity names (ads_name) of database objects, valid for the session.
#include "acadstrc.h"
#include "adsdef.h"
#include "dbid.h"

// eNullObjectId for a null id, eInvalidInput for an id whose object or database is gone.
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
// eInvalidAdsName when the name does not name an object of this session.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
// The last main entity appended to a layout block (model or paper space) of the current
// document's database that is not erased: RTNORM, or RTERROR when there is none.
int acdbEntLast(ads_name result);
