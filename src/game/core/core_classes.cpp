/*
 * Describes the core game classes to the engine's class registry, tying the names used in scene
 * data to C++ members. The enumerations go in first, then the game manager, the base screen and
 * the menu manager. Between them the scene manager is told which objects to build late, which is
 * why the menu manager's list can hold paths of screens that do not exist yet.
 */
#include "game/core/core_classes.h"

#include "engine/meta/class_builder.h"
#include "engine/scene/scene_manager.h"
#include "game/core/base_menu.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"

namespace game {

void RegisterCoreClasses() {
  using engine::Class;
  using engine::Enum;

  Enum<GameState> states;
  // Walks the shared state list, so a state added there needs no line here.
  for (const GameStateEntry& entry : kGameStates) states.value(std::string(entry.name), entry.state);
  // These values are listed by hand: a new Mode needs its own line.
  Enum<MenuManager::Mode>()
      .value("Blueprints", MenuManager::Mode::Blueprints)
      .value("Objects", MenuManager::Mode::Objects);

  // The navigation manager and the listener id are not registered; they are run-time state that
  // the code fills in itself.
  Class<GameManager>("GameManager")
      .field("initialState", &GameManager::initialState)
      .field("Stack_Peek", &GameManager::Stack_Peek)
      .field("GameStateChanged", &GameManager::GameStateChanged)
      .field("GamePlayCount", &GameManager::GamePlayCount)
      .field("Call_Rate_Us", &GameManager::Call_Rate_Us)
      .field("SelectedCharacter", &GameManager::SelectedCharacter)
      .field("hair", &GameManager::hair)
      .field("eye", &GameManager::eye)
      .field("cheekShades", &GameManager::cheekShades)
      .field("eyeShades", &GameManager::eyeShades)
      .field("lipstick", &GameManager::lipstick)
      .field("necklace", &GameManager::necklace)
      .field("gift", &GameManager::gift)
      .field("earing", &GameManager::earing)
      .field("lashes", &GameManager::lashes)
      .field("itemForCasher", &GameManager::itemForCasher)
      .field("CashCounter", &GameManager::CashCounter)
      .field("DressUpCharacter", &GameManager::DressUpCharacter)
      .field("rateUsCount", &GameManager::rateUsCount)
      .method("OnGameStateChanged", &GameManager::OnGameStateChanged);

  // OnBackBtnPress is virtual, so a call through this pointer reaches a derived screen's override;
  // the four show and hide steps are not virtual.
  Class<BaseMenu>("BaseMenu")
      .field("state", &BaseMenu::state)
      .field("isPopup", &BaseMenu::isPopup)
      .method("OnBackBtnPress", &BaseMenu::OnBackBtnPress)
      .method("MenuWillAppear", &BaseMenu::MenuWillAppear)
      .method("MenuDidAppear", &BaseMenu::MenuDidAppear)
      .method("MenuWillDisappear", &BaseMenu::MenuWillDisappear)
      .method("MenuDidDisappear", &BaseMenu::MenuDidDisappear);

  // The menu manager's screens come after the rest of the scene: the first screen shows before
  // the others are built, each of them as it is first needed or one a frame after the first.
  engine::SceneManager::SetChildrenBuiltLater({"Screens"});

  // PushMenu and PopMenuToState are overloaded, so the casts pick the int versions, which convert
  // the number to a state: 3 pushes ExitPanel.
  Class<MenuManager>("MenuManager")
      .field("menus", &MenuManager::menus)
      .field("mode", &MenuManager::mode)
      .method("PushMenu", static_cast<void (MenuManager::*)(int)>(&MenuManager::PushMenu))
      .method("PopMenu", &MenuManager::PopMenu)
      .method("PopMenuToState", static_cast<void (MenuManager::*)(int)>(&MenuManager::PopMenuToState))
      .method("PurgeNavigationStack", &MenuManager::PurgeNavigationStack);
}

}  // namespace game
