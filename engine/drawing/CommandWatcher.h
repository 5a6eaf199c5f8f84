#pragma once
// The one reactor through which the drawing engine follows a command it queued on the
// command line: it collects the entities the command appends, hands each to a finishing
// callback when the command ends, and queues the command again until the user cancels.
#include <string>
#include <vector>

#include "aceditor.h"
#include "dbid.h"
#include "dbreactor.h"
#include "model/SysVarValue.h"

class AcApDocument;
class AcDbDatabase;
class ObjectDefinition;

// Finishes one collected entity of the object being drawn.
using DrawCallback = void (*)(ObjectDefinition* definition, AcDbObjectId entity);

// Writes snapshots back, the last first, so that a variable taken twice ends at its first
// value; failures are skipped.
void writeBackVariables(const std::vector<SysVarValue>& saved);

namespace detail {

class command : public AcEditorReactor, public AcDbDatabaseReactor {
 public:
  command() = default;
  // Calls no host function: the module's unload has detached the watcher already.
  ~command() override = default;
  command(const command&) = delete;
  command& operator=(const command&) = delete;

  // Arms the watcher for one draw and queues the command line on the current document,
  // which it then follows; the caller attaches the watcher first.
  void start(const std::wstring& commandName, DrawCallback callback, ObjectDefinition* context,
             bool repeat, const std::wstring& commandLine, bool filterByType,
             const std::vector<SysVarValue>& savedVariables);
  // Registers with the working database and the editor, remembering that database.
  void attach();
  // Unregisters from the database it attached to (whichever is working now) and the editor.
  void detach();
  // Writes the saved variables back, last first, and detaches.
  void finish();
  // Ends whatever draw is under way without finishing anything: disarmed, the saved
  // variables of an armed draw written back, detached. For a new draw request, a
  // description about to be replaced and the module's unload.
  void endDraw();

  bool armed() const { return armed_; }
  bool attached() const { return database_ != nullptr || editorAttached_; }
  const std::vector<AcDbObjectId>& ids() const { return ids_; }

  void commandEnded(const ACHAR* name) override;
  void commandCancelled(const ACHAR* name) override;
  void commandFailed(const ACHAR* name) override;
  void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectErased(const AcDbDatabase* db, const AcDbObject* object,
                    Adesk::Boolean erased) override;
  void databaseToBeDestroyed(AcDbDatabase* db) override;

 private:
  // The event is about the watched command of the document the draw runs in.
  bool matches(const ACHAR* name) const;
  void callBack(const std::vector<AcDbObjectId>& ids);
  void queueCommandLine();
  void removeId(AcDbObjectId id);

  ObjectDefinition* context_ = nullptr;
  bool armed_ = false;
  DrawCallback callback_ = nullptr;
  std::wstring commandName_;
  std::vector<AcDbObjectId> ids_;
  bool repeat_ = false;
  std::wstring commandLine_;
  bool filterByType_ = false;
  std::vector<SysVarValue> savedVariables_;
  AcDbDatabase* database_ = nullptr;  // the database attach registered with
  AcApDocument* document_ = nullptr;  // the document the command line was queued on
  bool editorAttached_ = false;
};

}  // namespace detail

// The watcher of every draw.
extern detail::command g_commandWatcher;
