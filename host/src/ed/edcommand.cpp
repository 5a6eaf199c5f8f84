// Running a built-in command from a module command: acedCommand, acedCmd, and CANCELCMD.
#include <cstdarg>
#include <string>
#include <vector>

#include "acedads.h"
#include "dbads.h"
#include "dbid.h"
#include "editor.h"
#include "edsysvars.h"
#include "edtext.h"
#include "wformat.h"

using namespace host::ed;

namespace {

// This lock is pushed when a nested built-in starts and popped when it ends.
constexpr int kCommandLock = 0x04;  // kWrite

// Holds one argument of an acedCommand or acedCmd call by its result type. All three numeric types
// are kept as a double.
struct Item {
  int type = RTNONE;
  std::wstring text;
  bool nullText = false;
  double real = 0;
  double point[3] = {0, 0, 0};
  Adesk::LongPtr ename[2] = {0, 0};
  // A single backslash string is a pause: that answer comes from the user's input instead of from
  // the items.
  bool pause() const { return type == RTSTR && text == L"\\"; }
};

// Formats with up to six significant digits, so 0.5 shows as 0.5 and 1234567 as 1.23457e+06.
std::wstring number(double v) { return hostFormat(L"%.6g", v); }

// Gives the text echoed for an item. An entity name is shown only as a placeholder.
std::wstring shownItem(const Item& item) {
  switch (item.type) {
    case RTSTR: return item.text;
    case RTREAL:
    case RTSHORT:
    case RTLONG: return number(item.real);
    case RTPOINT:
    case RT3DPOINT: return number(item.point[0]) + L"," + number(item.point[1]) + L"," + number(item.point[2]);
    case RTENAME: return L"<entity>";
    default: return {};
  }
}

// The built-in's answer from one item, taken as a whole (no splitting at blanks).
Answer interpretItem(const Request& req, const Item& item, std::wstring& error) {
  Answer a;
  error.clear();
  // Strings go through the same interpretation as typed input, with a null string as empty text.
  // Numbers are accepted for Real, Int and Distance requests, and points for Point or Distance
  // requests, marked isPoint for Distance. Entity names are accepted for Entity requests when they
  // resolve.
  switch (item.type) {
    case RTSTR: return interpretAnswer(req, item.nullText ? std::wstring() : item.text, error);
    case RTREAL:
    case RTSHORT:
    case RTLONG:
      if (req.kind == Request::Kind::Real || req.kind == Request::Kind::Int || req.kind == Request::Kind::Distance)
        return interpretAnswer(req, number(item.real), error);
      break;
    case RTPOINT:
    case RT3DPOINT:
      if (req.kind == Request::Kind::Point || req.kind == Request::Kind::Distance) {
        a.status = RTNORM;
        a.isPoint = req.kind == Request::Kind::Distance;
        for (int i = 0; i < 3; ++i) a.point[i] = item.point[i];
        return a;
      }
      break;
    case RTENAME:
      if (req.kind == Request::Kind::Entity) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, item.ename) == Acad::eOk) {
          a.status = RTNORM;
          a.entity = id.asOldId();
          return a;
        }
      }
      break;
    default: break;
  }
  // The error wording depends only on whether a point was asked for.
  error = req.kind == Request::Kind::Point ? L"Invalid point." : L"Invalid option keyword.";
  return a;
}

// Returns the innermost frame of a module command, searching from the top of the frame stack.
CommandFrame* moduleFrame(EditorDocument& doc) {
  for (auto it = doc.frames().rbegin(); it != doc.frames().rend(); ++it)
    if ((*it)->moduleCommand) return it->get();
  return nullptr;
}

// Drops any mix of leading underscores and dots; e.g. "._LINE" becomes "LINE".
std::wstring strippedName(std::wstring name) {
  while (!name.empty() && (name[0] == L'_' || name[0] == L'.')) name.erase(0, 1);
  return name;
}

// With CMDECHO 0 the nested command's prompts and answers are not shown.
struct EchoScope {
  Transcript& transcript;
  bool was;
  // Saves the quiet state and restores it in the destructor, so every return from runItems undoes
  // the change.
  explicit EchoScope(Transcript& t) : transcript(t), was(t.quiet()) {
    if (sysVarInt(L"CMDECHO") == 0) t.setQuiet(true);
  }
  ~EchoScope() { transcript.setQuiet(was); }
};

// Answers left over when the nested command has ended go nowhere. With CMDECHO 0 the caller
// asked for the nested command to run unseen, so the note about them stays unseen as well;
// the document still counts them.
void reportUnusedItems(EditorDocument& doc, size_t unused) {
  if (unused == 0) return;
  doc.unusedCommandItems += unused;
  if (doc.transcript().quiet()) return;
  print(L"** " + std::to_wstring(unused) + L" unused item(s) of the command call dropped **\n");
}

