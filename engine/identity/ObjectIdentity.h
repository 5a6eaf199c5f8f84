#pragma once
// Whether an entity stands for a described object: it does when it carries, for each OD
// table of the object, a record whose key field holds the object's key text. Everything
// here reads and writes through the Object Data store, prints nothing and turns every
// failure into null or false.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/FlatIndex.h"
#include "dbentity.h"
#include "dbid.h"
#include "dbopen.h"
#include "engine/odstore/ODRecord.h"
#include "engine/odstore/ODRecordIterator.h"
#include "model/Description.h"

// The object the record names through a key field of its table, when every table of that
// object agrees with its stored definition and the object uses the record's table; null
// otherwise. A key value of no type names nothing.
const ObjectDefinition* findObjectForRecord(const Description& description, const ODRecord& record,
                                            const AcDbObjectId* odDictionaryId);

// The object the record names through a key field, without looking at the drawing; null when
// none does. A key value of no type names nothing.
const ObjectDefinition* findObjectByRecordKey(const Description& description,
                                              const ODRecord& record);

// Whether the entity carries the object of that name (any case), or, when the name is no
// object's, an object of the class of that name or of its descendants. With checkValues the
// matching record must also hold acceptable values (only in Required fields when
// requiredOnly). An object without tables is carried by no entity.
bool isEntityOfObject(const Description& description, const AcDbObjectId* odDictionaryId,
                      AcDbObjectId entity, const std::wstring& name, bool checkValues,
                      bool requiredOnly);

// Whether the entity carries an object of the node or of a descendant, asked by key alone;
// false for a null node.
bool isEntityOfClassNode(const Description& description, const AcDbObjectId* odDictionaryId,
                         AcDbObjectId entity, const ClassNode* node, bool check);
// isEntityOfClassNode of the class of that name (any case); false when there is none.
bool isEntityOfClass(const Description& description, const AcDbObjectId* odDictionaryId,
                     AcDbObjectId entity, const std::wstring& className, bool check);

// The identity tests of one run of a command over many entities, asked of one entity at a
// time: the entity's records are read once, in one walk, however many objects and classes
// are asked of it, and what the tests need of an object's tables (key texts and defaults with
// their variables expanded, stored definitions, column positions) is worked out once per run.
// The answers are those of the free functions above; it is meant for runs that change
// neither the description nor any record or stored table while it lives.
class EntityIdentity {
 public:
  EntityIdentity(const Description& description, const AcDbObjectId* odDictionaryId);
  ~EntityIdentity();
  EntityIdentity(const EntityIdentity&) = delete;
  EntityIdentity& operator=(const EntityIdentity&) = delete;

  // The entity asked about from now on; its records are read when a test first needs them.
  void setEntity(AcDbObjectId entity);
  AcDbObjectId entity() const { return entity_; }
  const AcDbObjectId* odDictionaryId() const { return odDictionaryId_; }
  // The entity's records that could be read, in storage order; none when the walk could not
  // start (the entity or its extension dictionary does not open, or holds no OD table).
  std::span<const ODRecord> records();
  // The entity opened for read, once for every test of it and for the reading of its
  // records, until the next setEntity; null when it does not open as an entity.
  const AcDbEntity* openedEntity();
  // Rewrites the entity's record at that index of records() with the record's values
  // (ODRecordIterator::updateRecord), and keeps records() in step with what was written,
  // so that they need no second reading: 0, or updateRecord's error.
  int updateRecord(std::size_t index, const ODRecord& record);

  // findObjectForRecord.
  const ObjectDefinition* objectForRecord(const ODRecord& record);
  // findObjectByRecordKey.
  const ObjectDefinition* objectByRecordKey(const ODRecord& record);
  // isEntityOfObject for the entity.
  bool isOfObject(const std::wstring& name, bool checkValues, bool requiredOnly);
  // isEntityOfObject for an object of the description, asked by itself.
  bool isOfObject(const ObjectDefinition& object, bool checkValues, bool requiredOnly);
  // isOfObject of the object's name: what the name finds is looked up once per object.
  bool isOfObjectByName(const ObjectDefinition& object, bool checkValues, bool requiredOnly);
  // isEntityOfClassNode for the entity.
  bool isOfClassNode(const ClassNode* node, bool check);

