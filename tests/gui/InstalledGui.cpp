// The pages run as in the loaded module, whose entry point installs the user interface.
#include <gtest/gtest.h>

#include "gui/GuiInstall.h"

namespace {

class InstalledGui : public ::testing::Environment {
 public:
  void SetUp() override { installGui(); }
};

const ::testing::Environment* const g_installedGui =
    ::testing::AddGlobalTestEnvironment(new InstalledGui);

}  // namespace
