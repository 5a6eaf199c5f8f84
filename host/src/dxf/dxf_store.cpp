#include "dxf_store.h"

#include <charconv>
#include <memory>

#include "dbdatabase.h"
#include "dbobject.h"
#include "dbhost.h"
#include "dxf_filer.h"

namespace dxf {

namespace {

// Stores are keyed by the database and by the stub of its block table: stubs are never
// reused in a session, so a later database at the same address never sees a stale store.
struct Key {
  const AcDbDatabase* db;
  AcDbStub* blockTable;
  bool operator<(const Key& o) const { return db != o.db ? db < o.db : blockTable < o.blockTable; }
};

std::map<Key, std::unique_ptr<DrawingStore>>& stores() {
  static std::map<Key, std::unique_ptr<DrawingStore>> s;
  return s;
}

// Forgets the stores of databases that are gone or were emptied and rebuilt (no reactor
// is attached to the database: its reactor list belongs to the program).
void purgeStale() {
  auto& s = stores();
  for (auto it = s.begin(); it != s.end();) {
    const AcDbDatabase* db = it->first.db;
    const bool live = AcDbHost::isLiveDatabase(db) && db->blockTableId().stub() == it->first.blockTable;
    it = live ? std::next(it) : s.erase(it);
  }
}

// Hashes tags as the filer produces them (FNV-1a).
class HashSink : public TagSink {
 public:
  using TagSink::tag;
  void tag(int code, std::string_view value) override {
    mix(reinterpret_cast<const char*>(&code), sizeof code);
    mix(value.data(), value.size());
    mix("\n", 1);
  }
  std::uint64_t hash = 1469598103934665603ull;

 private:
  void mix(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) hash = (hash ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  }
};

}  // namespace

DrawingStore& storeOf(AcDbDatabase* db) {
  const Key key{db, db->blockTableId().stub()};
  auto& s = stores();
  auto it = s.find(key);
  if (it != s.end()) return *it->second;
  purgeStale();
  return *s.emplace(key, std::make_unique<DrawingStore>()).first->second;
}

DrawingStore* findStore(const AcDbDatabase* db) {
  if (!db) return nullptr;
  auto& s = stores();
  auto it = s.find(Key{db, db->blockTableId().stub()});
  return it == s.end() ? nullptr : it->second.get();
}

std::uint64_t fingerprintOf(const AcDbObject* obj) {
  HashSink sink;
  TagFiler filer(sink, obj->database());
  obj->dxfOutFields(&filer);
  return sink.hash;
}

std::uint64_t parseHandle(std::string_view text) {
  text = trimBlanks(text);
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  return ec == std::errc() && p == text.data() + text.size() ? v : 0;
}

}  // namespace dxf
