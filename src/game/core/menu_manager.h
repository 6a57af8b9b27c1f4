#pragma once
// MenuManager: registers the screens of the scene, keeps the stack of states whose top is the
// screen on show, and shows and hides screens as states are pushed and popped. A pop-up is
// pushed over the current screen without hiding it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/meta/field_traits.h"
#include "engine/object/ref.h"
#include "game/core/base_menu.h"
#include "game/core/game_state.h"
#include "game/core/singleton.h"

namespace game {

// Real seconds after a screen is shown during which taps ending on it press none of its buttons.
constexpr double kFreshScreenTapHold = 0.3;

// One screen of the menu manager's list: the screen, or its object path while the part of the
// scene that holds it is still to be built (the scene's screens are built after it starts).
struct MenuEntry {
  engine::Ref<BaseMenu> menu;
  std::string waiting;
};

class MenuManager : public Singleton<MenuManager> {
 public:
  enum class Mode : std::int32_t {
    Blueprints = 0,  // each showing is a fresh copy of the screen; hiding destroys it
    Objects = 1,     // the screens themselves are switched on and off
  };

  std::vector<MenuEntry> menus;
  Mode mode = Mode::Blueprints;

 private:
  // Screens are registered in the order of `menus`, as far as they are built; a state not yet
  // registered builds the scene's parts in order until its screen is (GetMenuForState).
  mutable std::map<GameState, engine::Ref<BaseMenu>> menuTable;
  mutable std::size_t registered = 0;  // entries of `menus` registered so far

 public:
  NavigationStack navigationStack;

 private:
  std::map<GameState, engine::Ref<BaseMenu>> createdMenus;

 public:
  // The start sequence: register the screens, restore or start the stack, show its top.
  void Awake() override;
  // Keeps the stack for the next scene of the same name (and does not mark the game as quitting).
  void OnDestroy() override;

  void PushMenu(GameState g);
  void PopMenu();
  void PopMenuToState(GameState g);
  GameState NavigationStackPeek() const;
  void PurgeNavigationStack();

  // Scene bindings pass the state as its number.
  void PushMenu(int g) { PushMenu(static_cast<GameState>(g)); }
  void PopMenuToState(int g) { PopMenuToState(static_cast<GameState>(g)); }

  // The screen on show for a state: its copy in Blueprints mode, the screen itself otherwise.
  BaseMenu* ShownMenu(GameState g) const;
  // The screen registered for a state (in Blueprints mode the blueprint, never shown itself).
  BaseMenu* RegisteredMenu(GameState g) const { return GetMenuForState(g); }

 private:
  BaseMenu* GetMenuForState(GameState g) const;
  void ShowMenu(BaseMenu& bm);
  void HideMenu(BaseMenu& bm);
  void ShowMenuAtState(GameState g);
  void HideMenuAtState(GameState g);
  void HideAllMenus();
  void PopulateMenuHashTable();
  // Registers the entries of `menus` whose screens are built, in order, stopping at the first
  // still to come; with `whole`, builds every part of the scene left first.
  void RegisterBuiltMenus(bool whole) const;
  void InitializeNavigationStack();
  // False, with an error line, when showing the screen of g would fail: nothing registered, or
  // no "Root" object to hold the fresh copy it needs. `hiddenFirst` is the state whose screen the
  // operation hides before it shows g; when that is g itself, g's copy goes with it.
  bool CanShow(GameState g, std::optional<GameState> hiddenFirst, const char* operation) const;
  void SetStackPeek(GameState g);
};

}  // namespace game

// `menus` entries: an object path, kept as it is while the scene's part holding it is still to
// be built, and otherwise the screen it names (the same errors as any reference to a screen).
template <>
struct engine::FieldTraits<game::MenuEntry> {
  static void Load(game::MenuEntry& v, const nlohmann::json& j, LoadContext& ctx);
  static void Move(game::MenuEntry& v, const Remap& m) { FieldTraits<Ref<game::BaseMenu>>::Move(v.menu, m); }
};
