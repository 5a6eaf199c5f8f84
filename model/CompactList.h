#pragma once
// A list that costs one pointer while it is empty, as most lists of a description are (the
// allowed values of a property given one value or none, the colours of an object that gives
// none), and whose copies share one vector until one of them is changed, so that the many
// objects of a description that give the same list hold it once. It reads like the
// std::vector it holds once something is added.
#include <cstddef>
#include <initializer_list>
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
  // A copy shares the values until one of the two is changed.
  CompactList(const CompactList& other) : held_(other.held_) {
    if (held_ != nullptr) ++held_->refs;
  }
  CompactList(CompactList&& other) noexcept : held_(other.held_) { other.held_ = nullptr; }
  CompactList& operator=(const CompactList& other) {
    CompactList copy(other);
    swap(copy);
    return *this;
  }
  CompactList& operator=(CompactList&& other) noexcept {
    swap(other);
    return *this;
  }
  CompactList& operator=(std::vector<V> values) {
    assign(std::move(values));
    return *this;
  }
  CompactList& operator=(std::initializer_list<V> values) { return *this = std::vector<V>(values); }
  ~CompactList() { release(); }

  // The values as a vector: an empty one while nothing is held.
  const std::vector<V>& vector() const { return held_ != nullptr ? held_->values : none(); }
  operator const std::vector<V>&() const { return vector(); }  // NOLINT: reads as a vector
  // The values to change in place, this list's own from then on (an empty vector is held).
  std::vector<V>& edit() { return own(); }

  bool empty() const { return vector().empty(); }
  std::size_t size() const { return vector().size(); }
  const_iterator begin() const { return vector().begin(); }
  const_iterator end() const { return vector().end(); }
  // Iterating a list that may be changed makes it its own first.
  iterator begin() { return held_ != nullptr ? own().begin() : iterator(); }
  iterator end() { return held_ != nullptr ? own().end() : iterator(); }
  const V& front() const { return vector().front(); }
  const V& back() const { return vector().back(); }
  V& back() { return own().back(); }
  const V& operator[](std::size_t at) const { return vector()[at]; }
  const V& at(std::size_t at) const { return vector().at(at); }
  V& at(std::size_t at) { return own().at(at); }
  V& operator[](std::size_t at) { return own()[at]; }

  void push_back(const V& value) { emplace_back(value); }
  template <class... Args>
  V& emplace_back(Args&&... args) {
    return own().emplace_back(std::forward<Args>(args)...);
  }
  void clear() { release(); }

  // Holds the very values the other holds (a copy not changed since), or both hold none.
  bool sharesWith(const CompactList& other) const { return held_ == other.held_; }

  friend bool operator==(const CompactList& a, const CompactList& b) {
    return a.held_ == b.held_ || a.vector() == b.vector();
  }
  friend bool operator==(const CompactList& a, const std::vector<V>& b) { return a.vector() == b; }

 private:
  struct Held {
    std::size_t refs;
    std::vector<V> values;
  };
  static const std::vector<V>& none() {
    static const std::vector<V> none;
    return none;
  }
  // Nothing is held while the list is empty, so that an emptied list is compact again.
  void assign(std::vector<V> values) {
    release();
    if (!values.empty()) held_ = new Held{1, std::move(values)};
  }
  std::vector<V>& own() {
    if (held_ == nullptr) {
      held_ = new Held{1, {}};
    } else if (held_->refs > 1) {
      Held* copy = new Held{1, held_->values};
      --held_->refs;
      held_ = copy;
    }
    return held_->values;
  }
  void release() {
    if (held_ != nullptr && --held_->refs == 0) delete held_;
    held_ = nullptr;
  }
  void swap(CompactList& other) noexcept {
    Held* held = held_;
    held_ = other.held_;
    other.held_ = held;
  }

  Held* held_ = nullptr;
};
