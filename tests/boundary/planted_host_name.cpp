// Module code calling a host name the platform does not have: the name check must refuse it.
#include "dbents.h"

int plantedAttributeCount(AcDbBlockReference* reference) {
  return reference->attributeIds().length();
}
