#pragma once
// Properties held together only once one of them is given: an object's properties, and in
// them those that only entities of some types have (a block reference's, a hatch's, a text's).
// An object that gives none keeps one pointer for them; while nothing is held the group reads
// as every property unset.
#include <memory>

template <class Group>
class PropertyGroup {
 public:
  PropertyGroup() = default;
  PropertyGroup(const PropertyGroup& other)
      : held_(other.held_ ? std::make_unique<Group>(*other.held_) : nullptr) {}
  PropertyGroup(PropertyGroup&&) noexcept = default;
  PropertyGroup& operator=(const PropertyGroup& other) {
    if (this != &other) held_ = other.held_ ? std::make_unique<Group>(*other.held_) : nullptr;
    return *this;
  }
  PropertyGroup& operator=(PropertyGroup&&) noexcept = default;

  const Group& operator*() const { return held_ ? *held_ : unset(); }
  const Group* operator->() const { return &**this; }
  // The group to change, held from then on.
  Group& edit() {
    if (!held_) held_ = std::make_unique<Group>();
    return *held_;
  }

  // A group held with every property unset equals one not held.
  friend bool operator==(const PropertyGroup& a, const PropertyGroup& b) { return *a == *b; }

 private:
  static const Group& unset() {
    static const Group group;
    return group;
  }

  std::unique_ptr<Group> held_;
};
