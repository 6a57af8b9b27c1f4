#pragma once
// AudioSource: plays its clip through the current mixer, and short clips once over it.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/object/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;         // 0..1
  bool playOnAwake = true;  // starts the clip each time the source is enabled
  bool mute = false;        // keeps playing, silently

  // The clip from its beginning; restarts it when it already plays. One-shots go on.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // The source's own clip is sounding (one-shots do not count).
  bool isPlaying() const;
  // Plays a clip once over whatever the source plays, at volume x volumeScale; earlier
  // one-shots are not cut off.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  // One-shots still sounding.
  int oneShotsPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // follows changes of volume and mute

 private:
  float Level(float scale) const;
  bool CanPlay(const char* what) const;
  VoiceId voice_ = 0;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice and its volume scale
  float appliedVolume_ = 1;
  bool appliedMute_ = false;
};

// Registers AudioSource and the audio clip loader.
void RegisterAudioClasses();

}  // namespace engine
