#pragma once
// The shell's command-line arguments.
#include <string>
#include <vector>

namespace hostshell {

struct Options {
  std::vector<std::string> modules;
  std::vector<std::string> open;  // each a document; the last is current
  std::string script;
  std::string save;
  bool help = false;  // print the usage and do nothing else
};

// False with a message for arguments that do not fit the usage.
bool parseArgs(const std::vector<std::string>& args, Options& options, std::string& error);
const char* usage();

}  // namespace hostshell
