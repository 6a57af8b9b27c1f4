#pragma once
// The application around the engine, without SDL: start-up from the command line's options, the
// first scene, the frame loop (fixed frames headless, real time in a window) and the script.
#include <iosfwd>
#include <memory>
#include <optional>

#include "runner/command_line.h"
#include "runner/frontend.h"

namespace engine {
class World;
}

namespace runner {

class ScriptRunner;

// The game library's start-up (class registrations, its own script commands); main() sets it
// when the game is linked in.
using GameSetup = void (*)();
void SetGameSetup(GameSetup setup);
GameSetup GetGameSetup();

// The options that belong to the whole process: log file, data and picture folders, random seed,
// asset folder. False (with an error line) when the log file cannot be opened.
bool ApplyProcessOptions(const Options& options);

// --print-settings: the stored settings as key=value lines, sorted by key.
void PrintSettings(std::ostream& out);

// --expand-scene: the scene file (a name in the assets' scenes folder) as the game expands it
// before building its objects, one JSON list of plain objects; the error line on `err` and false
// when the file is refused.
bool ExpandScene(const Options& options, std::ostream& out, std::ostream& err);

// The scene to start with: --scene, else the first of the build order, else "demo". Reads the
// build order of the assets' scenes folder.
std::string ChooseStartScene(const Options& options);

// Saves killed half-way leave temporary files behind; at the start they go from the folders the
// game writes: the data folder, the pictures folder and its albums, and a script's shots folder.
// Those another running copy of the game may be writing right now stay.
void RemoveKilledSaves(const Options& options);

// Makes the world, runs the game's start-up, loads the first scene and plays until the script
// ends (headless), the window closes or the game quits. Returns the exit code.
int Run(const Options& options, Frontend& frontend);

// The frame loop alone, on a world whose scene is loaded. Without a script, headless runs play
// the first frame and end.
int RunLoop(engine::World& world, Frontend& frontend, ScriptRunner* script);

// The frame loop one frame at a time: RunLoop's frames for a host that calls in once a frame (a
// browser page, paced by its animation frames) instead of a loop that waits.
class FrameLoop {
 public:
  FrameLoop(engine::World& world, Frontend& frontend, ScriptRunner* script)
      : world_(world), frontend_(frontend), script_(script), playing_(script != nullptr) {}
  // Plays one frame; the exit code once the game has ended (no frame may follow then).
  std::optional<int> Frame();

 private:
  // The exit code when a part of the scene still to be built is refused; `all` builds every one.
  std::optional<int> BuildSceneParts(bool all);
  // `code`, once the scene's last parts are built (or the refusal's code).
  int Ended(int code);

  engine::World& world_;
  Frontend& frontend_;
  ScriptRunner* script_;
  bool playing_;
};

// A whole game as Run plays it, started here and then played a frame at a time by its host.
class Session {
 public:
  // Start-up as Run does it; null with the exit code in `code` when the game cannot start.
  static std::unique_ptr<Session> Start(const Options& options, Frontend& frontend, int& code);
  // Reports the settings saves that failed, as Run does at the end of a game that started.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // One frame; the exit code once the game has ended.
  std::optional<int> Frame() { return loop_->Frame(); }

 private:
  Session();
  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::optional<FrameLoop> loop_;
};

// Adds the engine's frame steps (input, pointer events, triggers, drawing) to a new world.
void InstallEngine(engine::World& world);

}  // namespace runner
