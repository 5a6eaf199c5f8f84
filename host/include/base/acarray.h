/*
 * A growable array with the host's interface (int indices, chained setters, -1 for not found) over
 * a std::vector that holds the elements. Every indexed access goes through at(), which checks the
 * range only by assert: operator[], first(), last() and setAt all do. So on an empty array first()
 * and last() trip the same assertion. find, contains and remove compare with operator== in a
 * linear scan and act on the first match only.
 */
#pragma once
// The host's growable array, backed by a std::vector.
#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <vector>

template <class T>
class AcArray {
 public:
  AcArray() = default;
  // (physical length, growth step): the host reserves; the logical length stays 0.
  explicit AcArray(int initPhysicalLength, int /*growLength*/ = 8) {
    if (initPhysicalLength > 0) items_.reserve(static_cast<size_t>(initPhysicalLength));
  }
  AcArray(std::initializer_list<T> init) : items_(init) {}

  int length() const { return static_cast<int>(items_.size()); }
  int logicalLength() const { return length(); }
  bool isEmpty() const { return items_.empty(); }
  AcArray& setLogicalLength(int n) {
    // A negative length clears the array. Growing value-initialises the new elements, so an int
    // array gets zeros.
    items_.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return *this;
  }
  AcArray& removeAll() {
    items_.clear();
    return *this;
  }

  int append(const T& value) {
    items_.push_back(value);
    // The index of the new last element: appending to an array of 3 returns 3.
    return length() - 1;
  }
  AcArray& append(const AcArray& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    return *this;
  }
  AcArray& insertAt(int index, const T& value) {
    // index == length() is allowed and inserts at the end.
    assert(index >= 0 && index <= length());
    items_.insert(items_.begin() + index, value);
    return *this;
  }
  AcArray& removeAt(int index) {
    assert(index >= 0 && index < length());
    items_.erase(items_.begin() + index);
    return *this;
  }
  AcArray& removeLast() {
    assert(!items_.empty());
    items_.pop_back();
    return *this;
  }
  bool remove(const T& value) {
    auto it = std::find(items_.begin(), items_.end(), value);
    if (it == items_.end()) return false;
    // Only the first equal element goes, so {1,2,1}.remove(1) leaves {2,1}.
    items_.erase(it);
    return true;
  }

  T& at(int index) {
    assert(index >= 0 && index < length());
    return items_[static_cast<size_t>(index)];
  }
  const T& at(int index) const {
    assert(index >= 0 && index < length());
    return items_[static_cast<size_t>(index)];
  }
  T& operator[](int index) { return at(index); }
  const T& operator[](int index) const { return at(index); }
  T& first() { return at(0); }
  const T& first() const { return at(0); }
  T& last() { return at(length() - 1); }
  const T& last() const { return at(length() - 1); }
  AcArray& setAt(int index, const T& value) {
    at(index) = value;
    return *this;
  }

  bool contains(const T& value) const { return find(value) >= 0; }
  int find(const T& value) const {
    auto it = std::find(items_.begin(), items_.end(), value);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  bool find(const T& value, int& index) const {
    // index receives -1 when the value is absent.
    index = find(value);
    return index >= 0;
  }

  // Any call that grows the array or erases from it invalidates this pointer, as it does for
  // std::vector::data().
  T* asArrayPtr() { return items_.data(); }
  const T* asArrayPtr() const { return items_.data(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const AcArray& other) const { return items_ == other.items_; }

 private:
  std::vector<T> items_;
};
