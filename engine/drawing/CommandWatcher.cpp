#include "engine/drawing/CommandWatcher.h"

#include <algorithm>

#include "acdocman.h"
#include "dbapserv.h"
#include "dbdatabase.h"
#include "dbentity.h"
#include "engine/identity/EntityType.h"
#include "model/ObjectDefinition.h"
#include "model/TextUtil.h"

detail::command g_commandWatcher;

void writeBackVariables(const std::vector<SysVarValue>& saved) {
  // Last first: a variable the object lists twice ends at the value it had before the draw.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) it->write();
}

namespace detail {

namespace {

AcEditor* hostEditor() { return AcEditor::cast(acrxSysRegistry()->at(L"AcEditor")); }

}  // namespace

void command::start(const std::wstring& commandName, DrawCallback callback,
                    ObjectDefinition* context, bool repeat, const std::wstring& commandLine,
                    bool filterByType, const std::vector<SysVarValue>& savedVariables) {
  filterByType_ = filterByType;
  commandLine_ = commandLine;
  repeat_ = repeat;
  commandName_ = commandName;
  callback_ = callback;
  context_ = context;
  ids_.clear();
  savedVariables_ = savedVariables;
  document_ = acDocManager->curDocument();
  armed_ = true;
  queueCommandLine();
}

void command::attach() {
  database_ = acdbHostApplicationServices()->workingDatabase();
  if (database_) database_->addReactor(this);
  if (AcEditor* editor = hostEditor()) {
    editor->addReactor(this);
    editorAttached_ = true;
  }
}

void command::detach() {
  // The database attached to, not whichever is working now: the user may have switched
  // drawings while the command waited.
  if (database_) database_->removeReactor(this);
  database_ = nullptr;
  if (AcEditor* editor = hostEditor()) editor->removeReactor(this);
  editorAttached_ = false;
}

void command::finish() {
  writeBackVariables(savedVariables_);
  detach();
}

void command::endDraw() {
  if (armed_) {
    armed_ = false;
    finish();
  } else {
    detach();
  }
  context_ = nullptr;
  ids_.clear();
}

bool command::matches(const ACHAR* name) const {
  if (!armed_ || !name) return false;
  // The editor reports the commands of every document; only the draw's own counts.
  if (acDocManager->curDocument() != document_) return false;
  return toLowerCopy(name) == commandName_;
}

void command::callBack(const std::vector<AcDbObjectId>& ids) {
  if (!callback_) return;
  for (AcDbObjectId id : ids) callback_(context_, id);
}

void command::queueCommandLine() {
  if (document_)
    acDocManager->sendStringToExecute(document_, commandLine_.c_str(), true, false, false);
}

void command::commandEnded(const ACHAR* name) {
  if (!matches(name)) return;
  armed_ = false;
  std::vector<AcDbObjectId> collected;
  collected.swap(ids_);
  // A run that placed nothing ends the draw: a command that ends at once without asking
  // (a placement that finds no block) would otherwise be queued again for ever.
  if (!repeat_ || collected.empty()) {
    finish();
    callBack(collected);
    return;
  }
  callBack(collected);
  armed_ = true;
  queueCommandLine();
}

void command::commandCancelled(const ACHAR* name) {
  if (!matches(name)) return;
  armed_ = false;
  finish();
  std::vector<AcDbObjectId> collected;
  collected.swap(ids_);
  callBack(collected);
}

void command::commandFailed(const ACHAR* name) {
  if (!matches(name)) return;
  armed_ = false;
  finish();
  ids_.clear();
}

void command::objectAppended(const AcDbDatabase* db, const AcDbObject* object) {
  if (!armed_ || !db || db != database_ || !object) return;
  const AcDbEntity* entity = AcDbEntity::cast(object);
  if (!entity) return;
  if (filterByType_ && (!context_ || !isEntityTypeOfObject(*context_, entity))) return;
  ids_.push_back(entity->objectId());
}

void command::removeId(AcDbObjectId id) {
  // Removal by exchange with the last entry, as the list is called back in its new order.
  std::size_t i = 0;
  while (i < ids_.size()) {
    if (ids_[i] != id) {
      ++i;
      continue;
    }
    ids_[i] = ids_.back();
    ids_.pop_back();
  }
}

void command::objectErased(const AcDbDatabase* db, const AcDbObject* object,
                           Adesk::Boolean erased) {
  if (!armed_ || !object || db != database_) return;
  if (erased) {
    removeId(object->objectId());
    return;
  }
  // Un-erased while the command runs (its own undo): collected again.
  if (std::find(ids_.begin(), ids_.end(), object->objectId()) == ids_.end())
    objectAppended(db, object);
}

void command::databaseToBeDestroyed(AcDbDatabase* db) {
  if (db != database_) return;
  // The drawing closes under the draw: nothing of it can be finished any more.
  db->removeReactor(this);
  database_ = nullptr;
  if (armed_) {
    armed_ = false;
    writeBackVariables(savedVariables_);
  }
  if (AcEditor* editor = hostEditor()) editor->removeReactor(this);
  editorAttached_ = false;
  ids_.clear();
}

}  // namespace detail