  // Positions, ascending, of the objects of the list the entity may carry: those whose first
  // table's key text one of its records holds in that table's key column. Every object of the
  // list the entity carries is among them, so asking isOfObject of these alone, in this order,
  // gives the answers of asking every object of the list. Found from the entity's records, at a
  // cost that does not grow with the list. The list is the same for every entity of the run.
  const std::vector<std::size_t>& candidatesAmong(std::span<const ObjectDefinition* const> objects);

 private:
  struct TableFacts;
  struct ObjectFacts;
  struct KeyIndex;
  struct TableNames;
  // The facts of the object (and of each of its tables), worked out when it is first asked
  // about. Every test of an entity reads these, kept side by side, rather than the
  // description's objects, which lie apart in memory.
  std::uint32_t factsOf(const ObjectDefinition& object);
  std::span<const TableFacts> tablesOf(std::uint32_t object) const;
  bool storedTablesMatch(std::uint32_t object);
  bool usesTable(std::uint32_t object, int tableNumber) const;
  bool tableCarried(const TableFacts& facts, bool checkValues, bool requiredOnly);
  bool keyHeld(const ODRecord& record, const TableFacts& facts) const;
  bool isOfObjectAt(std::uint32_t object, bool checkValues, bool requiredOnly);
  // A number for the table name, the same for every spelling of it in any case.
  int tableNumber(const std::wstring& name);
  // Description::findObject, each name looked up once.
  const ObjectDefinition* objectNamed(const std::wstring& name);

  const Description& description_;
  const AcDbObjectId* odDictionaryId_;
  std::unique_ptr<ODRecordIterator> cursor_;  // one for every entity, its buffers kept
  AcDbObjectId entity_;
  AcDbObjectPointer<AcDbEntity> opened_;
  bool openTried_ = false;
  bool read_ = false;
  std::vector<ODRecord> records_;            // the first count_ are the entity's
  std::vector<int> recordTables_;            // the tableNumber of each of those records
  std::vector<ODRecordPlace> recordPlaces_;  // where each of those records lies
  std::size_t count_ = 0;
  std::vector<TableFacts> tableFacts_;
  std::wstring keyTexts_;  // the key texts of tableFacts_, side by side
  vtx::ByAddress<ObjectFacts> objectFacts_;
  std::unique_ptr<TableNames> tableNames_;
  // The key columns of each table name as records carry it (none for a table no object keys),
  // and the object each name or key text names (null for none), the texts side by side.
  std::unordered_map<std::wstring, std::vector<int>> keyColumns_;
  vtx::TextPositions names_;
  std::vector<const ObjectDefinition*> named_;  // by position in names_
  std::unique_ptr<KeyIndex> keyIndex_;          // of the list candidatesAmong is asked about
  std::vector<std::size_t> candidates_;
};

// The description's objects in the order it keeps them (by lower-cased name).
std::vector<const ObjectDefinition*> describedObjects(const Description& description);

// Calls visit with the position of each object of the list the identity's entity carries
// (isOfObject without checks), in list order, asking only the candidates its records name.
// A visit that returns true has changed the entity's records: the objects after it are asked
// of the records as they are then.
void forEachCarriedObject(EntityIdentity& identity,
                          std::span<const ObjectDefinition* const> objects,
                          const std::function<bool(std::size_t)>& visit);

// Takes off the entity, per table of the object, the first record that identifies it; false
// (nothing changed) when the entity does not carry the object. A class name removes the
// objects listed directly in that class.
bool removeObjectFromEntity(const Description& description, const std::wstring& name,
                            const AcDbObjectId* odDictionaryId, AcDbObjectId entity);
// removeObjectFromEntity for every object listed directly in the node; true when at least
// one lost its records; false for a null node.
bool removeClassObjectsFromEntity(const Description& description,
                                  const AcDbObjectId* odDictionaryId, AcDbObjectId entity,
                                  const ClassNode* node);

// Attaches to the entity a record of the table holding the field defaults expanded for the
// object (the stored table is created when missing). False when the table cannot be defined,
// a default cannot be converted into its stored column, or the record cannot be appended.
bool attachDefaultRecord(const ODTableDefinition& table, AcDbObjectId entity,
                         const ObjectDefinition& object, const AcDbObjectId* odDictionaryId);
