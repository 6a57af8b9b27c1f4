/*
 * Two play-script commands compare the navigation stack of the current scene with what a script
 * expects: one looks at the top screen, the other at the whole stack. Both turn their words into
 * screen states, look the stack up at each call and only read it. A word that is no state gives
 * Error, a scene that does not match gives Failed.
 */
#include "game/screens/selection/screen_script.h"

#include "engine/object/world.h"
#include "game/core/menu_manager.h"

namespace game {
namespace {

std::string Describe(const NavigationStack& stack) {
  if (stack.empty()) return "empty";
  std::string out;
  // The separator depends on what is already in out, so names are parted by one space and none
  // leads.
  for (GameState s : stack) out += (out.empty() ? "" : " ") + GameStateName(s);
  return out;
}

// The scene's stack; none when the scene has no menu manager. Looked up without the singleton's
// accessor, which would make a bare one in a scene that has none.
const NavigationStack* CurrentStack() {
  const MenuManager* menus = engine::World::Current().FindObjectOfType<MenuManager>();
  return menus ? &menus->navigationStack : nullptr;
}

}  // namespace

runner::CommandResult ExpectScreen(const std::vector<std::string>& args) {
  if (args.size() != 1) return runner::CommandResult::Error("expect-screen takes one screen state");
  // Parsed before the stack is looked up, so a misspelled state is an Error even in a scene
  // without navigation.
  const auto wanted = ParseGameState(args[0]);
  if (!wanted) return runner::CommandResult::Error("no screen state '" + args[0] + "'");
  const NavigationStack* stack = CurrentStack();
  if (!stack) return runner::CommandResult::Failed("the scene has no screen navigation");
  // back() below needs at least one entry.
  if (stack->empty()) return runner::CommandResult::Failed("no screen is on show");
  if (stack->back() != *wanted)
    return runner::CommandResult::Failed("the screen on show is " + GameStateName(stack->back()) + ", not " +
                                         GameStateName(*wanted));
  return runner::CommandResult::Ok();
}

// Order and length both count: a script that expects "A B" fails on "B A" and on "A".
runner::CommandResult ExpectStack(const std::vector<std::string>& args) {
  NavigationStack wanted;
  for (const auto& word : args) {
    const auto state = ParseGameState(word);
    if (!state) return runner::CommandResult::Error("no screen state '" + word + "'");
    wanted.push_back(*state);
  }
  const NavigationStack* stack = CurrentStack();
  if (!stack) return runner::CommandResult::Failed("the scene has no screen navigation");
  if (*stack != wanted)
    return runner::CommandResult::Failed("the stack is " + Describe(*stack) + ", not " + Describe(wanted));
  return runner::CommandResult::Ok();
}

void RegisterScreenScriptCommands() {
  runner::ScriptCommands::Add("expect-screen", &ExpectScreen);
  runner::ScriptCommands::Add("expect-stack", &ExpectStack);
}

}  // namespace game
