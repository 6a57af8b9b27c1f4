/*
 * Keeps the game's own script commands in one table from name to handler, which the parser checks
 * names against and the runner calls through.
 */
#include "runner/script_commands.h"

#include <map>

#include "engine/platform/log.h"

namespace runner::ScriptCommands {
namespace {
// Built on first use, so commands can be added during static initialisation.
std::map<std::string, CommandHandler, std::less<>>& table() {
  static std::map<std::string, CommandHandler, std::less<>> commands;
  return commands;
}
}  // namespace

bool Add(std::string name, CommandHandler handler) {
  if (name.empty() || IsBuiltIn(name) || !handler) {
    engine::Log::Error("script command '" + name + "' cannot be added");
    return false;
  }
  table()[std::move(name)] = std::move(handler);
  return true;
}

void Remove(std::string_view name) {
  if (auto it = table().find(name); it != table().end()) table().erase(it);
}

// The pointer holds until that name is removed; adding other names does not move it.
const CommandHandler* Find(std::string_view name) {
  auto it = table().find(name);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace runner::ScriptCommands
