#pragma once
// Plays a script against the running world, a few lines before each frame: input lines feed the
// engine's input and let frames run, checks read the game's state, `shot` saves the screen.
// The loop around it (headless or a window) decides how long frames are.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/math/vec.h"
#include "runner/frontend.h"
#include "runner/script.h"
#include "runner/script_commands.h"

namespace runner {

// Exit codes of a run.
constexpr int kExitOk = 0;
constexpr int kExitLineError = 2;    // a line could not run
constexpr int kExitCheckFailed = 3;  // an expect-... line did not hold

class ScriptRunner {
 public:
  // Relative shot names are saved under `shotsFolder` (empty: the current folder).
  ScriptRunner(Script script, Frontend& frontend, std::filesystem::path shotsFolder = {});
  // A line that fails no longer stops the script: it is logged and the next line runs, and the
  // run ends with the exit code of the first failure.
  void KeepGoing() { keepGoing_ = true; }

  enum class State {
    Running,   // run a frame, then call AfterFrame
    Finished,  // every line ran, or a quit line
    Stopped,   // a line failed; see exitCode()
  };
  // Runs the lines that are due before the next frame.
  State BeforeFrame();
  // Counts a frame of `frameSeconds` that ran.
  void AfterFrame(float frameSeconds);

  State state() const { return state_; }
  int exitCode() const { return exitCode_; }  // also after Finished, when it kept going
  bool quitLine() const { return quit_; }
  // The message of a failed line: "file:line: text: reason".
  const std::string& failure() const { return failure_; }

 private:
  CommandResult Run(const ScriptLine& line);
  CommandResult Tap(engine::Vec2 point);
  CommandResult Shot(const std::string& file);
  void Stop(const ScriptLine& line, const CommandResult& result);

  Script script_;
  Frontend& frontend_;
  std::filesystem::path shots_;
  std::size_t next_ = 0;
  State state_ = State::Running;
  int exitCode_ = kExitOk;
  std::string failure_;
  bool quit_ = false;
  bool keepGoing_ = false;
  // What the current line still needs: frames to run, seconds to wait, a release to feed.
  int framesLeft_ = 0;
  double waitLeft_ = 0;
  std::optional<engine::Vec2> releaseAt_;
};

}  // namespace runner
