/*
 * Fetches the sound manager on each call and plays one of its clips as a one-shot.
 */
#include "game/shared/button_sound.h"

#include "game/services/sound_manager.h"
#include "game/shared/scene_content.h"

namespace game {

void ButtonSound() {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(At(sound->Buttons, 0, "Buttons"));
}

void PlaySparkle() {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(sound->Sparkle);
}

}  // namespace game
