#pragma once
// The objects of a list an entity may conform to, found from the entity's type and layer at a
// cost that does not grow with the list: an object conforms only to entities of its types, and
// one that sets its layer to a value or to a list of values only to entities on one of them.
#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/FlatIndex.h"
#include "dbid.h"

class AcDbEntity;
class AcRxClass;
class ObjectDefinition;

class ConformityCandidates {
 public:
  explicit ConformityCandidates(std::span<const ObjectDefinition* const> objects);

  // Positions, ascending, of the objects of the list the entity may conform to. Every object
  // of the list the entity conforms to (entityConformsToDefinition) is among them, so asking
  // these alone, in this order, gives the answers of asking every object of the list. Layers
  // must keep their names while the candidates live: those of entities of one class on one
  // layer are found once.
  const std::vector<std::size_t>& of(const AcDbEntity& entity);

 private:
  // The candidates of an entity of the type keyword on the layer of that name.
  void find(const std::wstring& type, const std::wstring& layer,
            std::vector<std::size_t>& out) const;

  // The objects of one type (lower-cased): those whose layer admits a few values by each value
  // lower-cased, and those whose layer admits any or a range.
  struct OfType {
    std::unordered_map<std::wstring, std::vector<std::size_t>> byLayer;
    std::vector<std::size_t> anyLayer;
  };
  std::unordered_map<std::wstring, OfType> byType_;
  std::vector<std::size_t> candidates_;
  // The candidates found per class and layer, and their positions by the pair's hash.
  struct Found {
    const AcRxClass* type = nullptr;
    AcDbObjectId layer;
    std::vector<std::size_t> candidates;
  };
  std::vector<Found> found_;
  vtx::FlatPositions foundAt_;
};
