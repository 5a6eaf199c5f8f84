// Built-in commands made of steps: a step asks its prompts in the command's place, gives
// its results back, and what it throws reaches the command's caller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "adsdef.h"
#include "edbuiltin.h"

namespace {

using host::ed::Answer;
using host::ed::ask;
using host::ed::BuiltinTask;
using K = host::ed::Request::Kind;

// Builds a successful answer to an integer prompt; every other field of the Answer keeps its
// default.
Answer integer(int value) {
  Answer a;
  a.status = RTNORM;
  a.integer = value;
  return a;
}

// stopped is set to true first and cleared only after both prompts are answered, so a caller that
// sees true knows the step returned early; sum is written only on that full path.
BuiltinTask askSum(int& sum, bool& stopped) {
  stopped = true;
  const Answer a = co_await ask(K::Int, L"First:");
  // Any status but RTNORM, such as RTCAN, ends the step before Second: is asked, leaving sum as
  // the caller set it.
  if (a.status != RTNORM) co_return;
  const Answer b = co_await ask(K::Int, L"Second:");
  sum = a.integer + b.integer;
  stopped = false;
}

BuiltinTask count(int& n) {
  ++n;
  co_return;
}

BuiltinTask failing() {
  co_await ask(K::Int, L"Fail:");
  throw std::runtime_error("refused");
}

// Runs askSum, two count steps, a direct prompt and then failing, in that order, logging after
// each; the exception from failing leaves the coroutine before the last push_back.
BuiltinTask outer(std::vector<std::wstring>& log) {
  int sum = 0, n = 0;
  bool stopped = false;
  co_await askSum(sum, stopped);
  log.push_back(L"sum " + std::to_wstring(sum) + (stopped ? L" stopped" : L""));
  co_await count(n);
  co_await count(n);
  log.push_back(L"counted " + std::to_wstring(n));
  const Answer last = co_await ask(K::Int, L"Last:");
  log.push_back(L"last " + std::to_wstring(last.integer));
  co_await failing();
  log.push_back(L"not reached");
}

// Answers 2 and 3 give "sum 5"; the two count steps ask nothing, so the next prompt the task shows
// is Last:.
TEST(BuiltinSteps, StepsAskInTheCommandsPlaceAndGiveTheirResults) {
  std::vector<std::wstring> log;
  BuiltinTask task = outer(log);
  task.start();
  EXPECT_EQ(task.request().prompt, L"First:");
  task.resume(integer(2));
  EXPECT_EQ(task.request().prompt, L"Second:");
  EXPECT_TRUE(log.empty());
  task.resume(integer(3));
  EXPECT_EQ(task.request().prompt, L"Last:");
  EXPECT_EQ(log, (std::vector<std::wstring>{L"sum 5", L"counted 2"}));
  task.resume(integer(7));
  EXPECT_EQ(task.request().prompt, L"Fail:");
  // The runtime_error thrown inside failing passes through outer and out of resume, and the task
  // then counts as done.
  EXPECT_THROW(task.resume(integer(0)), std::runtime_error);
  EXPECT_TRUE(task.done());
  EXPECT_EQ(log.back(), L"last 7");
}

TEST(BuiltinSteps, AStepEndedEarlyTellsItsCommand) {
  std::vector<std::wstring> log;
  BuiltinTask task = outer(log);
  task.start();
  Answer cancel;
  cancel.status = RTCAN;
  // Cancelling First: makes askSum return with sum still 0 and stopped true, and outer logs that
  // before going on.
  task.resume(cancel);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], L"sum 0 stopped");
}

TEST(BuiltinSteps, ACommandEndedInsideAStepEndsTheStepToo) {
  // Under the sanitizers, a step's frame left behind is a leak.
  std::vector<std::wstring> log;
  BuiltinTask task = outer(log);
  task.start();
  task.resume(integer(1));
  EXPECT_EQ(task.request().prompt, L"Second:");
  // Reset while outer waits inside askSum at Second: must destroy both frames; nothing is logged
  // because askSum never returned.
  task.reset();
  EXPECT_TRUE(task.done());
  EXPECT_TRUE(log.empty());
}

}  // namespace
