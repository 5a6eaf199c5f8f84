// Module code reaching members the platform's headers keep for the host: each use, chosen by
// its PROBE_ macro, must not build; with none chosen the file builds (the control).
#include "atlstr.h"
#include "dbents.h"
#ifdef PROBE_transformEntity
#include "ent_transform.h"
#endif

double probeRotation(AcDbBlockReference* r) {
#ifdef PROBE_data
  return r->data().rotation;
#else
  return r->rotation();
#endif
}

int probeAttributes(AcDbBlockReference* r) {
#if defined(PROBE_attributeIds)
  return r->attributeIds().length();
#elif defined(PROBE_attributeCount)
  return r->attributeCount();
#elif defined(PROBE_blockTransform)
  return r->blockTransform().isSingular() ? 1 : 0;
#elif defined(PROBE_ownedSubents)
  return r->ownedSubents().count();
#elif defined(PROBE_subentOwner)
  return r->subentOwner() ? 1 : 0;
#elif defined(PROBE_applyMissingDefaults)
  r->applyMissingDefaults(nullptr);
  return 0;
#elif defined(PROBE_appendOwnedSubents)
  AcDbEntHost::appendOwnedSubents(r);
  return 0;
#elif defined(PROBE_patternFill)
  return AcDbEntHost::patternFill(AcDbHatch()).generated;
#elif defined(PROBE_evaluateHatchCalls)
  return AcDbEntHost::evaluateHatchCalls(AcDbHatch());
#else
  return r->isErased() ? 1 : 0;
#endif
}

int probeText(const CString& s) {
#ifdef PROBE_str
  return static_cast<int>(s.str().size());
#else
  return s.GetLength();
#endif
}
