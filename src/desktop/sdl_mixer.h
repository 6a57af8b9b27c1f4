#pragma once
// The engine's mixer on the audio device, with SDL2_mixer: each voice plays on a channel of its
// own, sounds are loaded once per file.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace desktop {

class SdlMixer : public engine::Mixer {
 public:
  // Opens the audio device; null (with a warning) when there is none, and the game plays silent.
  static std::unique_ptr<SdlMixer> Open();
  // Stops every sound; closes the device unless it is left to the process's exit.
  ~SdlMixer() override;
  // The program is ending with the process: the device is left open for the exit to close.
  // Closing it waits for the last buffers already sent to it to play out (two buffers, about
  // 50 ms, after every sound has been stopped: silence) before the game can end.
  void LeaveDeviceToExit() { leaveDevice_ = true; }

  engine::VoiceId StartVoice(std::uint64_t sourceKey, const engine::AudioClip& clip, bool loop, float volume) override;
  void StopVoice(engine::VoiceId voice) override;
  bool IsVoicePlaying(engine::VoiceId voice) const override;
  void SetVolume(engine::VoiceId voice, float volume) override;

 private:
  SdlMixer() = default;
  Mix_Chunk* Chunk(const std::string& file);
  int ChannelOf(engine::VoiceId voice) const;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file would not load
  std::vector<engine::VoiceId> channelVoice_;           // the voice each channel plays last
  std::unordered_map<engine::VoiceId, int> voiceChannel_;
  engine::VoiceId next_ = 1;
  bool leaveDevice_ = false;
};

}  // namespace desktop
