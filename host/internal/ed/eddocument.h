#pragma once
// The editor's side of one document: its command-line input, the stack of active
// commands, its locks, its pick-first set, its UCS and its transcript. The application
// layer owns one per document and tells the editor which one is current.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adsdef.h"
#include "edbuiltin.h"
#include "edinput.h"
#include "edtranscript.h"

class AcDbDatabase;
class AcEdCommand;

namespace host::ed {

struct CommandFrame {
  std::wstring name;  // global name, upper case
  const AcEdCommand* moduleCommand = nullptr;
  const BuiltinCommand* builtin = nullptr;
  bool cancelled = false;
  bool failed = false;
  // A built-in that acedCommand started and that still waits for answers.
  std::unique_ptr<BuiltinTask> nestedTask;
  CommandFrame* nestedFrame = nullptr;
};

using EntityName = std::array<Adesk::LongPtr, 2>;

class EditorDocument {
 public:
  explicit EditorDocument(AcDbDatabase* db = nullptr);
  ~EditorDocument();
  EditorDocument(const EditorDocument&) = delete;
  EditorDocument& operator=(const EditorDocument&) = delete;

  AcDbDatabase* database() const { return db_; }
  void setDatabase(AcDbDatabase* db) { db_ = db; }
  InputQueue& input() { return input_; }
  Transcript& transcript() { return transcript_; }

  // Active commands, outermost first.
  const std::vector<std::unique_ptr<CommandFrame>>& frames() const { return frames_; }
  CommandFrame* innermost() const { return frames_.empty() ? nullptr : frames_.back().get(); }
  CommandFrame& pushFrame(std::wstring name);
  void popFrame();
  bool idle() const { return frames_.empty(); }
  // Names of the active commands joined by "'" (CMDNAMES).
  std::wstring commandNames() const;

  // Locks of the document: a stack of lock modes (host values); taken by commands and
  // by lockDocument, popped one level at a time.
  void pushLock(int mode) { locks_.push_back(mode); }
  bool popLock();
  int lockDepth() const { return static_cast<int>(locks_.size()); }
  int innermostLock() const { return locks_.empty() ? 0 : locks_.back(); }
  bool writeLocked() const;

  // Set by CANCELCMD: every prompt answers RTCAN until the command stack is idle.
  bool cancelAll = false;
  // While the user acts outside commands (a built-in marked userAction), the depth of the
  // command stack it acts at. The prompts it asks there belong to no command.
  std::optional<std::size_t> userActionDepth;
  bool userActing() const { return userActionDepth == frames_.size(); }
  std::wstring lastCommand;
  // Answers of acedCmd/acedCommand calls left over after their command had ended.
  size_t unusedCommandItems = 0;

  std::vector<EntityName> pickfirst;
  // The entities of the last selection that ended with some (the "Previous" selection).
  std::vector<EntityName> previousSelection;

  // The user coordinate system: origin and axes in world coordinates.
  double ucsOrigin[3] = {0, 0, 0};
  double ucsX[3] = {1, 0, 0};
  double ucsY[3] = {0, 1, 0};
  void ucsToWorld(const double ucs[3], double wcs[3]) const;
  void worldToUcs(const double wcs[3], double ucs[3]) const;

  // The application's document (opaque here).
  void* owner = nullptr;

 private:
  AcDbDatabase* db_;
  InputQueue input_;
  Transcript transcript_;
  std::vector<std::unique_ptr<CommandFrame>> frames_;
  std::vector<int> locks_;
};

// The document that receives input; nullptr when none is open.
EditorDocument* currentDocument();
void setCurrentDocument(EditorDocument* doc);

}  // namespace host::ed
