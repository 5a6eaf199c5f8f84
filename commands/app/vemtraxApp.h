#pragma once
// The module's application object: initialisation installs the user interface and registers
// the commands, the unload removes what the module added to the host. With the entry routine
// (DllMain.cpp) it is the module's entry point, built into the module above all its parts.
#include "acrxapp.h"

class CvemtraxApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  void RegisterServerComponents() override;
};
