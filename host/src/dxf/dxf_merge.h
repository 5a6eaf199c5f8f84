#pragma once
// A record the host changed, written as read with just the groups the host models taken
// from the host (dxf_modelled.h): every other group stays as read, in its place.
#include <span>
#include <vector>

#include "dxf_tag.h"

namespace dxf {

struct MergedTag {
  const Tag* tag;
  bool asRead;  // from the record as read (its handles are the file's), else from the host
};

// `read`: the record's groups after its head, from its first subclass marker up to its
// extended data; `host`: the object's groups after its head, as its dxfOutFields gives
// them. With `ownAsRead` only the entity's common groups (AcDbEntity) are merged and its
// other subclasses are kept whole as read (their fields are unchanged).
std::vector<MergedTag> mergeGroups(std::span<const Tag> read, std::span<const Tag> host, bool ownAsRead);

// A record of the layout without subclass markers (R12), laid out in the host's
// subclasses: each group goes under the first of the host's markers that models it, a
// group the host does not model stays beside the group before it. The head is not part of
// either.
Tags layOutLikeHost(std::span<const Tag> flat, std::span<const Tag> host);

}  // namespace dxf
