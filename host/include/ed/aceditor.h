#pragma once
// The editor object and its reactors: command and pick-first notifications of every
// document reach every registered reactor.
#include <functional>
#include <vector>

#include "rxdict.h"

namespace host::ed {
// Calls one reactor's notification; a C++ exception escaping it is reported on the command line
// and the notification goes on to the next reactor.
void callReactorGuarded(const std::function<void()>& call);
}  // namespace host::ed

class AcEditorReactor : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcEditorReactor);

 public:
  // The command's global name, upper case, without "_" or "." prefixes.
  virtual void commandWillStart(const ACHAR* cmdStr) { (void)cmdStr; }
  virtual void commandEnded(const ACHAR* cmdStr) { (void)cmdStr; }
  virtual void commandCancelled(const ACHAR* cmdStr) { (void)cmdStr; }
  virtual void commandFailed(const ACHAR* cmdStr) { (void)cmdStr; }
  virtual void pickfirstModified() {}
  virtual void unknownCommand(const ACHAR* cmdStr) { (void)cmdStr; }
};

class AcEditor : public AcRxObject {
  ACRX_DECLARE_MEMBERS(AcEditor);

 public:
  void addReactor(AcEditorReactor* reactor);
  // Removing a reactor that is not registered is harmless.
  void removeReactor(AcEditorReactor* reactor);

  // The host's own view: the reactors now registered.
  const std::vector<AcEditorReactor*>& reactors() const { return reactors_; }

  // Dispatch over a snapshot: reactors may be added or removed during a notification,
  // and one removed meanwhile is not called.
  template <class F>
  void notify(F&& call) {
    std::vector<AcEditorReactor*> snapshot = reactors_;
    for (AcEditorReactor* r : snapshot)
      if (isRegistered(r)) host::ed::callReactorGuarded([&] { call(r); });
  }

 private:
  bool isRegistered(const AcEditorReactor* r) const;
  std::vector<AcEditorReactor*> reactors_;
};

// The editor registered under "AcEditor".
AcEditor* acedEditorPtr();
#define acedEditor acedEditorPtr()
