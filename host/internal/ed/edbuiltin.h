#pragma once
// The host's built-in commands. Each is a coroutine that asks its prompts one by one
// (co_await ask(...)); the editor answers them from the command-line input, or from the
// items of acedCommand/acedCmd, so a built-in can wait half-way while the module that
// started it runs on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace host::ed {

struct Request {
  // Entity: a picked entity, an entity name item, or a typed handle of the drawing.
  // Distance: a number, or a point whose distance from a base the command measures.
  enum class Kind { Point, Real, Int, Keyword, Text, Name, Entity, Distance };
  Kind kind = Kind::Keyword;
  std::wstring prompt;
  std::vector<std::wstring> keywords;  // spelled as shown, capitals mark the abbreviation
  bool positive = false;               // Real: a value <= 0 is refused
  bool objects = false;                // Entity: a selection of objects, whose invalid answer
                                       // is told what the prompt expects
};

struct Answer {
  int status = 0;               // RTNORM, RTNONE (Enter), RTKWORD, RTCAN
  double point[3] = {0, 0, 0};  // UCS
  double real = 0;
  bool isPoint = false;  // Distance: answered by a point
  int integer = 0;
  std::wstring text;        // the keyword (its full spelling) or the text
  std::int64_t entity = 0;  // Entity: the entity's id (AcDbObjectId::asOldId)
  bool cancelled() const;
  bool none() const;
  bool isKeyword(const wchar_t* keyword) const;
};

// A command, or one step of a command: a command may `co_await step(...)`, which asks the
// step's prompts in its place and goes on when the step has ended (rethrowing what it threw).
// A step gives its results through references to the awaiting command's variables.
class BuiltinTask {
 public:
  struct promise_type {
    Request request;
    Answer answer;
    std::exception_ptr error;
    std::coroutine_handle<promise_type> step;    // the step being awaited
    std::coroutine_handle<promise_type> caller;  // of a step: the command awaiting it
    BuiltinTask get_return_object() { return BuiltinTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (h.promise().caller) return h.promise().caller;
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  // Awaiting a step: runs it to its first prompt, and resumes the caller when it ends.
  struct StepAwaiter {
    std::coroutine_handle<promise_type> step;
    bool await_ready() const noexcept { return !step || step.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> caller) noexcept {
      caller.promise().step = step;
      step.promise().caller = caller;
      return step;
    }
    void await_resume() {
      if (!step) return;
      if (step.promise().caller) step.promise().caller.promise().step = {};
      if (step.promise().error) std::rethrow_exception(std::exchange(step.promise().error, nullptr));
    }
  };
  StepAwaiter operator co_await() && { return StepAwaiter{handle_}; }

  BuiltinTask() = default;
  explicit BuiltinTask(std::coroutine_handle<promise_type> h) : handle_(h) {}
  BuiltinTask(BuiltinTask&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  BuiltinTask& operator=(BuiltinTask&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~BuiltinTask() { reset(); }

  // Runs up to the first prompt (or to the end).
  void start();
  bool done() const { return !handle_ || handle_.done(); }
  // The waiting prompt (of the innermost step being awaited).
  const Request& request() const { return waiting().promise().request; }
  // Gives the answer to the waiting prompt and runs to the next one. Rethrows what the
  // command threw.
  void resume(const Answer& answer);
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  void rethrow();
  std::coroutine_handle<promise_type> waiting() const {
    std::coroutine_handle<promise_type> h = handle_;
    while (h.promise().step) h = h.promise().step;
    return h;
  }
  std::coroutine_handle<promise_type> handle_;
};

struct AskAwaiter {
  Request request;
  BuiltinTask::promise_type* promise = nullptr;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<BuiltinTask::promise_type> h) {
    promise = &h.promise();
    promise->request = std::move(request);
  }
  Answer await_resume() { return promise->answer; }
};

// Keywords as one text separated by blanks ("Close Undo"): plain pointers keep the
// coroutine's temporaries simple.
AskAwaiter ask(Request::Kind kind, const wchar_t* prompt, const wchar_t* keywords = nullptr);
AskAwaiter ask(Request::Kind kind, const std::wstring& prompt, const wchar_t* keywords = nullptr);
inline AskAwaiter ask(const Request& request) { return AskAwaiter{request}; }

struct BuiltinCommand {
  const wchar_t* name;  // the global name, upper case ("LINE", "-INSERT")
  bool transparent;
  BuiltinTask (*start)();
  // Acts as the user does outside commands (clicks in the drawing or on a palette): no
  // command starts or ends, CMDNAMES does not list it, no lock is taken, Enter at the
  // Command: prompt does not repeat it, and what modules send meanwhile waits until it ends.
  bool userAction = false;
};

// One static registration per built-in source file.
struct BuiltinRegistration {
  explicit BuiltinRegistration(const BuiltinCommand& command);
};
const BuiltinCommand* findBuiltin(const std::wstring& name);
std::vector<const BuiltinCommand*> builtins();

// Matches an answer against keywords: without case, by a prefix at least as long as the
// capital letters of the keyword; a leading "_" selects the English word. Returns the
// keyword's spelling, or empty.
std::wstring matchKeyword(const std::wstring& answer, const std::vector<std::wstring>& keywords);

}  // namespace host::ed
