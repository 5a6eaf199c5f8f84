#pragma once
// ATL's small ordered map: pairs kept in the order they were added, found by a linear search.
#include <cstddef>
#include <utility>
#include <vector>

#include "windef.h"

template <typename TKey, typename TVal>
class CSimpleMap {
 public:
  BOOL Add(const TKey& key, const TVal& val) {
    items_.emplace_back(key, val);
    return TRUE;
  }
  int GetSize() const { return static_cast<int>(items_.size()); }
  TKey& GetKeyAt(int i) { return items_[static_cast<std::size_t>(i)].first; }
  const TKey& GetKeyAt(int i) const { return items_[static_cast<std::size_t>(i)].first; }
  TVal& GetValueAt(int i) { return items_[static_cast<std::size_t>(i)].second; }
  const TVal& GetValueAt(int i) const { return items_[static_cast<std::size_t>(i)].second; }
  // The index of the first pair with that key, or -1.
  int FindKey(const TKey& key) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i].first == key) return static_cast<int>(i);
    return -1;
  }
  void RemoveAll() { items_.clear(); }

 private:
  std::vector<std::pair<TKey, TVal>> items_;
};
