#pragma once
// SoundManager: every sound of the game goes through it. One background track at a time, short
// effects that overlap freely, and one effect that can be switched on and off. The sources and
// clips come with the main scene; screens pass one of the clips held here.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/ref.h"
#include "game/core/singleton.h"

namespace game {

class SoundManager : public Singleton<SoundManager> {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  engine::Ref<engine::AudioSource> Looper;         // the background music
  engine::Ref<engine::AudioSource> OneShotLooper;  // the switchable effect
  // Background tracks: 0 title and photo shoot, 1 make-up and shopping, 2 dress-up and checkout.
  std::vector<Clip> BGz;
  std::vector<Clip> Buttons;  // every button plays entry 0
  Clip PopUp;
  Clip LevelCompleted;
  Clip Sparkle;
  Clip ItemScanning;
  Clip CardSwipe;
  Clip PuffSound;
  Clip CoinCollect;
  Clip FlasherSound;

  // Starts the track from its beginning, also when it is the one already playing.
  void PlayBackGround(int index);
  // Once, on this object's own source, over whatever it already plays.
  void PlayOneShots(const Clip& toPlay);
  // Starts the clip when the switchable effect is silent; otherwise (or with no clip) stops it.
  void PlayToggleForOneShotSloop(const Clip& clips);
};

}  // namespace game
