#pragma once
// A list that costs one pointer while it is empty, as most lists of a description are (the
// allowed values of a property given one value or none, the colours of an object that gives
// none), and whose copies share one vector until one of them is changed, so that the many
// objects of a description that give the same list hold it once. It reads like the
// std::vector it holds once something is added; it is iterated read-only, and changed in
// place through edit(), which makes it the list's own first.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "model/SharedValue.h"

template <class V>
class CompactList {
 public:
  using value_type = V;
  using const_iterator = typename std::vector<V>::const_iterator;

  CompactList() = default;
  CompactList(std::initializer_list<V> values) { assign(std::vector<V>(values)); }
  CompactList(std::vector<V> values) { assign(std::move(values)); }  // NOLINT: reads as a vector
  CompactList& operator=(std::vector<V> values) {
    assign(std::move(values));
    return *this;
  }
  CompactList& operator=(std::initializer_list<V> values) { return *this = std::vector<V>(values); }

  // The values as a vector: an empty one while nothing is held.
  const std::vector<V>& vector() const {
    const std::vector<V>* values = held_.get();
    return values != nullptr ? *values : none();
  }
  operator const std::vector<V>&() const { return vector(); }  // NOLINT: reads as a vector
  // The values to change in place, this list's own from then on (an empty vector is held).
  std::vector<V>& edit() { return held_.own(); }

  bool empty() const { return vector().empty(); }
  std::size_t size() const { return vector().size(); }
  const_iterator begin() const { return vector().begin(); }
  const_iterator end() const { return vector().end(); }
  const V& front() const { return vector().front(); }
  const V& back() const { return vector().back(); }
  V& back() { return held_.own().back(); }
  const V& operator[](std::size_t at) const { return vector()[at]; }
  const V& at(std::size_t at) const { return vector().at(at); }
  V& at(std::size_t at) { return held_.own().at(at); }
  V& operator[](std::size_t at) { return held_.own()[at]; }

  void push_back(const V& value) { emplace_back(value); }
  template <class... Args>
  V& emplace_back(Args&&... args) {
    return held_.own().emplace_back(std::forward<Args>(args)...);
  }
  void clear() { held_.reset(); }

  // Holds the very values the other holds (a copy not changed since), or both hold none.
  bool sharesWith(const CompactList& other) const { return held_.sharesWith(other.held_); }

  friend bool operator==(const CompactList& a, const CompactList& b) {
    return a.sharesWith(b) || a.vector() == b.vector();
  }
  friend bool operator==(const CompactList& a, const std::vector<V>& b) { return a.vector() == b; }

 private:
  static const std::vector<V>& none() {
    static const std::vector<V> none;
    return none;
  }
  // Nothing is held while the list is empty, so that an emptied list is compact again.
  void assign(std::vector<V> values) {
    held_.reset();
    if (!values.empty()) held_ = SharedValue<std::vector<V>>(std::move(values));
  }

  SharedValue<std::vector<V>> held_;
};
