#pragma once
// The user's side of the shell: a script file or the terminal.
#include <cstdio>
#include <string>

#include "edinput.h"

namespace hostshell {

// Turns script text into what the user types: "^C" is Esc (the cancel character); at the
// end of a line it takes the place of the line end.
std::wstring scriptText(const std::string& utf8);

// Reads the terminal (or piped standard input) line by line, when a prompt needs it.
class TerminalUser : public host::ed::UserInput {
 public:
  explicit TerminalUser(std::FILE* in);
  std::optional<host::ed::UserItem> next() override;
  bool echoes() const override { return !interactive_; }

 private:
  std::FILE* in_;
  bool interactive_;
};

}  // namespace hostshell
