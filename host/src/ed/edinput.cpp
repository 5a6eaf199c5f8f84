// The command-line input: buffer first, then the user; answers split by the prompt's rule.
#include "edinput.h"

namespace host::ed {

ScriptedUser& ScriptedUser::type(std::wstring_view text) {
  // Each builder appends one item and returns *this, so a script can be chained; line and enter
  // are Text items ending in a newline.
  items_.push_back({UserItem::Kind::Text, std::wstring(text), {}, 0});
  return *this;
}
ScriptedUser& ScriptedUser::line(std::wstring_view text) { return type(std::wstring(text) + L"\n"); }
ScriptedUser& ScriptedUser::enter() { return type(L"\n"); }
ScriptedUser& ScriptedUser::esc() {
  items_.push_back({UserItem::Kind::Cancel, {}, {}, 0});
  return *this;
}
ScriptedUser& ScriptedUser::act(std::function<void()> action) {
  items_.push_back({UserItem::Kind::Action, {}, std::move(action), 0});
  return *this;
}
ScriptedUser& ScriptedUser::pick(std::int64_t entity) {
  items_.push_back({UserItem::Kind::Pick, {}, {}, entity});
  return *this;
}
std::optional<UserItem> ScriptedUser::next() {
  // Items come out in the order they were added; an empty script yields nullopt, which nextChar
  // reports as Exhausted.
  if (items_.empty()) return std::nullopt;
  UserItem item = std::move(items_.front());
  items_.pop_front();
  return item;
}

void InputQueue::append(std::wstring_view text, bool echo) {
  // While held, text goes to the deferred queue rather than the buffer; queuedLog_ records the
  // text in both cases.
  if (held_) {
    defer(text, echo);
    return;
  }
  queuedLog_.emplace_back(text);
  for (wchar_t ch : text) buffer_.push_back({ch, echo, Source::Buffer});
}

void InputQueue::defer(std::wstring_view text, bool echo) {
  queuedLog_.emplace_back(text);
  for (wchar_t ch : text) deferred_.push_back({ch, echo, Source::Buffer});
}

void InputQueue::releaseDeferred() {
  // All deferred characters go after what the buffer already holds, keeping their order.
  buffer_.insert(buffer_.end(), deferred_.begin(), deferred_.end());
  deferred_.clear();
}

void InputQueue::releaseDeferredSince(std::size_t mark) {
  // mark is a deferred size recorded earlier, and only characters deferred since then move: with
  // mark 3 and five deferred, the last two move and the first three stay.
  if (mark >= deferred_.size()) return;
  buffer_.insert(buffer_.end(), deferred_.begin() + static_cast<std::ptrdiff_t>(mark), deferred_.end());
  deferred_.erase(deferred_.begin() + static_cast<std::ptrdiff_t>(mark), deferred_.end());
}

static std::wstring textOf(const auto& chars) {
  std::wstring s;
  for (const auto& c : chars) s += c.ch;
  return s;
}
std::wstring InputQueue::bufferText() const { return textOf(buffer_); }
std::wstring InputQueue::deferredText() const { return textOf(deferred_); }

void InputQueue::clear() {
  // queuedLog_ and the attached user are left as they are.
  buffer_.clear();
  deferred_.clear();
  typed_.clear();
}

void InputQueue::handOverTyped(InputQueue& to) {
  // Without this guard, inserting the queue's own range and then clearing it would lose every
  // typed character.
  if (&to == this) return;
  // The handed-over characters go before the target's own typed characters, so they are read first
  // there.
  to.typed_.insert(to.typed_.begin(), typed_.begin(), typed_.end());
  typed_.clear();
}

// Characters come from the buffer first, then from already typed text, then from the next user
// item; a Text item only fills typed_ and the loop goes round to read from it.
InputQueue::Next InputQueue::nextChar(Char& c, std::int64_t& pick, bool allowPick) {
  for (;;) {
    if (!buffer_.empty()) {
      c = buffer_.front();
      buffer_.pop_front();
      return Next::Char;
    }
    if (!typed_.empty()) {
      c = typed_.front();
      typed_.pop_front();
      return Next::Char;
    }
    if (!user_) return Next::Exhausted;
    std::optional<UserItem> item = user_->next();
    if (!item) return Next::Exhausted;
    switch (item->kind) {
      case UserItem::Kind::Text:
        for (wchar_t ch : item->text) typed_.push_back({ch, user_->echoes(), Source::User});
        break;
      // An Esc is returned directly as the cancel character, never echoed, ahead of any text still
      // to be typed.
      case UserItem::Kind::Cancel: c = {kCancelChar, false, Source::User}; return Next::Char;
      case UserItem::Kind::Action: {
        // The prompt is waiting while the user acts: text the action queues is read
        // by this prompt.
        waiting_ = true;
        // The guard clears waiting_ on every exit from this case, including the Cancelled return
        // and an exception thrown by the action.
        struct Reset {
          bool& flag;
          ~Reset() { flag = false; }
        } reset{waiting_};
        if (item->action) item->action();
        // The action may have requested a cancel of all commands; it is checked at once instead of
        // reading further.
        if (cancelCheck_ && cancelCheck_()) return Next::Cancelled;
        break;
      }
      case UserItem::Kind::Pick:
        // Picks are offered only before an answer has started; one that comes later is dropped and
        // reading goes on.
        if (allowPick) {
          pick = item->pick;
          return Next::Pick;
        }
        break;  // a pick in the middle of typed text is not an answer
    }
  }
}

static bool isBlank(wchar_t ch) { return ch == L' ' || ch == L'\t'; }

ReadStatus InputQueue::read(const TokenRule& rule, Token& out) {
  out = Token{};
  bool started = false;  // some character of this answer has been read
  bool inQuote = false;
  bool sawEcho = false;
  for (;;) {
    Char c{};
    std::int64_t pick = 0;
    // Picks may answer only before the first character, so a pick can never end part-way through
    // typed text.
    Next n = nextChar(c, pick, !started);
    if (n == Next::Exhausted) {
      if (started) break;  // the end of the input ends the last answer
      return ReadStatus::Exhausted;
    }
    if (n == Next::Cancelled) return ReadStatus::Cancelled;
    if (n == Next::Pick) {
      out.pick = pick;
      out.source = Source::User;
      out.echo = false;
      return ReadStatus::Ok;
    }
    // The answer's source is that of its first character; later characters do not change it.
    if (!started) out.source = c.source;
    if (c.ch == kCancelChar) {
      // At any other prompt Esc cancels; at the idle prompt it discards what was read and the
      // answer starts over.
      if (!rule.idle) return ReadStatus::Cancelled;
      out.text.clear();  // ignored at the idle Command: prompt; it clears the line
      started = false;
      inQuote = false;
      sawEcho = false;
      continue;
    }
    // Carriage returns are dropped everywhere, inside quotes too, so CR LF ends an answer as LF
    // alone does.
    if (c.ch == L'\r') continue;
    // The answer counts as echoed if any one of its characters was echoed.
    sawEcho = sawEcho || c.echo;
    // Inside quotes blanks are kept, and a closing quote ends only the quoting: with a quoted
    // rule, "a b"c reads as the text a bc, while a newline still ends the answer.
    if (inQuote) {
      if (c.ch == L'"') {
        inQuote = false;
      } else if (c.ch == L'\n') {
        break;
      } else {
        out.text += c.ch;
      }
      continue;
    }
    // A blank read before anything else also ends the answer, so a leading space gives empty text,
    // just as Enter does.
    if (c.ch == L'\n' || (rule.blankEnds && isBlank(c.ch))) break;
    // A quote opens quoting only as the first character; a quote later in the answer is plain
    // text.
    if (rule.quoted && !started && c.ch == L'"') {
      inQuote = true;
      started = true;
      continue;
    }
    out.text += c.ch;
    started = true;
  }
  out.echo = sawEcho;
  return ReadStatus::Ok;
}

}  // namespace host::ed
