#pragma once
// The "Select objects:" prompt, one for every command that asks it (the module's
// acedSSGet and the built-ins): entities are picked (or named by handle), taken by a
// window or a crossing window, all at once, the last one made, or the previous selection,
// until Enter.
#include <cstdint>
#include <vector>

#include "common/FlatIndex.h"
#include "dbid.h"
#include "edbuiltin.h"
#include "gepnt3d.h"

namespace host::ed {

// Entities chosen at a prompt, in the order they were named, each once. Adding does not
// search what was chosen, so choosing every entity of a large drawing stays linear.
class ChosenEntities {
 public:
  void add(AcDbObjectId id);
  void add(const std::vector<AcDbObjectId>& ids);
  // Adds entities no two of which are the same (those of a space): chosen first, they are
  // taken as they are, and indexed only when more are added.
  void addDistinct(std::vector<AcDbObjectId> ids);
  const std::vector<AcDbObjectId>& ids() const { return ids_; }

 private:
  // Indexes the entities chosen since the last time.
  void index();
  std::vector<AcDbObjectId> ids_;
  std::size_t indexed_ = 0;  // the first ids_ that seen_ holds
  vtx::FlatPositions seen_;  // positions in ids_, by the id
};

// The entities of the current space inside the window with these corners (`crossing`:
// also those that reach into it), in drawing order.
std::vector<AcDbObjectId> entitiesInWindow(const AcGePoint3d& a, const AcGePoint3d& b, bool crossing);

class SelectionPrompt {
 public:
  // What to ask now: "Select objects:", or a corner of a window.
  Request request() const;
  // Takes the answer to request() and prints what it found; false when the selection has
  // ended (Enter at "Select objects:", or Esc). A selection that ends with entities becomes
  // the document's previous selection.
  bool take(const Answer& answer);
  bool cancelled() const { return cancelled_; }
  const std::vector<AcDbObjectId>& ids() const { return chosen_.ids(); }

 private:
  enum class Step { Objects, FirstCorner, OppositeCorner };
  // Chooses the entities (`distinct`: no two the same) and tells how many were found.
  void found(std::vector<AcDbObjectId> ids, bool distinct = false);
  Step step_ = Step::Objects;
  bool crossing_ = false;
  bool cancelled_ = false;
  AcGePoint3d first_;
  ChosenEntities chosen_;
};

}  // namespace host::ed