// Either starts the built-in named by the first item or, when the module frame already has a
// nested task, feeds more items to it. If the items run out before the command ends, RTNORM is
// returned and the command stays waiting for the next call.
int runItems(const std::vector<Item>& items) {
  EditorDocument* doc = currentDocument();
  if (!doc) return RTERROR;
  CommandFrame* outer = moduleFrame(*doc);
  if (!outer) return RTERROR;  // only inside a module command
  size_t next = 0;
  EchoScope echo(doc->transcript());
  // To start, the first item must be a string naming a registered built-in, with leading _ and .
  // ignored. An empty call with no waiting command does nothing.
  if (!outer->nestedTask) {
    if (items.empty()) return RTNORM;
    if (items[0].type != RTSTR) return RTERROR;
    const BuiltinCommand* cmd = findBuiltin(strippedName(items[0].text));
    if (!cmd) {
      print(L"Unknown command \"" + toUpper(strippedName(items[0].text)) + L"\".\n");
      return RTERROR;
    }
    next = 1;
    // The lock, frame and task set up here are all undone together once the command finishes.
    doc->pushLock(kCommandLock);
    CommandFrame& nested = doc->pushFrame(cmd->name);
    nested.builtin = cmd;
    outer->nestedFrame = &nested;
    outer->nestedTask = std::make_unique<BuiltinTask>(cmd->start());
    fireCommandWillStart(cmd->name);
    // runGuarded runs the first step against the nested frame, and that frame's failed flag is
    // read right after.
    runGuarded(nested, [&] { outer->nestedTask->start(); });
  }
  CommandFrame& nested = *outer->nestedFrame;
  bool finished = nested.failed;
  if (!finished) {
    runGuarded(nested, [&] {
      finished = driveBuiltin(*doc, nested, *outer->nestedTask, [&](const Request& req, Answer& a) {
        for (;;) {
          // When the items are used up, this returns false with no answer.
          if (next == items.size()) return false;
          const Item& item = items[next++];
          if (item.pause()) {
            a = answerFromInput(*doc, req);
            return true;
          }
          // The prompt and item are echoed as if typed, unless EchoScope has made the transcript
          // quiet.
          doc->transcript().prompt(shownPrompt(req.prompt));
          Token shown;
          shown.text = shownItem(item);
          doc->transcript().input(shown, false);
          std::wstring error;
          a = interpretItem(req, item, error);
          if (error.empty()) return true;
          // A rejected item is still used up, and the same request is tried with the following
          // item; e.g. an entity name at a Point prompt prints "Invalid point." and moves on.
          print(error + L"\n");  // the prompt asks again, for the next item
        }
      });
    });
    finished = finished || nested.failed;
  }
  if (!finished) return RTNORM;  // the command waits; the next acedCommand goes on with it
  // Items after the one the command ended on are unused; e.g. with 5 items and the command ending
  // after the 3rd, 2 are reported.
  reportUnusedItems(*doc, items.size() - next);
  fireCommandEnd(nested);
  bool cancelled = nested.cancelled;
  bool failed = nested.failed;
  // A cancelled nested command marks the outer module frame as cancelled as well.
  if (cancelled) outer->cancelled = true;
  outer->nestedTask.reset();
  outer->nestedFrame = nullptr;
  doc->popFrame();
  doc->popLock();
  // Returns RTERROR for a failed command, RTCAN for a cancelled one, and RTNORM otherwise.
  return failed ? RTERROR : cancelled ? RTCAN : RTNORM;
}

// Copies one resbuf into an Item. An unsupported type returns false, so acedCmd rejects the whole
// list before anything runs.
bool readItem(const resbuf* rb, Item& item) {
  item.type = rb->restype;
  switch (rb->restype) {
    case RTSTR:
      item.nullText = rb->resval.rstring == nullptr;
      if (rb->resval.rstring) item.text = rb->resval.rstring;
      return true;
    case RTREAL: item.real = rb->resval.rreal; return true;
    case RTSHORT: item.real = rb->resval.rint; return true;
    case RTLONG: item.real = rb->resval.rlong; return true;
    case RTPOINT:
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) item.point[i] = rb->resval.rpoint[i];
      return true;
    case RTENAME:
      item.ename[0] = rb->resval.rlname[0];
      item.ename[1] = rb->resval.rlname[1];
      return true;
    default: return false;
  }
}

}  // namespace

int acedCmd(const resbuf* rb) {
  std::vector<Item> items;
  for (; rb; rb = rb->rbnext) {
    Item item;
    if (!readItem(rb, item)) return RTERROR;
    items.push_back(item);
  }
  return runItems(items);
}

int acedCommand(int rtype, ...) {
  std::vector<Item> items;
  va_list args;
  va_start(args, rtype);
  // The list ends at RTNONE or 0. Each type value decides how the next variadic argument is read,
  // so types and values must come in pairs.
  for (int type = rtype; type != RTNONE && type != 0; type = va_arg(args, int)) {
    Item item;
    item.type = type;
    switch (type) {
      case RTSTR: {
        const ACHAR* s = va_arg(args, const ACHAR*);
        item.nullText = s == nullptr;
        if (s) item.text = s;
        break;
      }
      case RTREAL: item.real = va_arg(args, double); break;
      case RTSHORT:
      // A short argument is promoted to int when passed through the variadic list, so both types
      // are read as int.
      case RTLONG: item.real = va_arg(args, int); break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(args, const double*);
        // A null point pointer leaves the point at the origin, and a null entity pointer leaves
        // the name zeroed.
        for (int i = 0; i < 3 && p; ++i) item.point[i] = p[i];
        break;
      }
      case RTENAME: {
        const Adesk::LongPtr* e = va_arg(args, const Adesk::LongPtr*);
        if (e) {
          item.ename[0] = e[0];
          item.ename[1] = e[1];
        }
        break;
      }
      default: va_end(args); return RTERROR;  // an item type the host cannot read
    }
    items.push_back(item);
  }
  va_end(args);
  return runItems(items);
}

// Accepts only CANCELCMD, in any case. It sets cancelAll when the document is not idle and returns
// RTNORM even when there is nothing to cancel; any other command, or no document, gives RTERROR.
int acedPostCommand(const ACHAR* command) {
  EditorDocument* doc = currentDocument();
  if (!doc || !command || !equalsNoCase(command, L"CANCELCMD")) return RTERROR;
  if (!doc->idle()) doc->cancelAll = true;
  return RTNORM;
}
