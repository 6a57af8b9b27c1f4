/*
 * Gives each kind of sound its own source: Looper for the music, OneShotLooper for the switchable
 * effect, and the one on the manager's object for one-shots.
 */
#include "game/services/sound_manager.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace game {

void SoundManager::PlayBackGround(int index) {
  // With three tracks, 3 or -1 throws before the source is touched, so the current music plays on.
  if (index < 0 || index >= static_cast<int>(BGz.size()))
    throw engine::SceneContentError("SoundManager.PlayBackGround: no track " + std::to_string(index) + " among " +
                                    std::to_string(BGz.size()));
  engine::AudioSource& music = *Looper;
  music.clip = BGz[index];
  music.Play();
}

void SoundManager::PlayOneShots(const Clip& toPlay) {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) throw engine::SceneContentError("SoundManager: its object has no audio source for one-shots");
  source->PlayOneShot(toPlay);
}

void SoundManager::PlayToggleForOneShotSloop(const Clip& clips) {
  engine::AudioSource& effect = *OneShotLooper;
  // Only whether something plays counts, so a different clip passed meanwhile stops the effect
  // instead of replacing it.
  if (clips && !effect.isPlaying()) {
    effect.clip = clips;
    effect.Play();
  } else {
    effect.Stop();
  }
}

}  // namespace game
