#pragma once
// Runs the real `dazzle` program as a child process and collects what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace e2e {

struct Outcome {
  int exitCode = -1;  // 128 + the signal when the program was killed
  std::string out, err;
};

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the command `args` (the first is the program's path); its standard output and error go
// through files in `folder`.
inline Outcome RunCommand(std::vector<std::string> args, const std::filesystem::path& folder) {
  const std::filesystem::path out = folder / "stdout.txt", err = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Outcome r;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

// Runs DAZZLE_PROGRAM with `args`.
inline Outcome RunProgram(std::vector<std::string> args, const std::filesystem::path& folder) {
  args.insert(args.begin(), DAZZLE_PROGRAM);
  return RunCommand(std::move(args), folder);
}

}  // namespace e2e
