#pragma once
// What the description reader asks of the host's working drawing: the Object Data store
// (making sure of the "ODEMUDATA" dictionary, comparing and creating table definitions),
// importing dependency files, looking up named items and setting system variables.
//
// The model does not link the drawing engine, so the reader goes through this interface.
// The host's own implementation looks names up and sets variables itself; it has no Object
// Data store and imports nothing. The engine's store is plugged in by installing a derived
// object (see engine/EngineReaderDrawing.h) before a description is read.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ODDefinitions.h"
#include "model/ODValue.h"

class SysVarValue;

// The nine kinds of named item of a dependency file, in the order of the import's lists.
enum class ItemKind : int {
  Block,
  DimensionStyle,
  Layer,
  Layout,
  Linetype,
  MLeaderStyle,
  MLineStyle,
  Pattern,
  TextStyle,
};
inline constexpr int kItemKindCount = 9;
// The DependencyKind bit of each kind, in ItemKind order.
inline constexpr std::array<std::uint32_t, kItemKindCount> kItemKindBits = {
    DependencyBlock,      DependencyDimensionStyle, DependencyLayer,
    DependencyLayout,     DependencyLinetype,       DependencyMLeaderStyle,
    DependencyMLineStyle, DependencyPattern,        DependencyTextStyle,
};
// Lower-cased names per kind, in ItemKind order.
using ItemLists = std::array<std::vector<std::wstring>, kItemKindCount>;

class ReaderDrawing {
 public:
  virtual ~ReaderDrawing() = default;

  // Before the first line: makes sure the working drawing has its OD dictionary.
  virtual void prepareStore() {}
  // The drawing has no table of that name, or one whose columns agree with the fields.
  virtual bool storedTableMatches(const ODTableDefinition& table);
  using StoredColumns = std::shared_ptr<const std::vector<ODColumn>>;
  // Creates the table's definition when the drawing lacks it; false when that failed. When
  // `columns` is given it gets the columns the drawing stores for the table then (null when
  // they cannot be read): those it has just written, without reading them back.
  virtual bool ensureStoredTable(const ODTableDefinition& table, StoredColumns* columns);

  // Imports from the file the items of the kinds whose bits are set, restricted to the names
  // of each list (an empty list: every item of the kind); leaves in each list the names taken.
  // False when the file cannot be read.
  virtual bool importResources(const std::wstring& path, std::uint32_t kinds, ItemLists& lists);

  // The working drawing has an item of that kind and name (not asked for layouts).
  virtual bool hasItem(ItemKind kind, const std::wstring& name);
  // Sets the host's variable; a refused value is ignored.
  virtual void writeVariable(const SysVarValue& variable);
};

// Nothing is imported: every list is emptied and the file counts as read. Stands in until
// the drawing engine can import dependency files.
bool importNothing(const std::wstring& path, std::uint32_t kinds, ItemLists& lists);

// The drawing the reader works on: the installed one, else the host's own.
ReaderDrawing& currentReaderDrawing();
// Installs the reader's drawing (not owned); null goes back to the host's own.
void setReaderDrawing(ReaderDrawing* drawing);
