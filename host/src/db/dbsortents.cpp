#include "dbsortents.h"

#include <algorithm>
#include <cstdint>

#include "common/FlatIndex.h"
#include "dbblockrecord.h"
#include "dbfiler.h"
#include "dbimpl.h"

ACRX_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject)

// Each placed entity's slot, by its id, in one flat array: a look-up is a probe or two, not a
// walk to a node of its own. Entries are found by the id's serial number, which objects made
// one after another have one after another, so that entities made one after another have their
// entries side by side and walking them in that order reads the index in order too. The number
// is read from the id without its stub, so that ids given in an order of their own (by
// priority) wait for their stubs and their entries at once, not for one and then the other.
class AcDbSortentsTable::SlotIndex {
 public:
  // The entity's slot, to read or change; nullptr when it has none.
  std::uint32_t* find(AcDbObjectId id) {
    Entry* entry = entries_.find(hashOf(id), same(id));
    return entry ? &entry->slot : nullptr;
  }

  // Gives the entity the slot; false (nothing changed) when it has one, or is the null id.
  bool add(AcDbObjectId id, std::size_t slot) {
    if (id.isNull()) return false;
    const std::uint32_t hash = hashOf(id);
    const auto [entry, added] = entries_.findOrAdd(hash, same(id));
    if (added) *entry = {id.asOldId(), hash, static_cast<std::uint32_t>(slot)};
    return added;
  }

  void reserve(std::size_t n) { entries_.reserve(n); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    Adesk::IntPtr key = 0;  // the id's value; 0, the null id's, marks a free entry
    std::uint32_t hash = 0;
    std::uint32_t slot = 0;
  };
  struct Traits {
    static bool isFree(const Entry& entry) { return entry.key == 0; }
    static std::uint64_t hashOf(const Entry& entry) { return entry.hash; }
    // Each run of 16 serial numbers keeps its entries side by side.
    static std::size_t home(std::uint64_t hash, int bits) { return vtx::blockedHome(hash, bits); }
    static constexpr std::size_t kMaxQuarters = 3;
  };
  // The serial number's low half: numbers past four billion only share homes with lower ones.
  static std::uint32_t hashOf(AcDbObjectId id) { return static_cast<std::uint32_t>(AcDbHost::serialOf(id)); }
  struct Same {
    Adesk::IntPtr key;
    bool operator()(const Entry& entry) const { return entry.key == key; }
  };
  static Same same(AcDbObjectId id) { return {id.asOldId()}; }

  vtx::FlatIndex<Entry, Traits> entries_;
};

AcDbSortentsTable::AcDbSortentsTable() : slot_(std::make_unique<SlotIndex>()) {}

AcDbSortentsTable::AcDbSortentsTable(const AcDbSortentsTable& other)
    : AcDbObject(other),
      blockId_(other.blockId_),
      order_(other.order_),
      slot_(std::make_unique<SlotIndex>(*other.slot_)),
      placed_(other.placed_) {}

AcDbSortentsTable::~AcDbSortentsTable() = default;

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (id != blockId_) {
    order_.clear();
    slot_->clear();
    placed_ = 0;
  }
  blockId_ = id;
  return Acad::eOk;
}

namespace {

bool drawn(AcDbObjectId id) { return dbimpl::isLiveAndUnerased(id); }

// Puts the slots in ascending order; false when one is given twice. Slots given for a good
// part of the table are marked and read back in order, a walk over the table that costs less
// than a comparison sort of them; a few are sorted.
bool ascendingOnce(std::vector<std::size_t>& slots, std::size_t slotCount) {
  constexpr std::size_t kMarkedFrom = 16;  // marked when at least 1/16 of the slots are given
  if (slots.size() * kMarkedFrom < slotCount) {
    std::sort(slots.begin(), slots.end());
    return std::adjacent_find(slots.begin(), slots.end()) == slots.end();
  }
  std::vector<unsigned char> given(slotCount);
  for (std::size_t slot : slots) {
    if (given[slot]) return false;
    given[slot] = 1;
  }
  slots.clear();
  for (std::size_t slot = 0; slot < slotCount; ++slot)
    if (given[slot]) slots.push_back(slot);
  return true;
}

}  // namespace

