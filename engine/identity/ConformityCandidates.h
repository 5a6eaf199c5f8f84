#pragma once
// The objects of a list an entity may conform to, found from the entity's type and layer at a
// cost that does not grow with the list: an object conforms only to entities of its types, and
// one that sets its layer to a value or to a list of values only to entities on one of them.
#include <cstddef>
#include <cstdint>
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
  struct Candidate {
    std::uint32_t position;  // in the list
    // The object's layer property admits the entity's layer, which needs no asking again.
    bool layerAdmitted;
  };

  explicit ConformityCandidates(std::span<const ObjectDefinition* const> objects);

  // The objects of the list the entity may conform to, by ascending position, valid until the
  // next call. Every object of the list the entity conforms to (entityConformsToDefinition) is
  // among them, so asking these alone, in this order, gives the answers of asking every object
  // of the list. Layers must keep their names while the candidates live: those of entities of
  // one class on one layer are found once.
  std::span<const Candidate> of(const AcDbEntity& entity);

 private:
  // Appends the candidates of an entity of the type keyword on the layer of that name.
  void find(const std::wstring& type, const std::wstring& layer, std::vector<Candidate>& out) const;

  // The objects of one type (lower-cased): those whose layer admits a few values by each value
  // lower-cased, and those whose layer admits any or a range.
  struct OfType {
    std::unordered_map<std::wstring, std::vector<std::uint32_t>> byLayer;
    std::vector<std::uint32_t> anyLayer;
  };
  std::unordered_map<std::wstring, OfType> byType_;
  // The candidates found per class and layer, one pair's after another in one array (each
  // entity's are then read from memory a few pairs share), and their places by the pair's hash.
  struct Found {
    const AcRxClass* type = nullptr;
    AcDbObjectId layer;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  std::vector<Found> found_;
  std::vector<Candidate> foundCandidates_;
  vtx::FlatPositions foundAt_;
  std::vector<Candidate> proxyCandidates_;
};
