#pragma once
// What an entity shows of its visibility, line weight, colour and linetype scale, compared
// as one value by the host's tests.
#include <ostream>
#include <string>

#include "dbentity.h"

struct EntityShown {
  AcDb::Visibility visibility = AcDb::kVisible;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  Adesk::UInt16 colorIndex = 256;
  double linetypeScale = 1.0;
  bool operator==(const EntityShown&) const = default;
};

inline EntityShown shownBy(const AcDbEntity* ent) {
  return {ent->visibility(), ent->lineWeight(), ent->colorIndex(), ent->linetypeScale()};
}

// GoogleTest prints a failing comparison with it.
inline std::ostream& operator<<(std::ostream& out, const EntityShown& s) {
  return out << "visibility " << s.visibility << ", weight " << s.lineWeight << ", colour "
             << s.colorIndex << ", scale " << s.linetypeScale;
}
