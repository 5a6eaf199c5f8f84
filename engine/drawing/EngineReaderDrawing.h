#pragma once
// The reader's drawing with the drawing engine's Object Data store: the working drawing's
// "ODEMUDATA" dictionary is made sure of before the first line, tables are compared with
// and created in it, and dependency files are imported into it. The module installs one
// (InstalledEngineReaderDrawing) while it is loaded, so that every description built from a
// path goes through the store.
#include <memory>

#include "dbapserv.h"
#include "engine/importing/ImportResources.h"
#include "engine/odstore/ODDictionaryCache.h"
#include "engine/odstore/ODStoredTable.h"
#include "model/reader/ReaderDrawing.h"

class EngineReaderDrawing : public ReaderDrawing {
 public:
  void prepareStore() override { odDictionary(); }
  bool storedTableMatches(const ODTableDefinition& table) override {
    return ::storedTableMatches(table, odDictionary());
  }
  bool ensureStoredTable(const ODTableDefinition& table, StoredColumns* columns) override {
    constexpr int kCreatingFailed = 1;
    constexpr int kCreated = 2;
    const AcDbObjectId* odDictionaryId = odDictionary();
    SharedColumns created;
    const int result =
        ::ensureStoredTable(table, odDictionaryId, columns != nullptr ? &created : nullptr);
    if (result == kCreatingFailed) return false;
    if (columns == nullptr) return true;
    if (result == kCreated)
      *columns = created.held();
    else
      *columns = odDictionaryId != nullptr ? storedColumnsOf(*odDictionaryId, table.name) : nullptr;
    return true;
  }
  bool importResources(const std::wstring& path, std::uint32_t kinds, ItemLists& lists) override {
    return ::importResources(path, kinds, lists);
  }

 private:
  // The working drawing's "ODEMUDATA" entry, asked of the shared cache (behind its lock) only
  // when the working drawing is another than the last time, or when the entry held no
  // dictionary: an entry of a drawing gone reads null, so a new drawing at the same address is
  // asked again.
  AcDbObjectId* odDictionary() {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (working != database_ || dictionary_ == nullptr || dictionary_->isNull()) {
      dictionary_ = getCurrentODDictionaryId();
      database_ = working;
    }
    return dictionary_;
  }

  AcDbDatabase* database_ = nullptr;
  AcDbObjectId* dictionary_ = nullptr;
};

// Installs an engine drawing as the reader's drawing for as long as it lives.
class InstalledEngineReaderDrawing {
 public:
  InstalledEngineReaderDrawing() { setReaderDrawing(&drawing_); }
  ~InstalledEngineReaderDrawing() { setReaderDrawing(nullptr); }
  InstalledEngineReaderDrawing(const InstalledEngineReaderDrawing&) = delete;
  InstalledEngineReaderDrawing& operator=(const InstalledEngineReaderDrawing&) = delete;

 private:
  EngineReaderDrawing drawing_;
};
