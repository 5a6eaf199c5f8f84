// Reading answers: the prompts of module functions and of built-in commands.
#include <cmath>

#include "edbuiltins.h"
#include "editor.h"
#include "edtext.h"

namespace host::ed {

static bool& ranOut() {
  // Process-wide and never cleared by askUser itself: once a prompt finds no input, it stays set
  // until clearInputRanOut.
  static bool flag = false;
  return flag;
}
bool inputRanOut() { return ranOut(); }
void clearInputRanOut() { ranOut() = false; }

int askUser(EditorDocument& doc, const std::wstring& prompt, const TokenRule& rule, Token& out) {
  // The user's own prompts (outside commands) cancel no command, and a cancel of every
  // command leaves them be.
  const bool acting = doc.userActing();
  // Prompts of a user action mark no frame when cancelled; otherwise the innermost command is the
  // one a cancel marks.
  CommandFrame* frame = acting ? nullptr : doc.innermost();
  auto cancelled = [&] {
    if (frame) frame->cancelled = true;
    return RTCAN;
  };
  // A pending cancel of all commands fails the prompt before it is shown, unless the document is
  // idle or the user is acting.
  if (doc.cancelAll && !doc.idle() && !acting) return cancelled();
  doc.transcript().prompt(prompt);
  switch (doc.input().read(rule, out)) {
    case ReadStatus::Ok: {
      UserInput* user = doc.input().user();
      // The second argument is true only when a user is attached and does not echo its input.
      doc.transcript().input(out, user && !user->echoes());
      return RTNORM;
    }
    case ReadStatus::Cancelled: doc.transcript().output(L"*Cancel*\n"); return cancelled();
    // Running out of input is treated as a cancel and also raises the process-wide flag.
    case ReadStatus::Exhausted: ranOut() = true; return cancelled();
  }
  // Reached only for a status the switch does not list.
  return RTERROR;
}

namespace {

// Words {"Yes","No"} with "/" give "Yes/No"; no words give an empty string.
std::wstring joined(const std::vector<std::wstring>& words, const wchar_t* separator) {
  std::wstring out;
  for (const std::wstring& w : words) out += (out.empty() ? L"" : separator) + w;
  return out;
}

}  // namespace

// Checks run in a fixed order: empty text gives RTNONE, then the kind's own form, then keywords,
// and an error is left only when nothing matched. The caller takes a non-empty error to mean the
// answer is invalid.
Answer interpretAnswer(const Request& req, const std::wstring& text, std::wstring& error) {
  Answer a;
  error.clear();
  if (text.empty()) {
    a.status = RTNONE;
    return a;
  }
  using K = Request::Kind;
  if (req.kind == K::Text || req.kind == K::Name) {
    a.status = RTNORM;
    a.text = text;
    return a;
  }
  // At an entity prompt a matching keyword wins over a handle; any other text must name an entity
  // by its handle.
  if (req.kind == K::Entity && matchKeyword(text, req.keywords).empty()) {
    if (!entityByHandle(text, a.entity)) {
      error = L"*Invalid selection*";
      if (req.objects) error += L"\nExpects a point or\n" + joined(req.keywords, L"/");
      return a;
    }
    a.status = RTNORM;
    return a;
  }
  if (req.kind == K::Point && parsePoint(text, a.point)) {
    a.status = RTNORM;
    return a;
  }
  // Text that parses as a real stays a number, so "5" is a distance while a point can still be
  // given as a second point.
  if (req.kind == K::Distance && !parseReal(text) && parsePoint(text, a.point)) {
    a.status = RTNORM;
    a.isPoint = true;
    return a;
  }
  if (req.kind == K::Real || req.kind == K::Distance) {
    // Infinite or NaN values are not accepted as numbers, and the text falls through to keyword
    // matching.
    if (auto v = parseReal(text); v && std::isfinite(*v)) {
      if (req.positive && *v <= 0) {
        error = L"Requires a positive nonzero value.";
        return a;
      }
      a.status = RTNORM;
      a.real = *v;
      return a;
    }
  }
  if (req.kind == K::Int) {
    if (auto v = parseInt(text)) {
      a.status = RTNORM;
      a.integer = *v;
      return a;
    }
  }
  std::wstring keyword = matchKeyword(text, req.keywords);
  if (!keyword.empty()) {
    a.status = RTKWORD;
    a.text = keyword;
    return a;
  }
  // The message depends on the kind; a point prompt with keywords reports a bad keyword rather
  // than a bad point.
  switch (req.kind) {
    case K::Point: error = req.keywords.empty() ? L"Invalid point." : L"Invalid option keyword."; break;
    case K::Real: error = L"Requires numeric value."; break;
    case K::Distance: error = L"Requires numeric distance or second point."; break;
    case K::Int: error = L"Requires an integer value."; break;
    default: error = L"Invalid option keyword."; break;
  }
  return a;
}

TokenRule ruleFor(const Request& req) {
  TokenRule rule;
  // Only Name answers may be quoted, and only Text answers keep blanks instead of ending at one.
  rule.quoted = req.kind == Request::Kind::Name;
  rule.blankEnds = req.kind != Request::Kind::Text;
  return rule;
}

std::wstring shownPrompt(const std::wstring& prompt) {
  // A space is appended unless the prompt is empty or already ends in a space or newline:
  // "Radius:" becomes "Radius: ".
  if (prompt.empty() || (prompt.back() == L' ' || prompt.back() == L'\n')) return prompt;
  return prompt + L" ";
}

Answer answerFromInput(EditorDocument& doc, const Request& req) {
  for (;;) {
    Token tok;
    // Every failure of askUser, whether a cancel or running out of input, is returned to the
    // caller as RTCAN.
    if (askUser(doc, shownPrompt(req.prompt), ruleFor(req), tok) != RTNORM) {
      Answer a;
      a.status = RTCAN;
      return a;
    }
    // A pick answers only an entity prompt; at any other prompt its empty text makes
    // interpretAnswer return RTNONE, as Enter would.
    if (tok.pick && req.kind == Request::Kind::Entity) {
      Answer a;
      a.status = RTNORM;
      a.entity = *tok.pick;
      return a;
    }
    bool typed = !tok.pick.has_value();
    // A typed answer starting with an apostrophe runs a transparent command, except at Text
    // prompts, where it is kept as text.
    if (typed && req.kind != Request::Kind::Text && !tok.text.empty() && tok.text[0] == L'\'') {
      runCommandLine(doc, tok.text);  // a transparent command; then the prompt asks again
      continue;
    }
    std::wstring error;
    Answer a = interpretAnswer(req, tok.text, error);
    if (error.empty()) return a;
    // An invalid answer prints its error, and the loop asks the same prompt again.
    print(error + L"\n");
  }
}

bool driveBuiltin(EditorDocument& doc, CommandFrame& frame, BuiltinTask& task,
                  const std::function<bool(const Request&, Answer&)>& next) {
  (void)doc;
  // Each request of the task is answered through next; a false from next stops the task and makes
  // driveBuiltin return false.
  while (!task.done()) {
    Answer a;
    if (!next(task.request(), a)) return false;
    if (a.cancelled()) frame.cancelled = true;
    task.resume(a);
    // After a cancelled answer has been passed to the task, a task that would keep asking is
    // reset, and the cancel is recorded on the frame.
    if (a.cancelled() && !task.done()) task.reset();  // a cancelled command asks nothing more
  }
  return true;
}

}  // namespace host::ed
