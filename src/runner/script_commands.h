#pragma once
// Commands the game adds to play scripts (for example checks of its own state). A handler gets
// the words after the command and says whether the line passed, failed a check or could not run.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace runner {

struct CommandResult {
  enum class Status { Ok, Failed, Error };
  Status status = Status::Ok;
  std::string message;
  // A passing command may ask for a tap here (screen pixels, as a pointer sees them): the runner
  // presses and releases there the way `tap` does.
  std::optional<engine::Vec2> tap;

  static CommandResult Ok() { return {}; }
  static CommandResult TapAt(engine::Vec2 point) {
    CommandResult r;
    r.tap = point;
    return r;
  }
  // A check that did not hold (the run ends with exit code 3).
  static CommandResult Failed(std::string why) { return {Status::Failed, std::move(why), std::nullopt}; }
  // A line that cannot run: wrong arguments, nothing to act on (exit code 2).
  static CommandResult Error(std::string why) { return {Status::Error, std::move(why), std::nullopt}; }
};

using CommandHandler = std::function<CommandResult(const std::vector<std::string>& args)>;

namespace ScriptCommands {
// Adds or replaces a command. The runner's own commands cannot be replaced; adding one of their
// names is refused with an error line.
bool Add(std::string name, CommandHandler handler);
void Remove(std::string_view name);
const CommandHandler* Find(std::string_view name);
// The runner's own command words.
bool IsBuiltIn(std::string_view name);
}  // namespace ScriptCommands

}  // namespace runner
