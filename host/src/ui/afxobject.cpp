/*
 * IsKindOf walks the m_pBaseClass chain from the object's class and is true when the given class
 * appears anywhere on it, the object's own class included; CObject's class ends the chain.
 */
#include "afxobject.h"

CRuntimeClass CObject::classCObject{"CObject", nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const {
  return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}
