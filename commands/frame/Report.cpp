/*
 * Prints command results through acutPrintf with the frame's fixed texts; reportSelection first
 * makes the ids the pick-first set, then prints their count.
 */
#include "commands/frame/Report.h"

#include "acedads.h"
#include "commands/frame/FrameTexts.h"
#include "engine/drawing/DrawingUtils.h"

void reportSelection(const EntityIdList& ids) {
  setPickfirst(ids);
  acutPrintf(kSelectedFormat, static_cast<int>(ids.size()));
}

void reportNothingSelected() { acutPrintf(kNoObjectsSelected); }

void reportCompleted(int count) { acutPrintf(kCompletedFormat, count); }

void reportCompleted(int done, int total) { acutPrintf(kCompletedOfFormat, done, total); }

void reportCompleted() { acutPrintf(kCompleted); }
