#pragma once
// The groups the host models of each subclass of a record, by the subclass's marker (the
// value of its group 100): those the reader takes from a record, and those an object's
// dxfOutFields gives back for them. A record the host changed is written as read with just
// these groups taken from the host; every other group stays as read, in its place.
#include <bitset>
#include <string_view>

namespace dxf {

class ModelledGroups {
 public:
  static constexpr int kCodes = 1072;  // group codes run from 0 to 1071
  ModelledGroups() = default;
  ModelledGroups(std::initializer_list<int> codes) {
    for (int c : codes) add(c);
  }
  bool has(int code) const { return code >= 0 && code < kCodes && codes_.test(static_cast<size_t>(code)); }
  void add(int code) {
    if (code >= 0 && code < kCodes) codes_.set(static_cast<size_t>(code));
  }
  void add(const ModelledGroups& other) { codes_ |= other.codes_; }

 private:
  std::bitset<kCodes> codes_;
};

// The groups the host models under a marker ("AcDbEntity", "AcDbLine", ...); nullptr for a
// subclass the host does not know.
const ModelledGroups* modelledGroups(std::string_view marker);

// Groups after "101 Embedded Object" belong to the object embedded in the subclass (an
// MText's columns, an attribute's multiline text), never to the subclass itself.
inline bool isEmbeddedObjectMarker(int code) { return code == 101; }

}  // namespace dxf
