#pragma once
// Records of R12 files have no owner and no subclass markers, which the versions the host
// writes require. A record kept as read is given them when it is written: its own handle
// first, then its owner, the markers of its class, and its groups as read.
#include <string_view>

#include "dxf_tag.h"

namespace dxf {

// Whether the record (tags[0] is its type) lacks subclass markers.
bool lacksSubclassMarkers(const Tags& record);

// The record in the layout of later versions, owned by `ownerHandle` (a handle of the
// record's file); the record itself when its type is not one this knows, unless
// `anyEntity`: an entity the host does not model keeps its groups under the entity's
// common marker then.
Tags upgradeR12Record(const Tags& record, std::string_view ownerHandle, bool anyEntity = false);

}  // namespace dxf
