#pragma once
// Properties held together only once one of them is given: an object's properties, and in
// them those that only entities of some types have (a block reference's, a hatch's, a text's).
// An object that gives none keeps one pointer for them; while nothing is held the group reads
// as every property unset. Copies share the group until one of them is changed.
#include "model/SharedValue.h"

template <class Group>
class PropertyGroup {
 public:
  const Group& operator*() const {
    const Group* group = held_.get();
    return group != nullptr ? *group : unset();
  }
  const Group* operator->() const { return &**this; }
  // The group to change, held (and this definition's own) from then on.
  Group& edit() { return held_.own(); }

  // A group held with every property unset equals one not held.
  friend bool operator==(const PropertyGroup& a, const PropertyGroup& b) {
    return a.held_.sharesWith(b.held_) || *a == *b;
  }

 private:
  static const Group& unset() {
    static const Group group;
    return group;
  }

  SharedValue<Group> held_;
};
