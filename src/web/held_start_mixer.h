#pragma once
// The page's mixer: SDL's, with the sounds the game starts before its first frame is on the
// screen held until just after it. Starting a sound decodes its whole file (the title's music
// loop, Ogg Vorbis, takes a tenth of a second in WebAssembly) and the title would wait for it;
// the browser plays nothing before the first tap anyway, so the player hears the same.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace web {

class HeldStartMixer : public engine::Mixer {
 public:
  explicit HeldStartMixer(std::unique_ptr<engine::Mixer> mixer);

  // Starts the held sounds (each with the volume it has by now); later ones start at once.
  void Release();
  bool released() const { return released_; }

  engine::VoiceId StartVoice(std::uint64_t sourceKey, const engine::AudioClip& clip, bool loop, float volume) override;
  void StopVoice(engine::VoiceId voice) override;
  // A held sound plays (it is on its way).
  bool IsVoicePlaying(engine::VoiceId voice) const override;
  void SetVolume(engine::VoiceId voice, float volume) override;

 private:
  struct Held {
    engine::VoiceId voice;
    std::uint64_t sourceKey;
    engine::AudioClip clip;
    bool loop;
    float volume;
  };
  Held* FindHeld(engine::VoiceId voice);
  engine::VoiceId Inner(engine::VoiceId voice) const;

  std::unique_ptr<engine::Mixer> mixer_;
  bool released_ = false;
  std::vector<Held> held_;
  // This mixer's voices and the SDL mixer's behind them (0: it could not play).
  std::unordered_map<engine::VoiceId, engine::VoiceId> inner_;
  engine::VoiceId next_ = 1;
};

}  // namespace web
