#pragma once
// The objects of a list an entity may conform to, found from the entity's type and layer at a
// cost that does not grow with the list: an object conforms only to entities of its types, and
// one that sets its layer to a value or to a list of values only to entities on one of them.
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class AcDbEntity;
class ObjectDefinition;

class ConformityCandidates {
 public:
  explicit ConformityCandidates(std::span<const ObjectDefinition* const> objects);

  // Positions, ascending, of the objects of the list the entity may conform to. Every object
  // of the list the entity conforms to (entityConformsToDefinition) is among them, so asking
  // these alone, in this order, gives the answers of asking every object of the list.
  const std::vector<std::size_t>& of(const AcDbEntity& entity);

 private:
  // The objects of one type (lower-cased): those whose layer admits a few values by each value
  // lower-cased, and those whose layer admits any or a range.
  struct OfType {
    std::unordered_map<std::wstring, std::vector<std::size_t>> byLayer;
    std::vector<std::size_t> anyLayer;
  };
  std::unordered_map<std::wstring, OfType> byType_;
  std::vector<std::size_t> candidates_;
};
