/*
 * Builds and reads XRecord data for the engine tests and gives the DrawingTest fixture, which runs
 * each test in a fresh database that is also the working database. makeChain turns Items into a
 * resbuf chain, and describeChain turns a chain back into "code:value" strings, so tests can write
 * data with one and check it with the other. describeXrecord opens an XRecord for read and
 * describes its chain. SetUp must run before any helper, and TearDown checks that every helper
 * closed what it opened. The put and ensure helpers open a dictionary or entity for write and hand
 * each new object to an AcDbObjectPointer through acquire, so it is closed when the pointer leaves
 * scope.
 */
#include "DrawingFixture.h"

#include <cwchar>

#include "ent_curves.h"

namespace testing_engine {

// Items become resbufs in the given order. An int goes into rint, cut to short, when the group
// code's kind is Short, and into rlong otherwise, so a value outside the short range does not
// survive a Short code.
ResbufChain makeChain(const std::vector<Item>& items) {
  ResbufChainBuilder builder;
  for (const Item& item : items) {
    resbuf* rb = acutNewRb(item.code);
    if (const int* i = std::get_if<int>(&item.value)) {
      if (acutResbufKind(item.code) == ResbufKind::Short)
        rb->resval.rint = static_cast<short>(*i);
      else
        rb->resval.rlong = *i;
    } else if (const double* d = std::get_if<double>(&item.value)) {
      rb->resval.rreal = *d;
    } else if (const std::wstring* s = std::get_if<std::wstring>(&item.value)) {
      // acutNewString allocates a copy of the text for the resbuf, so the Item's string need not
      // outlive the chain.
      acutNewString(s->c_str(), rb->resval.rstring);
    } else {
      // The variant has four alternatives and the first three are tested above, so std::get here
      // always finds a point.
      const AcGePoint3d& p = std::get<AcGePoint3d>(item.value);
      rb->resval.rpoint[0] = p.x;
      rb->resval.rpoint[1] = p.y;
      rb->resval.rpoint[2] = p.z;
    }
    builder.append(rb);
  }
  return builder.release();
}

// Strings are appended directly and skip the shared push below through continue, so they are never
// cut to the 256-character buffer, and a null string shows as "<null>". %g drops trailing zeros,
// so a point of (1, 2, 3) prints as "10:1,2,3".
std::vector<std::wstring> describeChain(const resbuf* chain) {
  std::vector<std::wstring> out;
  for (; chain; chain = chain->rbnext) {
    wchar_t text[256];
    switch (acutResbufKind(chain->restype)) {
      case ResbufKind::String:
        out.push_back(std::to_wstring(chain->restype) + L":" +
                      (chain->resval.rstring ? chain->resval.rstring : L"<null>"));
        continue;
      case ResbufKind::Point:
        std::swprintf(text, 256, L"%d:%g,%g,%g", chain->restype, chain->resval.rpoint[0],
                      chain->resval.rpoint[1], chain->resval.rpoint[2]);
        break;
      case ResbufKind::Real:
        std::swprintf(text, 256, L"%d:%g", chain->restype, chain->resval.rreal);
        break;
      case ResbufKind::Short:
        std::swprintf(text, 256, L"%d:%d", chain->restype, chain->resval.rint);
        break;
      // Every kind not handled above prints rlong as an int.
      default:
        std::swprintf(text, 256, L"%d:%d", chain->restype, static_cast<int>(chain->resval.rlong));
        break;
    }
    out.push_back(text);
  }
  return out;
}

std::vector<std::wstring> describeXrecord(AcDbObjectId id) {
  AcDbObjectPointer<AcDbXrecord> record(id, AcDb::kForRead);
  // An id that does not open as an XRecord gives this single line instead of an empty list, so a
  // test can tell it apart from an empty record.
  if (!record) return {L"<not an open-able XRecord>"};
  resbuf* chain = nullptr;
  record->rbChain(&chain);
  ResbufChain owned(chain);
  return describeChain(owned.get());
}

// Fields keep the order given, so a field's index in a lookup is its position here: Width in {Key,
// Width} is index 1.
ODTableDefinition makeTable(const std::wstring& name,
                            const std::vector<std::pair<std::wstring, FieldType>>& fields) {
  ODTableDefinition table;
  table.name = name;
  for (const auto& [fieldName, type] : fields) {
    ODFieldDefinition field;
    field.name = fieldName;
    field.type = type;
    table.fields.push_back(field);
  }
  return table;
}

void DrawingTest::SetUp() {
  // The arguments ask for a default drawing with no document, so the symbol tables and default
  // styles exist without an editor.
  db_ = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db_);
  // ASSERT in SetUp stops the test before its body runs when the OD dictionary look-up fails.
  ASSERT_EQ(getODDictionaryId(db_, od_), 1);
  ASSERT_FALSE(od_->isNull());
}

