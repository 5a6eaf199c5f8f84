#pragma once
// The input of one document's command line: the input buffer (text queued by
// sendStringToExecute) is read first, the user's input after it. The prompt that
// asks decides how the characters split into answers.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::ed {

// The character that cancels the waiting prompt (Esc typed, or queued by a module).
constexpr wchar_t kCancelChar = 3;

enum class Source { Buffer, User };

// One thing the user does: type text, press Esc, act in the user interface (the
// action runs when it is reached and may queue text), or pick an entity.
struct UserItem {
  enum class Kind { Text, Cancel, Action, Pick };
  Kind kind = Kind::Text;
  std::wstring text;
  std::function<void()> action;
  std::int64_t pick = 0;
};

// Where the user's input comes from: a script, the terminal or a test.
class UserInput {
 public:
  virtual ~UserInput() = default;
  // The next item, or nothing when the user has nothing more to say.
  virtual std::optional<UserItem> next() = 0;
  // False for a terminal, where the user's typing is already on the screen.
  virtual bool echoes() const { return true; }
};

// A user script held in memory (tests, and the shell's script files).
class ScriptedUser : public UserInput {
 public:
  ScriptedUser& type(std::wstring_view text);  // characters as typed ("\n" is Enter)
  ScriptedUser& line(std::wstring_view text);  // text followed by Enter
  ScriptedUser& enter();
  ScriptedUser& esc();
  ScriptedUser& act(std::function<void()> action);
  ScriptedUser& pick(std::int64_t entity);
  std::optional<UserItem> next() override;
  bool empty() const { return items_.empty(); }

 private:
  std::deque<UserItem> items_;
};

// How a prompt splits the input into one answer.
struct TokenRule {
  bool blankEnds = true;  // a blank ends the answer (false: only a newline does)
  bool quoted = false;    // an answer starting with '"' runs to the next '"'
  bool idle = false;      // the idle Command: prompt, where a cancel character is ignored
};

struct Token {
  std::wstring text;
  Source source = Source::Buffer;
  bool echo = true;                  // shown in the transcript
  std::optional<std::int64_t> pick;  // the user picked an entity instead of typing
};

enum class ReadStatus { Ok, Cancelled, Exhausted };

class InputQueue {
 public:
  // Text for the buffer. Deferred text waits until the command stack is idle.
  void append(std::wstring_view text, bool echo);
  void defer(std::wstring_view text, bool echo);
  void releaseDeferred();
  // Moves the text deferred since `mark` (a deferredSize() taken earlier) to the end of the
  // buffer: what a transparent command queued goes to the prompt it interrupted.
  std::size_t deferredSize() const { return deferred_.size(); }
  void releaseDeferredSince(std::size_t mark);
  // While held (the user acts outside commands), appended text is deferred too.
  void setHeld(bool held) { held_ = held; }
  bool held() const { return held_; }
  // Every text queued (appended or deferred) since the last call, in order, as it was sent.
  std::vector<std::wstring> takeQueuedLog() { return std::exchange(queuedLog_, {}); }
  std::wstring bufferText() const;
  std::wstring deferredText() const;
  bool bufferEmpty() const { return buffer_.empty(); }
  void clear();

  void setUser(UserInput* user) { user_ = user; }
  UserInput* user() const { return user_; }
  // True while a prompt waits for the user (a user action is running).
  bool waitingForUser() const { return waiting_; }
  // Asked after each user action: a pending cancel of every command ends the read.
  void setCancelCheck(std::function<bool()> check) { cancelCheck_ = std::move(check); }

  ReadStatus read(const TokenRule& rule, Token& out);
  // Moves what the user typed and no prompt has read yet to the front of another
  // document's input: the rest of a script line follows the user to that document.
  void handOverTyped(InputQueue& to);

 private:
  struct Char {
    wchar_t ch;
    bool echo;
    Source source;
  };
  enum class Next { Char, Pick, Cancelled, Exhausted };
  Next nextChar(Char& c, std::int64_t& pick, bool allowPick);

  std::deque<Char> buffer_;
  std::deque<Char> deferred_;
  std::deque<Char> typed_;  // what the user typed and no prompt has read yet
  UserInput* user_ = nullptr;
  bool waiting_ = false;
  bool held_ = false;
  std::function<bool()> cancelCheck_;
  std::vector<std::wstring> queuedLog_;
};

}  // namespace host::ed
