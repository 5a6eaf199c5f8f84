/*
 * Converts Object Data values to and from single result-buffer items under the four group codes,
 * and moves items between owned chains. newValueItem picks the group code from the value's own
 * type, while newItemOfRestype converts to a given code through setBorrowedItem before it
 * allocates anything. valueOfItem reads an item back by its group code alone. takeFirst and
 * ResbufChainBuilder relink items so that each one always has exactly one owning chain.
 */
#include "engine/odstore/ResbufChain.h"

#include <cstdlib>
#include <cstring>

#include "dbxrecord.h"

// Kept as the inverse of valueTypeOfRestype for the four types; None gives 0, which
// valueTypeOfRestype turns back into None.
short restypeOf(ODValueType type) {
  switch (type) {
    case ODValueType::Integer: return kIntegerRestype;
    case ODValueType::Real: return kRealRestype;
    case ODValueType::Character: return kTextRestype;
    case ODValueType::Point: return kPointRestype;
    case ODValueType::None: break;
  }
  return 0;
}

ODValueType valueTypeOfRestype(int restype) {
  switch (restype) {
    case kIntegerRestype: return ODValueType::Integer;
    case kRealRestype: return ODValueType::Real;
    case kTextRestype: return ODValueType::Character;
    case kPointRestype: return ODValueType::Point;
    default: return ODValueType::None;
  }
}

static resbuf* newTextItem(short restype, const ACHAR* text) {
  resbuf* item = acutNewRb(restype);
  if (item) acutNewString(text, item->resval.rstring);
  return item;
}

// Sets only restype and resval and leaves rbnext as it was, so the caller decides where the item
// is linked.
bool setBorrowedItem(resbuf& item, short restype, const ODValue& value, std::wstring& converted) {
  item.restype = restype;
  switch (valueTypeOfRestype(restype)) {
    case ODValueType::Integer: item.resval.rlong = value.asInt(); return true;
    case ODValueType::Real: item.resval.rreal = value.asReal(); return true;
    case ODValueType::Character: {
      // A Character value lends its own text; any other type is converted into the caller's
      // string, which must outlive the item.
      if (value.type() != ODValueType::Character) converted = value.asText();
      const std::wstring& text =
          value.type() == ODValueType::Character ? value.characterText() : converted;
      item.resval.rstring = const_cast<ACHAR*>(text.c_str());
      return true;
    }
    case ODValueType::Point: {
      const AcGePoint3d p = value.asPoint();
      item.resval.rpoint[0] = p.x;
      item.resval.rpoint[1] = p.y;
      item.resval.rpoint[2] = p.z;
      return true;
    }
    case ODValueType::None: break;
  }
  return false;
}

resbuf* newItemOfRestype(short restype, const ODValue& value) {
  // The value converted first, so that a value that does not convert allocates nothing.
  resbuf borrowed{};
  std::wstring converted;
  if (!setBorrowedItem(borrowed, restype, value, converted)) return nullptr;
  // The borrowed text is copied into a new string here, since the borrowed pointer lives only as
  // long as value or converted.
  if (valueTypeOfRestype(restype) == ODValueType::Character)
    return newTextItem(restype, borrowed.resval.rstring);
  resbuf* item = acutNewRb(restype);
  // Copying the whole union carries over the long, the real or the three point coordinates alike.
  if (item) item->resval = borrowed.resval;
  return item;
}

resbuf* newValueItem(const ODValue& value) {
  // A Character value without text goes straight to the empty text instead of through a
  // conversion.
  if (value.type() == ODValueType::Character && !value.hasText())
    return newTextItem(kTextRestype, L"");
  return newItemOfRestype(restypeOf(value.type()), value);
}

ODValue valueOfItem(const resbuf& item) {
  switch (valueTypeOfRestype(item.restype)) {
    case ODValueType::Integer: return ODValue(static_cast<int>(item.resval.rlong));
    case ODValueType::Real: return ODValue(item.resval.rreal);
    // A null string reads back as the empty text.
    case ODValueType::Character: return ODValue(item.resval.rstring ? item.resval.rstring : L"");
    case ODValueType::Point:
      return ODValue(
          AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]));
    case ODValueType::None: break;
  }
  return ODValue();
}

// Example: from A→B→C the result is A alone and the chain is left with B→C; clearing A's rbnext
// keeps A's chain from releasing B and C too.
ResbufChain takeFirst(ResbufChain& chain) {
  resbuf* first = chain.release();
  if (!first) return ResbufChain();
  chain.reset(first->rbnext);
  first->rbnext = nullptr;
  return ResbufChain(first);
}

ResbufChain chainOf(const AcDbXrecord& record) {
  resbuf* chain = nullptr;
  // The status of rbChain is not checked; a chain left null becomes an empty ResbufChain.
  record.rbChain(&chain);
  return ResbufChain(chain);
}

std::size_t chainLength(const resbuf* chain) {
  std::size_t n = 0;
  for (; chain; chain = chain->rbnext) ++n;
  return n;
}

const resbuf* advanceItems(const resbuf* item, std::size_t count) {
  for (; item && count > 0; --count) item = item->rbnext;
  return item;
}

void ResbufChainBuilder::append(resbuf* item) {
  if (!item) return;
  // Cleared so that an item still linked to its old chain does not bring its old successors along.
  item->rbnext = nullptr;
  if (tail_)
    tail_->rbnext = item;
  else
    head_.reset(item);
  tail_ = item;
}

void ResbufChainBuilder::takeItems(ResbufChain& source, std::size_t count) {
  // takeRest passes the largest size_t, so this runs until the source is empty.
  for (; source && count > 0; --count) append(takeFirst(source));
}

ResbufChain ResbufChainBuilder::release() {
  // Cleared so that the next append starts a new head instead of linking to an item the builder no
  // longer owns.
  tail_ = nullptr;
  return std::move(head_);
}
