#include "game/core/menu_manager.h"

#include <algorithm>
#include <string>

#include "engine/meta/class_builder.h"
#include "engine/object/game_object.h"
#include "engine/object/handle.h"
#include "engine/object/world.h"
#include "engine/physics/pointer_events.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

using engine::GameObject;

GameObject* FindRoot() { return engine::World::Current().FindWithTag("Root"); }

// The copy's component that stands for `bm` (a screen object may carry more than one screen).
BaseMenu* CounterpartIn(const GameObject& copy, const BaseMenu& bm) {
  const auto originals = bm.gameObject().GetComponents<BaseMenu>();
  const auto copies = copy.GetComponents<BaseMenu>();
  const auto at = std::find(originals.begin(), originals.end(), &bm) - originals.begin();
  if (at < static_cast<long>(copies.size())) return copies[at];
  return copies.empty() ? nullptr : copies.front();
}

}  // namespace

// --- start sequence ------------------------------------------------------------------------------

void MenuManager::Awake() {
  // Screens built after the scene started are registered (and switched off) as they arrive.
  engine::SceneManager::SetOnPartBuilt([self = engine::Ref<MenuManager>(this)] {
    if (MenuManager* menus = self.get()) menus->RegisterBuiltMenus(false);
  });
  PopulateMenuHashTable();
  InitializeNavigationStack();
  HideAllMenus();
  if (!navigationStack.empty()) {
    ShowMenuAtState(navigationStack.back());
  } else {
    PushMenu(GameManager::Instance()->initialState);
  }
}

void MenuManager::PopulateMenuHashTable() {
  menuTable.clear();
  createdMenus.clear();
  registered = 0;
  // The screens themselves are switched on and off: every one of them is needed at once.
  RegisterBuiltMenus(mode == Mode::Objects);
}

void MenuManager::RegisterBuiltMenus(bool whole) const {
  if (whole) engine::SceneManager::BuildAllParts();
  for (; registered < menus.size(); ++registered) {
    MenuEntry& entry = const_cast<MenuEntry&>(menus[registered]);
    if (!entry.waiting.empty()) {
      engine::GameObject* found = engine::World::Current().Find(entry.waiting);
      // Still to be built, or in a part that was refused (the game ends on that).
      if (!found && (engine::SceneManager::InLaterParts(entry.waiting) || engine::SceneManager::PartFailed())) return;
      BaseMenu* menu = found ? found->GetComponent<BaseMenu>() : nullptr;
      if (!menu) {
        // What the scene's load refuses for any other reference: the game does not go on with it.
        engine::SceneManager::RefuseScene(
            engine::SceneManager::ActiveSceneName() + ".json: " + gameObject().Path() + ": MenuManager.menus: entry " +
            std::to_string(registered) + ": " +
            (found ? "object '" + entry.waiting + "' has no BaseMenu" : "no object '" + entry.waiting + "'"));
        entry.waiting.clear();
        continue;
      }
      entry.menu = menu;
      entry.waiting.clear();
    }
    BaseMenu* menu = entry.menu.get();
    if (!menu) {
      engine::Log::Error("MenuManager: screen " + std::to_string(registered) + " of menus is none and is left out");
      continue;
    }
    // Two screens for one state would make the stack show the wrong one; the first one stays. The
    // one left out is still switched off, or it would stay on screen outside the stack.
    if (auto [at, added] = menuTable.emplace(menu->state, menu); !added)
      engine::Log::Error("MenuManager: '" + menu->gameObject().Path() + "' has state " + GameStateName(menu->state) +
                         ", already taken by '" + at->second->gameObject().Path() + "'; it is left out");
    menu->gameObject().SetActive(false);
  }
}

void MenuManager::InitializeNavigationStack() {
  auto& saved = GameManager::Instance()->navigationManager.navigationStacks;
  if (auto it = saved.find(engine::SceneManager::ActiveSceneName()); it != saved.end()) {
    navigationStack = std::move(it->second);
    saved.erase(it);
  } else {
    navigationStack = NavigationStack{};
  }
}

void MenuManager::OnDestroy() {
  auto manager = GameManager::Instance();
  if (!manager) return;
  auto& saved = manager->navigationManager.navigationStacks;
  const std::string scene = engine::SceneManager::ActiveSceneName();
  saved.erase(scene);
  saved.emplace(scene, std::move(navigationStack));
}

// --- navigation ----------------------------------------------------------------------------------

void MenuManager::PushMenu(GameState g) {
  BaseMenu* menu = GetMenuForState(g);
  if (!menu)
    throw engine::SceneContentError("MenuManager.PushMenu: no screen is registered for state " + GameStateName(g));
  const bool hidesTop = !menu->isPopup && !navigationStack.empty();
  if (!CanShow(g, hidesTop ? std::optional(navigationStack.back()) : std::nullopt, "PushMenu")) return;
  if (hidesTop) HideMenuAtState(navigationStack.back());
  navigationStack.push_back(g);
  SetStackPeek(g);
  ShowMenu(*menu);
}

void MenuManager::PopMenu() {
  // With one entry left there is nothing to go back to; popping it would leave no screen at all.
  if (navigationStack.size() < 2) {
    engine::Log::Error("MenuManager.PopMenu: the stack holds " + std::to_string(navigationStack.size()) +
                       " screen(s); nothing to go back to");
    return;
  }
  const GameState below = navigationStack[navigationStack.size() - 2];
  if (!CanShow(below, navigationStack.back(), "PopMenu")) return;
  HideMenuAtState(navigationStack.back());
  navigationStack.pop_back();
  SetStackPeek(below);
  ShowMenuAtState(below);
}

