// The user's side of the shell.
#include "shell_input.h"

#include <unistd.h>

#include "edtext.h"

namespace hostshell {

std::wstring scriptText(const std::string& utf8) {
  std::string bytes = utf8;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);  // a byte-order mark
  std::wstring text = host::ed::fromUtf8(bytes);
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'^' && i + 1 < text.size() && (text[i + 1] == L'C' || text[i + 1] == L'c')) {
      out += host::ed::kCancelChar;
      ++i;
      // Esc needs no Enter: a line that ends with it adds no empty answer.
      if (i + 1 < text.size() && text[i + 1] == L'\r') ++i;
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else if (text[i] != L'\r') {
      out += text[i];
    }
  }
  // The last line gets its Enter, unless it ends with Esc, which needs none: an Enter
  // there would repeat the last command.
  if (!out.empty() && out.back() != L'\n' && out.back() != host::ed::kCancelChar) out += L'\n';
  return out;
}

TerminalUser::TerminalUser(std::FILE* in) : in_(in), interactive_(isatty(fileno(in)) != 0) {}

std::optional<host::ed::UserItem> TerminalUser::next() {
  std::fflush(stdout);
  std::string line;
  int c;
  while ((c = std::fgetc(in_)) != EOF) {
    line += static_cast<char>(c);
    if (c == '\n') break;
  }
  if (line.empty()) return std::nullopt;
  host::ed::UserItem item;
  item.text = scriptText(line);
  return item;
}

}  // namespace hostshell
