// The editor object and its reactor list.
#include "aceditor.h"

#include <algorithm>

ACRX_DEFINE_MEMBERS(AcEditorReactor, AcRxObject);
ACRX_DEFINE_MEMBERS(AcEditor, AcRxObject);

void AcEditor::addReactor(AcEditorReactor* reactor) {
  if (reactor && !isRegistered(reactor)) reactors_.push_back(reactor);
}

void AcEditor::removeReactor(AcEditorReactor* reactor) { std::erase(reactors_, reactor); }

bool AcEditor::isRegistered(const AcEditorReactor* r) const {
  return std::find(reactors_.begin(), reactors_.end(), r) != reactors_.end();
}

AcEditor* acedEditorPtr() {
  static AcEditor* editor = [] {
    auto* e = new AcEditor();
    acrxSysRegistry()->atPut(ACRX_EDITOR, e);
    return e;
  }();
  return editor;
}

// The editor is in the registry before any module looks for it.
static const bool registeredAtStart = (acedEditorPtr(), true);
