#pragma once
// Runs a program to its end, as the benchmarks that time whole runs of the game do: wall seconds,
// processor seconds and peak resident memory. Its error output is thrown away.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct Ran {
  bool ok = false;  // started and exited with 0
  double seconds = 0;
  double cpuSeconds = 0;  // user and system
  double peakMb = 0;
};

inline Ran Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Ran ran;
  if (spawned != 0) return ran;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  ran.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ran.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
  const auto secondsOf = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  ran.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  ran.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ran;
}

}  // namespace bench
