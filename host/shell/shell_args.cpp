// The shell's command-line arguments.
#include "shell_args.h"

namespace hostshell {

const char* usage() {
  return "usage: hostshell [--load MODULE]... [--open DRAWING]... [--script FILE] [--save DRAWING]\n"
         "       hostshell --help\n";
}

// Walks the arguments once, so "--help" does not stop parsing and a later bad argument still
// fails; "--load" and "--open" may repeat and keep their order.
bool parseArgs(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help") {
      options.help = true;
      continue;
    }
    bool known = a == "--load" || a == "--open" || a == "--script" || a == "--save";
    if (!known) {
      error = "unknown argument: " + a;
      return false;
    }
    // An empty string counts as a missing value, so "--save" followed by "" fails.
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = a + " needs a value";
      return false;
    }
    // The value is consumed with ++i, so "--open --help" opens a drawing named "--help".
    const std::string& value = args[++i];
    if (a == "--load" || a == "--open") {
      (a == "--load" ? options.modules : options.open).push_back(value);
      continue;
    }
    std::string& slot = a == "--script" ? options.script : options.save;
    // "--script" and "--save" take one value each; a second one fails.
    if (!slot.empty()) {
      error = a + " given twice";
      return false;
    }
    slot = value;
  }
  return true;
}

}  // namespace hostshell
