#pragma once
// Defines the run-time class members of an entity class and its clone (a copy in no
// database, with links to other objects copied as ids).
#include "rxobject.h"

#define ENT_DEFINE_MEMBERS(CLS, PARENT) \
  ACRX_DEFINE_MEMBERS(CLS, PARENT)      \
  AcRxObject* CLS::clone() const { return new CLS(*this); }
