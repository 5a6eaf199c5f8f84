// Built-in command coroutines and their registry.
#include "edbuiltin.h"

#include <algorithm>

#include "adsdef.h"
#include "edtext.h"

namespace host::ed {

bool Answer::cancelled() const { return status == RTCAN; }
bool Answer::none() const { return status == RTNONE; }
bool Answer::isKeyword(const wchar_t* keyword) const { return status == RTKWORD && equalsNoCase(text, keyword); }

// The keyword list is made of the blank-separated words in keywords. Runs of blanks give no empty
// entries, and a null keywords gives an empty list; e.g. "Close  Undo" gives Close and Undo.
AskAwaiter ask(Request::Kind kind, const std::wstring& prompt, const wchar_t* keywords) {
  Request r;
  r.kind = kind;
  r.prompt = prompt;
  std::wstring words = keywords ? keywords : L"";
  size_t start = 0;
  while (start < words.size()) {
    size_t blank = words.find(L' ', start);
    if (blank == std::wstring::npos) blank = words.size();
    if (blank > start) r.keywords.push_back(words.substr(start, blank - start));
    start = blank + 1;
  }
  return AskAwaiter{std::move(r)};
}

// A null prompt is taken as an empty one.
AskAwaiter ask(Request::Kind kind, const wchar_t* prompt, const wchar_t* keywords) {
  return ask(kind, std::wstring(prompt ? prompt : L""), keywords);
}

// Runs the coroutine up to its first suspension, then raises any exception it stored.
void BuiltinTask::start() {
  if (!done()) handle_.resume();
  rethrow();
}

// Puts the answer into the promise of the frame returned by waiting() and resumes that frame.
// Answers that arrive after the task is done are ignored.
void BuiltinTask::resume(const Answer& answer) {
  if (done()) return;
  std::coroutine_handle<promise_type> step = waiting();
  step.promise().answer = answer;
  step.resume();
  rethrow();
}

// The stored error is cleared before it is rethrown, so each exception surfaces once only.
void BuiltinTask::rethrow() {
  if (handle_ && handle_.promise().error) {
    std::exception_ptr e = std::exchange(handle_.promise().error, nullptr);
    std::rethrow_exception(e);
  }
}

// A function-local static, so BuiltinRegistration objects in other files find the list already
// built, whatever order static objects are initialised in.
static std::vector<const BuiltinCommand*>& registry() {
  static std::vector<const BuiltinCommand*> list;
  return list;
}

BuiltinRegistration::BuiltinRegistration(const BuiltinCommand& command) { registry().push_back(&command); }

// A case-insensitive linear search; when two commands share a name, the first one registered wins.
const BuiltinCommand* findBuiltin(const std::wstring& name) {
  for (const BuiltinCommand* c : registry())
    if (equalsNoCase(c->name, name)) return c;
  return nullptr;
}

// Returns a copy sorted by name, and the registry itself keeps registration order.
std::vector<const BuiltinCommand*> builtins() {
  auto list = registry();
  std::sort(list.begin(), list.end(),
            [](auto* a, auto* b) { return std::wstring_view(a->name) < std::wstring_view(b->name); });
  return list;
}

// Returns the keyword that the answer abbreviates, with a leading underscore dropped first. The
// answer must be a case-insensitive prefix at least as long as the keyword's count of capitals,
// and at least one character; e.g. for CLose, "cl" matches but "c" does not. The first keyword in
// list order wins.
std::wstring matchKeyword(const std::wstring& answer, const std::vector<std::wstring>& keywords) {
  std::wstring a = answer;
  if (!a.empty() && a[0] == L'_') a.erase(0, 1);
  if (a.empty()) return {};
  std::wstring upper = toUpper(a);
  for (const std::wstring& k : keywords) {
    size_t capitals = std::count_if(k.begin(), k.end(), [](wchar_t c) { return c >= L'A' && c <= L'Z'; });
    size_t shortest = std::max<size_t>(1, capitals);
    std::wstring ku = toUpper(k);
    if (upper.size() >= shortest && upper.size() <= ku.size() && ku.compare(0, upper.size(), upper) == 0) return k;
  }
  return {};
}

}  // namespace host::ed
