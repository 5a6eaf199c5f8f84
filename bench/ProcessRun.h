#pragma once
// Whole processes measured as the kernel counts them once they have finished: their CPU time
// (user and system) and their peak resident memory. Benches pair a process of the project
// with a plain one doing the least of the same work, and keep the median of their ratios.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

extern char** environ;

// What the kernel counted of a finished process.
struct ProcessFigures {
  double seconds = -1;  // user and system
  long peakKiB = 0;
};

inline double secondsOf(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the program with the arguments, its output thrown away; seconds -1 when it failed.
inline ProcessFigures runProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProcessFigures figures;
  int status = 0;
  rusage usage{};
  if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return figures;
  figures.seconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  figures.peakKiB = usage.ru_maxrss;
  return figures;
}

inline double median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}