void DrawingTest::TearDown() {
  // Runs before the database is deleted, so an object that a helper left open is reported instead
  // of outliving its database.
  EXPECT_TRUE(AcDbHost::openObjects().empty()) << "objects left open";
  // The working database is cleared before the delete, so the host is not left pointing at a
  // deleted database.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db_;
}

// Adds a line from (0,0,0) to (1,1,0) to model space. If the append fails, the id stays null and
// the failure is recorded without stopping the test.
AcDbObjectId DrawingTest::addLine() {
  AcDbObjectPointer<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForWrite);
  AcDbObjectPointer<AcDbLine> line;
  AcDbLine* fresh = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  line.acquire(fresh);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, line.object()), Acad::eOk);
  return id;
}

AcDbObjectId DrawingTest::extensionDictionaryOf(AcDbObjectId entity) {
  AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForRead);
  // A null id comes back when the entity cannot be opened or has no extension dictionary.
  return object ? object->extensionDictionary() : AcDbObjectId();
}

AcDbObjectId DrawingTest::entryOf(AcDbObjectId entity, const std::wstring& key) {
  AcDbObjectPointer<AcDbDictionary> dict(extensionDictionaryOf(entity), AcDb::kForRead);
  AcDbObjectId id;
  // The id stays null when there is no dictionary or no entry under the key.
  if (dict) dict->getAt(key.c_str(), id);
  return id;
}

AcDbObjectId DrawingTest::putXrecord(AcDbObjectId dictionary, const std::wstring& key,
                                     const std::vector<Item>& items) {
  AcDbObjectPointer<AcDbDictionary> dict(dictionary, AcDb::kForWrite);
  AcDbObjectPointer<AcDbXrecord> record;
  AcDbXrecord* fresh = new AcDbXrecord;
  record.acquire(fresh);
  AcDbObjectId id;
  // The record is put into the dictionary first and filled afterwards, while it is still open for
  // write through the pointer.
  EXPECT_EQ(dict->setAt(key.c_str(), record.object(), id), Acad::eOk);
  ResbufChain chain = makeChain(items);
  // An empty chain leaves the record with no data.
  if (chain) record->setFromRbChain(*chain);
  return id;
}

AcDbObjectId DrawingTest::putDictionary(AcDbObjectId dictionary, const std::wstring& key) {
  AcDbObjectPointer<AcDbDictionary> dict(dictionary, AcDb::kForWrite);
  AcDbObjectPointer<AcDbDictionary> child;
  AcDbDictionary* fresh = new AcDbDictionary;
  child.acquire(fresh);
  AcDbObjectId id;
  EXPECT_EQ(dict->setAt(key.c_str(), child.object(), id), Acad::eOk);
  return id;
}

AcDbObjectId DrawingTest::ensureExtensionDictionary(AcDbObjectId entity) {
  AcDbObjectPointer<AcDbObject> object(entity, AcDb::kForWrite);
  // The status is not checked, so an entity that already has a dictionary keeps it, and its id is
  // returned.
  object->createExtensionDictionary();
  return object->extensionDictionary();
}

}  // namespace testing_engine
