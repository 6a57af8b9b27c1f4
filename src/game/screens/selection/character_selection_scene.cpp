/*
 * Runs the choice of a girl in two steps, with the girl passed as an index from 0 to 2. A
 * character press previews her: she and her name plate come to the front and the other two are put
 * back. A click handler then confirms her, starts the departing tweens, records the choice in the
 * game manager and schedules the change to the level map. Missing scene parts raise a content
 * error that names the object.
 */
#include "game/screens/selection/character_selection_scene.h"

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/services/sound_manager.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

// Indexed by girl, so the order must match Girls().
constexpr const char* kConfirmLog[] = {"On Sophia click", "On Emma click", "On Olivia click"};
constexpr float kLeaveDelay = 1.0f;

engine::GameObject& NamePlate(const engine::Ref<engine::GameObject>& girl) {
  engine::GameObject* plate = girl->FindChild("name");
  if (!plate) throw engine::SceneContentError("'" + girl->Path() + "' has no child \"name\"");
  return *plate;
}

engine::SpriteRenderer& RendererOf(engine::GameObject& o) {
  auto* r = o.GetComponent<engine::SpriteRenderer>();
  if (!r) throw engine::SceneContentError("'" + o.Path() + "' has no sprite renderer");
  return *r;
}

}  // namespace

// This order gives each girl her index, on which the log texts, the Sophia exception and the
// stored choice all depend. The array points at the scene's own members, so it must not outlive
// the scene.
std::array<const engine::Ref<engine::GameObject>*, 3> CharacterSelectionScene::Girls() const {
  return {&characterOne, &characterTwo, &characterThree};
}

void CharacterSelectionScene::Preview(int girl) {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(sound->PopUp);
  const auto girls = Girls();
  const auto& picked = *girls[girl];
  Need<engine::TweenScale>(picked, "scale tween").PlayForward();
  // The layers are 1 for the girls at the back, 2 for the one in front and 3 for her plate, so the
  // plate is drawn over her and she over the others.
  Need<engine::SpriteRenderer>(picked, "sprite renderer").sortingOrder = 2;
  engine::GameObject& plate = NamePlate(picked);
  RendererOf(plate).sortingOrder = 3;
  plate.SetActive(true);
  // The girl in front takes no more preview taps; her collider comes back on when another girl is
  // previewed.
  Need<engine::BoxCollider2D>(picked, "box collider").SetEnabled(false);
  for (int other = 0; other < 3; ++other) {
    if (other == girl) continue;
    const auto& g = *girls[other];
    Need<engine::TweenScale>(g, "scale tween").PlayReverse();
    Need<engine::SpriteRenderer>(g, "sprite renderer").sortingOrder = 1;
    engine::GameObject& otherPlate = NamePlate(g);
    RendererOf(otherPlate).sortingOrder = 1;
    otherPlate.SetActive(false);
    Need<engine::BoxCollider2D>(g, "box collider").SetEnabled(true);
  }
}

void CharacterSelectionScene::Confirm(int girl) {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(At(sound->Buttons, 0, "Buttons"));
  engine::Log::Info(kConfirmLog[girl]);
  const auto girls = Girls();
  // The others step aside on their first position tween; Emma and Olivia move on their second,
  // Sophia stays where she stands.
  for (int other = 0; other < 3; ++other)
    if (other != girl) Need<engine::TweenPosition>(*girls[other], "position tween").PlayForward();
  // The last argument is a zero-based index, so 1 means the second position tween. Sophia has only
  // one and must be left out. If Emma is picked, Sophia and Olivia play their first tween and Emma
  // her second.
  if (girl != 0) Need<engine::TweenPosition>(*girls[girl], "second position tween", 1).PlayForward();
  engine::GameObject& plate = NamePlate(*girls[girl]);
  engine::GameObject* particle = plate.FindChild("Particle");
  if (!particle) throw engine::SceneContentError("'" + plate.Path() + "' has no child \"Particle\"");
  particle->SetActive(true);
  // Stored from 1 to 3, because the level map treats only values of 1 or more as a choice and
  // subtracts 1 to find the face. Emma is index 1, stored as 2, and gets characterFaces[1].
  GameManager::Instance()->SelectedCharacter = girl + 1;
  After("NextSceneTranition", kLeaveDelay, &CharacterSelectionScene::NextSceneTranition);
}

void CharacterSelectionScene::OnCharacterOnePress() { Preview(0); }
void CharacterSelectionScene::OnCharacterTwoPress() { Preview(1); }
void CharacterSelectionScene::OnCharacterThreePress() { Preview(2); }
void CharacterSelectionScene::OnSophiaClick() { Confirm(0); }
void CharacterSelectionScene::OnEmmaClick() { Confirm(1); }
void CharacterSelectionScene::OnOliviaClick() { Confirm(2); }

// Cancels other schedules of this step first, so that a repeated confirmation does not open the
// map again. The string must stay the same as the one given to After() in Confirm().
void CharacterSelectionScene::NextSceneTranition() {
  CancelInvoke("NextSceneTranition");
  MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
}

void CharacterSelectionScene::OnBackBtnPress() { MenuManager::Instance()->PopMenuToState(GameState::StartGameScene); }

}  // namespace game
