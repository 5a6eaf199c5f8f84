/*
 * ENT_DEFINE_SUBENT_PROPERTIES expands ENT_SUBENT_SETTER once per setter signature, nine overrides
 * in all, each taking its doSubents flag from its own parameter list.
 */
#pragma once
// Defines the property setters of ENT_DECLARE_SUBENT_PROPERTIES for an owner class: the
// owner's own value first, then, with doSubents, the same value on each sub-entity.
#include "ent_subents.h"

// Sub-entities are changed only when the base call returned eOk; their own results are ignored, so
// the return value is always the base status, and the same arguments, doSubents included, reach
// each sub-entity.
#define ENT_SUBENT_SETTER(CLS, BASE, LIST, NAME, PARAMS, ARGS)                                       \
  Acad::ErrorStatus CLS::NAME PARAMS {                                                               \
    const Acad::ErrorStatus es = BASE::NAME ARGS;                                                    \
    if (es == Acad::eOk && doSubents) LIST.forEachWritable([&](AcDbEntity& sub) { sub.NAME ARGS; }); \
    return es;                                                                                       \
  }

// Layer and linetype each get both overloads, by name and by object id, and setLayer also forwards
// its hidden flag.
#define ENT_DEFINE_SUBENT_PROPERTIES(CLS, BASE, LIST)                                                                 \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setColor, (const AcCmColor& v, bool doSubents), (v, doSubents))                  \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setColorIndex, (Adesk::UInt16 v, bool doSubents), (v, doSubents))                \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setLayer, (const ACHAR* v, bool doSubents, bool hidden), (v, doSubents, hidden)) \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setLayer, (AcDbObjectId v, bool doSubents, bool hidden), (v, doSubents, hidden)) \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setLinetype, (const ACHAR* v, bool doSubents), (v, doSubents))                   \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setLinetype, (AcDbObjectId v, bool doSubents), (v, doSubents))                   \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setLinetypeScale, (double v, bool doSubents), (v, doSubents))                    \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setLineWeight, (AcDb::LineWeight v, bool doSubents), (v, doSubents))             \
  ENT_SUBENT_SETTER(CLS, BASE, LIST, setVisibility, (AcDb::Visibility v, bool doSubents), (v, doSubents))
