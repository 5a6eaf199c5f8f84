// The command-line transcript.
#include "edtranscript.h"

namespace host::ed {

// One sink shared by every Transcript, empty until setSink is called.
static Transcript::Sink& sink() {
  static Transcript::Sink s;
  return s;
}

void Transcript::setSink(Sink s) { sink() = std::move(s); }

void Transcript::show(const std::wstring& text) {
  // Empty text changes nothing, not even atLineStart_.
  if (text.empty()) return;
  text_ += text;
  atLineStart_ = text.back() == L'\n';
  if (sink()) sink()(text);
}

void Transcript::prompt(const std::wstring& text) {
  // Quiet mode drops both the event and the display.
  if (quiet_) return;
  events_.push_back({TranscriptEvent::Kind::Prompt, text});
  // Each prompt starts on its own line.
  if (!atLineStart_) show(L"\n");
  show(text);
}

void Transcript::input(const Token& token, bool userSeesTyping) {
  if (quiet_) return;
  // A pick is recorded as "<pick N>" instead of its text.
  std::wstring text = token.pick ? L"<pick " + std::to_wstring(*token.pick) + L">" : token.text;
  events_.push_back({TranscriptEvent::Kind::Input, text, token.source, token.echo});
  if (token.echo || token.pick) {
    show(text + L"\n");
  } else if (userSeesTyping && token.source == Source::User) {
    atLineStart_ = true;  // the terminal already showed the typing and its Enter
  } else {
    // show ignores the empty string, so nothing is written when the line is already ended.
    show(atLineStart_ ? L"" : L"\n");  // an answer read without echo still ends the line
  }
}

void Transcript::output(const std::wstring& text) {
  // Output is recorded and shown even in quiet mode.
  events_.push_back({TranscriptEvent::Kind::Output, text});
  show(text);
}

bool Transcript::waitsAt(const std::wstring& prompt) const {
  // True only while the prompt is the last event; any later input or output makes it false.
  return !events_.empty() && events_.back().kind == TranscriptEvent::Kind::Prompt && events_.back().text == prompt;
}

void Transcript::clear() {
  events_.clear();
  text_.clear();
  atLineStart_ = true;
}

}  // namespace host::ed
