#pragma once
// Drawing a new entity of a described object: the object is prepared in the description's
// current-object slot (open properties asked, dependencies imported, variables set), then
// the host command its first entity type calls for is queued and watched.
#include <string>
#include <vector>

#include "engine/drawing/CommandWatcher.h"
#include "model/SysVarValue.h"

class Description;
class ObjectDefinition;

// What drawing an object takes: the command line queued, the name the host reports for
// it (lower case), the callback that finishes each entity, whether appended entities are
// filtered by type, and whether the command may be queued again.
struct DrawCommand {
  enum class Kind {
    Queue,         // a command to queue and watch
    Nothing,       // a mode no command serves: nothing is queued, nothing said
    NotSupported,  // a type that cannot be drawn: the warning box
    InvalidName,   // a style or pattern name that the command line cannot carry
  };
  Kind kind = Kind::Nothing;
  std::wstring line;
  std::wstring watchedName;
  DrawCallback callback = nullptr;
  bool filterByType = true;
  bool repeats = true;
};

// The command for the definition's first entity type (compared without case) and its modes;
// an empty type list gives Nothing.
DrawCommand chooseDrawCommand(const ObjectDefinition& definition);

// The name is the object's, lower-cased by the caller. Every outcome is a message, a message
// box or a queued command.
void drawObject(Description& description, const std::wstring& name);
// Queues and watches the definition's command; the saved variables (the values the object's
// variables had before) are written back when the draw ends, or at once when nothing is queued.
void runDrawCommand(ObjectDefinition* definition, bool repeat,
                    const std::vector<SysVarValue>& savedVariables);
