// Back to the start state of every knob of the layer.
#include "hostcontrols.h"

namespace host::win {

void resetUserState();  // user.cpp

void resetControls() {
  setFileFaults(FileFaults{});
  setClock(std::nullopt);
  setUtcOffset(std::nullopt);
  setUserName(L"user");
  setComputerName(L"WORKSTATION");
  resetUserState();
  clearFormatMismatches();
  setFormatMismatchEcho(true);
}

}  // namespace host::win
