// The editor's state of one document.
#include "eddocument.h"

namespace host::ed {

// Lock modes that allow writing (host values kAutoWrite, kWrite, kProtectedAutoWrite, kXWrite).
static bool isWriteMode(int mode) { return mode == 0x01 || mode == 0x04 || mode == 0x14 || mode == 0x40; }

// The cancel check reports a cancel only while a cancel of every command is pending and the user
// is not acting outside commands, so the prompts of a user action are never cut off by it.
EditorDocument::EditorDocument(AcDbDatabase* db) : db_(db) {
  input_.setCancelCheck([this] { return cancelAll && !userActing(); });
}

EditorDocument::~EditorDocument() {
  // The current-document pointer is cleared only when it names this document, so it is never left
  // pointing at a destroyed one while another document stays current.
  if (currentDocument() == this) setCurrentDocument(nullptr);
}

CommandFrame& EditorDocument::pushFrame(std::wstring name) {
  // Each frame is held by a unique_ptr, so the returned reference stays valid when frames_ grows
  // and reallocates.
  frames_.push_back(std::make_unique<CommandFrame>());
  frames_.back()->name = std::move(name);
  return *frames_.back();
}

void EditorDocument::popFrame() {
  if (!frames_.empty()) frames_.pop_back();
  // A pending cancel of all commands ends once no frame is left, including when popFrame is called
  // on an already empty stack.
  if (frames_.empty()) cancelAll = false;
}

// Frame names are joined outermost first with an apostrophe between them; frames LINE and ZOOM
// give "LINE'ZOOM", and no frames give an empty string.
std::wstring EditorDocument::commandNames() const {
  std::wstring names;
  for (const auto& f : frames_) {
    if (!names.empty()) names += L'\'';
    names += f->name;
  }
  return names;
}

bool EditorDocument::popLock() {
  if (locks_.empty()) return false;
  locks_.pop_back();
  return true;
}

// Any lock held, not only the newest, makes the document write-locked.
bool EditorDocument::writeLocked() const {
  for (int m : locks_)
    if (isWriteMode(m)) return true;
  return false;
}

void EditorDocument::ucsToWorld(const double ucs[3], double wcs[3]) const {
  // The UCS Z axis is derived as X cross Y; X=(1,0,0) and Y=(0,1,0) give Z=(0,0,1).
  double z[3] = {ucsX[1] * ucsY[2] - ucsX[2] * ucsY[1], ucsX[2] * ucsY[0] - ucsX[0] * ucsY[2],
                 ucsX[0] * ucsY[1] - ucsX[1] * ucsY[0]};
  for (int i = 0; i < 3; ++i) wcs[i] = ucsOrigin[i] + ucs[0] * ucsX[i] + ucs[1] * ucsY[i] + ucs[2] * z[i];
}

void EditorDocument::worldToUcs(const double wcs[3], double ucs[3]) const {
  double z[3] = {ucsX[1] * ucsY[2] - ucsX[2] * ucsY[1], ucsX[2] * ucsY[0] - ucsX[0] * ucsY[2],
                 ucsX[0] * ucsY[1] - ucsX[1] * ucsY[0]};
  double d[3] = {wcs[0] - ucsOrigin[0], wcs[1] - ucsOrigin[1], wcs[2] - ucsOrigin[2]};
  const double* axes[3] = {ucsX, ucsY, z};
  // Each UCS coordinate is the dot product of the offset from the origin with one axis, which
  // undoes ucsToWorld only when the three axes are orthonormal.
  for (int a = 0; a < 3; ++a) ucs[a] = d[0] * axes[a][0] + d[1] * axes[a][1] + d[2] * axes[a][2];
}

static EditorDocument*& current() {
  // A function-local static holds the pointer, and it is returned by reference so that
  // setCurrentDocument can assign through it.
  static EditorDocument* doc = nullptr;
  return doc;
}
EditorDocument* currentDocument() { return current(); }
void setCurrentDocument(EditorDocument* doc) { current() = doc; }

}  // namespace host::ed
