#pragma once
// The command line as the user sees it: prompts, the answers read (with where they
// came from) and printed text, kept as separate events and shown through a sink.
#include <functional>
#include <string>
#include <vector>

#include "edinput.h"

namespace host::ed {

struct TranscriptEvent {
  enum class Kind { Prompt, Input, Output };
  Kind kind;
  std::wstring text;
  Source source = Source::Buffer;  // Input only
  bool echo = true;                // Input only
};

class Transcript {
 public:
  void prompt(const std::wstring& text);
  void input(const Token& token, bool userSeesTyping);
  void output(const std::wstring& text);

  const std::vector<TranscriptEvent>& events() const { return events_; }
  // True when the last thing shown is this prompt, still unanswered.
  bool waitsAt(const std::wstring& prompt) const;
  // The text as a user would read it on the command line.
  const std::wstring& text() const { return text_; }
  void clear();

  // Everything shown is also passed to the sink (the shell writes it to stdout).
  using Sink = std::function<void(const std::wstring&)>;
  static void setSink(Sink sink);
  // Silenced while a nested command runs with CMDECHO 0.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  bool quiet() const { return quiet_; }

 private:
  void show(const std::wstring& text);
  std::vector<TranscriptEvent> events_;
  std::wstring text_;
  bool atLineStart_ = true;
  bool quiet_ = false;
};

}  // namespace host::ed
