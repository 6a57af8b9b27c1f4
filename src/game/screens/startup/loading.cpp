/*
 * Start draws a picture at random, slides it in and schedules the single timed step that pushes
 * the character selection.
 */
#include "game/screens/startup/loading.h"

#include "engine/platform/random.h"
#include "engine/render/image.h"
#include "engine/tween/tweener.h"
#include "game/core/menu_manager.h"
#include "game/services/extension_methods.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {
// A fixed bound for the draw; it does not follow the size of item.
constexpr int kPictures = 3;
constexpr float kShowSeconds = 2.5f;
}  // namespace

void Loading::Start() { RandomItem(); }

void Loading::RandomItem() {
  const int r = engine::Random::Range(0, kPictures);
  engine::Image& image = Need<engine::Image>(randomItem, "image");
  image.sprite = At(item, static_cast<std::size_t>(r), "item");
  // Follows the sprite assignment because the size is taken from the new picture.
  image.SetNativeSize();
  ExtensionMethods::ResetAndPlay(Need<engine::TweenPosition>(randomItem, "position tween"));
  After("NextSceneTranition", kShowSeconds, &Loading::NextSceneTranition);
}

void Loading::NextSceneTranition() {
  CancelInvoke("NextSceneTranition");
  MenuManager::Instance()->PushMenu(GameState::CharacterSelectionScene);
}

}  // namespace game
