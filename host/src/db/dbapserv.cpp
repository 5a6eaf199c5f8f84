#include "dbapserv.h"

ACRX_DEFINE_MEMBERS(AcDbLayoutManager, AcRxObject)
ACRX_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject)

AcDbHostApplicationServices* acdbHostApplicationServices() {
  // Lives for the session: modules may ask for it from static destructors.
  static AcDbHostApplicationServices* const services = new AcDbHostApplicationServices;
  return services;
}