std::vector<AcDbObjectId> AcDbSortentsTable::currentOrder() const {
  std::vector<AcDbObjectId> result;
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId_);
  if (!block) return result;
  const std::vector<AcDbObjectId>& appended = block->entityIds();
  result.reserve(order_.size() + appended.size() - std::min(placed_, appended.size()));
  for (AcDbObjectId id : order_)
    if (drawn(id)) result.push_back(id);
  for (size_t i = placed_; i < appended.size(); ++i)
    if (drawn(appended[i])) result.push_back(appended[i]);
  return result;
}

void AcDbSortentsTable::placeAppended() {
  const auto* block = dbimpl::objectAs<AcDbBlockTableRecord>(blockId_);
  if (!block) return;
  const std::vector<AcDbObjectId>& appended = block->entityIds();
  if (placed_ < appended.size()) {
    // Grown by half at least: entities placed one at a time (each re-created one) must not
    // copy the whole order each time.
    const std::size_t wanted = order_.size() + appended.size() - placed_;
    if (wanted > order_.capacity()) order_.reserve(std::max(wanted, order_.capacity() * 3 / 2));
    slot_->reserve(wanted);
  }
  for (; placed_ < appended.size(); ++placed_)
    if (slot_->add(appended[placed_], order_.size())) order_.push_back(appended[placed_]);
}

void AcDbSortentsTable::reindex() {
  slot_->clear();
  slot_->reserve(order_.size());
  for (size_t i = 0; i < order_.size(); ++i) slot_->add(order_[i], i);
}

bool AcDbSortentsTable::slotsOf(const AcDbObjectIdArray& ids, std::vector<std::uint32_t*>& slots) {
  slots.clear();
  slots.reserve(static_cast<size_t>(ids.length()));
  for (AcDbObjectId id : ids) {
    std::uint32_t* slot = slot_->find(id);
    if (!slot || !drawn(id)) return false;
    slots.push_back(slot);
  }
  return true;
}

Acad::ErrorStatus AcDbSortentsTable::setRelativeDrawOrder(const AcDbObjectIdArray& ids) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  placeAppended();
  std::vector<std::uint32_t*> given;
  if (!slotsOf(ids, given)) return Acad::eInvalidInput;
  std::vector<std::size_t> slots;
  slots.reserve(given.size());
  for (const std::uint32_t* slot : given) slots.push_back(*slot);
  if (!ascendingOnce(slots, order_.size())) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  // Erased entities keep their slots among the given ones, which changes no drawn order.
  for (size_t i = 0; i < slots.size(); ++i) {
    order_[slots[i]] = ids[static_cast<int>(i)];
    *given[i] = static_cast<std::uint32_t>(slots[i]);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ids,
                                                      Adesk::UInt8 /*honorSortentsMask*/) const {
  ids.removeAll();
  if (Acad::ErrorStatus es = assertReadEnabled(); es != Acad::eOk) return es;
  for (AcDbObjectId id : currentOrder()) ids.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToEnd(const AcDbObjectIdArray& ids, bool toTop) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  placeAppended();
  std::vector<std::uint32_t*> given;
  if (!slotsOf(ids, given)) return Acad::eInvalidInput;
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  std::vector<unsigned char> chosen(order_.size());
  for (const std::uint32_t* slot : given) chosen[*slot] = 1;
  // The chosen keep their relative order, and so do the others.
  std::vector<AcDbObjectId> moved, rest;
  for (size_t slot = 0; slot < order_.size(); ++slot) (chosen[slot] ? moved : rest).push_back(order_[slot]);
  order_ = toTop ? std::move(rest) : std::move(moved);
  const auto& tail = toTop ? moved : rest;
  order_.insert(order_.end(), tail.begin(), tail.end());
  reindex();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ids) { return moveToEnd(ids, false); }

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ids) { return moveToEnd(ids, true); }

Acad::ErrorStatus AcDbSortentsTable::dxfOutFields(AcDbDxfFiler* filer) const {
  if (Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbSortentsTable");
  filer->writeObjectId(AcDb::kDxfSoftPointerId, blockId_);
  // Each entity with its draw position as a sort handle.
  Adesk::UInt64 position = 1;
  for (AcDbObjectId id : currentOrder()) {
    filer->writeObjectId(AcDb::kDxfSoftPointerId, id);
    filer->writeAcDbHandle(AcDb::kDxfHandle, AcDbHandle(position++));
  }
  return filer->filerStatus();
}