void MenuManager::PopMenuToState(GameState g) {
  // Checked before anything is popped, so a wrong state leaves the screens as they are.
  if (std::find(navigationStack.begin(), navigationStack.end(), g) == navigationStack.end()) {
    engine::Log::Error("MenuManager.PopMenuToState: " + GameStateName(g) + " is not on the stack");
    return;
  }
  // The target is always hidden on the way, so it comes back as a fresh copy.
  if (!CanShow(g, g, "PopMenuToState")) return;
  HideMenuAtState(navigationStack.back());
  while (navigationStack.back() != g) {
    navigationStack.pop_back();
    HideMenuAtState(navigationStack.back());
  }
  SetStackPeek(g);
  ShowMenuAtState(g);
}

GameState MenuManager::NavigationStackPeek() const {
  if (navigationStack.empty()) throw engine::SceneContentError("MenuManager.NavigationStackPeek: the stack is empty");
  return navigationStack.back();
}

void MenuManager::PurgeNavigationStack() {
  const auto& saved = GameManager::Instance()->navigationManager.navigationStacks;
  if (!saved.contains(engine::SceneManager::ActiveSceneName())) navigationStack.clear();
}

void MenuManager::SetStackPeek(GameState g) {
  if (auto manager = GameManager::Instance()) manager->Stack_Peek = g;
}

// --- showing and hiding --------------------------------------------------------------------------

BaseMenu* MenuManager::GetMenuForState(GameState g) const {
  for (;;) {
    RegisterBuiltMenus(false);
    if (auto it = menuTable.find(g); it != menuTable.end()) return it->second.get();
    // Not registered yet: the rest of the list may be in parts of the scene still to be built.
    if (registered >= menus.size() || engine::SceneManager::PendingParts() == 0) return nullptr;
    engine::SceneManager::BuildNextPart();
  }
}

BaseMenu* MenuManager::ShownMenu(GameState g) const {
  if (mode == Mode::Objects) {
    BaseMenu* menu = GetMenuForState(g);
    return menu && menu->gameObject().activeSelf() ? menu : nullptr;
  }
  auto it = createdMenus.find(g);
  return it == createdMenus.end() ? nullptr : it->second.get();
}

bool MenuManager::CanShow(GameState g, std::optional<GameState> hiddenFirst, const char* operation) const {
  if (!GetMenuForState(g)) {
    engine::Log::Error(std::string("MenuManager.") + operation + ": no screen is registered for state " +
                       GameStateName(g));
    return false;
  }
  const bool freshCopy = !ShownMenu(g) || hiddenFirst == g;
  if (mode == Mode::Blueprints && freshCopy && !FindRoot()) {
    engine::Log::Error(std::string("MenuManager.") + operation + ": no active object tagged \"Root\" to hold " +
                       GameStateName(g));
    return false;
  }
  return true;
}

void MenuManager::ShowMenuAtState(GameState g) {
  if (BaseMenu* menu = GetMenuForState(g)) ShowMenu(*menu);
}

void MenuManager::HideMenuAtState(GameState g) {
  if (BaseMenu* menu = GetMenuForState(g)) HideMenu(*menu);
}

void MenuManager::HideAllMenus() {
  for (auto& [state, menu] : menuTable)
    if (BaseMenu* m = menu.get()) HideMenu(*m);
}

void MenuManager::ShowMenu(BaseMenu& bm) {
  // Destroying is deferred to the end of the frame, so the screens stay valid throughout.
  BaseMenu* shown = mode == Mode::Objects ? &bm : ShownMenu(bm.state);
  if (!shown) {
    GameObject* root = FindRoot();
    if (!root) {
      engine::Log::Error("MenuManager: no active object tagged \"Root\" to hold " + GameStateName(bm.state));
      return;
    }
    const engine::Transform& original = bm.transform();
    GameObject* copy = engine::Instantiate(bm.gameObject(), original.position(), original.eulerAngles(), nullptr);
    shown = copy ? CounterpartIn(*copy, bm) : nullptr;
    if (!shown) return;
    copy->transform().SetParent(&root->transform(), true);
    copy->transform().localScale = engine::Vec3::one();
    createdMenus[bm.state] = shown;
  }
  const bool appears = !shown->gameObject().activeInHierarchy();
  shown->MenuWillAppear();
  shown->gameObject().SetActive(true);
  // A quick second tap meant for the screen before must not press a button the player has not
  // seen yet (a screen back from under a pop-up was in sight all along).
  if (appears) engine::HoldTapsOn(shown->gameObject(), kFreshScreenTapHold);
  shown->MenuDidAppear();
}

void MenuManager::HideMenu(BaseMenu& bm) {
  BaseMenu* shown = &bm;
  if (mode == Mode::Blueprints) {
    auto it = createdMenus.find(bm.state);
    if (it == createdMenus.end()) return;
    shown = it->second.get();
    createdMenus.erase(it);
    if (!shown) return;
  }
  shown->MenuWillDisappear();
  shown->gameObject().SetActive(false);
  shown->MenuDidDisappear();
  if (mode == Mode::Blueprints) engine::World::Current().Destroy(&shown->gameObject());
}

}  // namespace game

void engine::FieldTraits<game::MenuEntry>::Load(game::MenuEntry& v, const nlohmann::json& j, LoadContext& ctx) {
  v = {};
  if (j.is_string() && SceneManager::InLaterParts(j.get_ref<const std::string&>())) {
    v.waiting = j.get<std::string>();
    return;
  }
  FieldTraits<Ref<game::BaseMenu>>::Load(v.menu, j, ctx);
}
