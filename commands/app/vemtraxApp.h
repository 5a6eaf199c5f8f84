#pragma once
// The module's application object: initialisation registers the commands, the unload
// removes what the module added to the host.
#include "acrxapp.h"

class CvemtraxApp : public AcRxArxApp {
 public:
  AcRx::AppRetCode On_kInitAppMsg(void* pkt) override;
  AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) override;
  void RegisterServerComponents() override;
};
