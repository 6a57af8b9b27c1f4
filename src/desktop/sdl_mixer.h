#pragma once
// The engine's mixer on the audio device, with SDL2_mixer: each voice plays on a channel of its
// own, sounds are loaded once per file. On a Linux desktop the library (and the dozen codec
// libraries it brings) is loaded only when sound is opened, so a headless run never maps it;
// SDL_mixer.h is read for its types only there.
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/mixer.h"

namespace desktop {

// The SDL2_mixer functions the mixer calls, from the library loaded when sound is first opened
// (or linked in, where it is built into the program).
struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_Playing) Playing;
};

// The library's file on a Linux desktop.
inline constexpr const char* kMixerLibraryFile = "libSDL2_mixer-2.0.so.0";

// The functions of the library in `file` (loaded once, and kept for the rest of the run); null,
// with `error` saying why, when it is missing or lacks one of them.
const MixerLibrary* LoadMixerLibrary(const char* file, std::string& error);

class SdlMixer : public engine::Mixer {
 public:
  // Opens the audio device; null (with a warning) when there is none or the sound library cannot
  // be loaded, and the game plays silent.
  static std::unique_ptr<SdlMixer> Open(const char* library = kMixerLibraryFile);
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
  explicit SdlMixer(const MixerLibrary& mix) : mix_(mix) {}
  Mix_Chunk* Chunk(const std::string& file);
  int ChannelOf(engine::VoiceId voice) const;

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: the file would not load
  std::vector<engine::VoiceId> channelVoice_;           // the voice each channel plays last
  std::unordered_map<engine::VoiceId, int> voiceChannel_;
  engine::VoiceId next_ = 1;
  bool leaveDevice_ = false;
  const MixerLibrary& mix_;
};

}  // namespace desktop
