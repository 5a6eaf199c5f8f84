#pragma once
// Result-buffer chains as the Object Data store uses them: owned chains, the restype of each
// value type, and the conversion of one item to and from a typed value.
#include <cstddef>
#include <memory>

#include "adsdef.h"
#include "model/ODValue.h"

class AcDbXrecord;

struct ResbufChainDeleter {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};
// A whole chain, released with every item and string when it goes.
using ResbufChain = std::unique_ptr<resbuf, ResbufChainDeleter>;

// XRecord group codes of the four value types.
constexpr short kTextRestype = 1;
constexpr short kPointRestype = 10;
constexpr short kRealRestype = 40;
constexpr short kIntegerRestype = 90;

// The group code that stores a value of the type; 0 for None.
short restypeOf(ODValueType type);
// The value type that a group code stores; None for every code outside the four.
ODValueType valueTypeOfRestype(int restype);

// A new item holding the value in its own type's group code; nullptr for a None value.
// A Character value without text gives the empty text.
resbuf* newValueItem(const ODValue& value);
// A new item of the given group code holding the value converted to it (the value's
// conversions throw AcMap::EErrCode when it does not convert).
resbuf* newItemOfRestype(short restype, const ODValue& value);
// Sets the item to the value converted to the group code, as newItemOfRestype would, but
// borrowing its text: from the value, or from `converted`, which holds a text converted from
// another type. The item lives no longer than they do. False for a code of no value type;
// throws as the value's conversions do.
bool setBorrowedItem(resbuf& item, short restype, const ODValue& value, std::wstring& converted);
// The value an item holds by its own group code; None for any other code.
ODValue valueOfItem(const resbuf& item);
// Unlinks the first item of an owned chain and gives it as a chain of its own (empty when the
// chain is).
ResbufChain takeFirst(ResbufChain& chain);

// A copy of the XRecord's chain; empty for an empty record.
ResbufChain chainOf(const AcDbXrecord& record);

std::size_t chainLength(const resbuf* chain);
// The item count steps after item, or nullptr when the chain ends first.
const resbuf* advanceItems(const resbuf* item, std::size_t count);

// Builds a chain at its tail in linear time.
class ResbufChainBuilder {
 public:
  // Takes the item over (a null item is ignored).
  void append(resbuf* item);
  void append(ResbufChain item) { append(item.release()); }
  // Moves count items from the front of an owned chain; stops at the end of that chain.
  void takeItems(ResbufChain& source, std::size_t count);
  void takeRest(ResbufChain& source) { takeItems(source, static_cast<std::size_t>(-1)); }
  bool empty() const { return !head_; }
  ResbufChain release();

 private:
  ResbufChain head_;
  resbuf* tail_ = nullptr;
};
