#pragma once
// A list that costs one pointer while it is empty, as most lists of a description are (the
// allowed values of a property given one value or none, the colours of an object that gives
// none). It reads like the std::vector it holds once something is added.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

template <class V>
class CompactList {
 public:
  using value_type = V;
  using const_iterator = typename std::vector<V>::const_iterator;
  using iterator = typename std::vector<V>::iterator;

  CompactList() = default;
  CompactList(std::initializer_list<V> values) { assign(std::vector<V>(values)); }
  CompactList(std::vector<V> values) { assign(std::move(values)); }  // NOLINT: reads as a vector
  CompactList(const CompactList& other) { assign(other.vector()); }
  CompactList(CompactList&&) noexcept = default;
  CompactList& operator=(const CompactList& other) {
    if (this != &other) assign(other.vector());
    return *this;
  }
  CompactList& operator=(CompactList&&) noexcept = default;
  CompactList& operator=(std::vector<V> values) {
    assign(std::move(values));
    return *this;
  }
  CompactList& operator=(std::initializer_list<V> values) { return *this = std::vector<V>(values); }

  // The values as a vector: an empty one while nothing is held.
  const std::vector<V>& vector() const { return held_ ? *held_ : none(); }
  operator const std::vector<V>&() const { return vector(); }  // NOLINT: reads as a vector

  bool empty() const { return !held_; }
  std::size_t size() const { return held_ ? held_->size() : 0; }
  const_iterator begin() const { return vector().begin(); }
  const_iterator end() const { return vector().end(); }
  iterator begin() { return held_ ? held_->begin() : iterator(); }
  iterator end() { return held_ ? held_->end() : iterator(); }
  const V& front() const { return held_->front(); }
  const V& back() const { return held_->back(); }
  const V& operator[](std::size_t at) const { return (*held_)[at]; }
  V& operator[](std::size_t at) { return (*held_)[at]; }

  void push_back(const V& value) { emplace_back(value); }
  template <class... Args>
  V& emplace_back(Args&&... args) {
    if (!held_) held_ = std::make_unique<std::vector<V>>();
    return held_->emplace_back(std::forward<Args>(args)...);
  }
  void clear() { held_.reset(); }

  friend bool operator==(const CompactList& a, const CompactList& b) {
    return a.vector() == b.vector();
  }
  friend bool operator==(const CompactList& a, const std::vector<V>& b) { return a.vector() == b; }

 private:
  static const std::vector<V>& none() {
    static const std::vector<V> none;
    return none;
  }
  // Nothing is held while the list is empty, so that an emptied list is compact again.
  void assign(std::vector<V> values) {
    if (values.empty()) {
      held_.reset();
    } else {
      held_ = std::make_unique<std::vector<V>>(std::move(values));
    }
  }

  std::unique_ptr<std::vector<V>> held_;
};
