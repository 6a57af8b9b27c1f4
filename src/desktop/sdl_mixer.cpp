#include "desktop/sdl_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"

namespace desktop {
namespace {
constexpr int kStartChannels = 16;
constexpr int kMostChannels = 128;
int Volume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixer> SdlMixer::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("no audio: ") + SDL_GetError() + "; playing silent");
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::Warning(std::string("no audio device: ") + Mix_GetError() + "; playing silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixer> mixer(new SdlMixer());
  mixer->channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), 0);
  return mixer;
}

SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  // Halted, the device mixes nothing but silence and touches no chunk.
  if (leaveDevice_) return;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::Chunk(const std::string& file) {
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  // Read here, where only a regular file of a sane size gets through, and decoded from memory.
  Mix_Chunk* chunk = nullptr;
  const engine::FileRead read = engine::ReadRegularFile(file, engine::kMaxSoundFileBytes);
  if (!read.ok()) {
    engine::Log::Error("sound " + file + ": " + read.error);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) engine::Log::Error("sound " + file + ": " + Mix_GetError());
  }
  chunks_[file] = chunk;
  return chunk;
}

int SdlMixer::ChannelOf(engine::VoiceId voice) const {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  const int channel = it->second;
  // A channel that has since taken another voice no longer plays this one.
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size()) || channelVoice_[channel] != voice) return -1;
  return channel;
}

engine::VoiceId SdlMixer::StartVoice(std::uint64_t, const engine::AudioClip& clip, bool loop, float volume) {
  if (clip.file.empty()) return 0;
  Mix_Chunk* chunk = Chunk(clip.file);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMostChannels) {
    // Every channel is busy: add more rather than cut a sound that is playing.
    channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
  Mix_Volume(channel, Volume(volume));
  const engine::VoiceId id = next_++;
  if (const engine::VoiceId old = channelVoice_[channel]) voiceChannel_.erase(old);
  channelVoice_[channel] = id;
  voiceChannel_[id] = channel;
  return id;
}

void SdlMixer::StopVoice(engine::VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
  voiceChannel_.erase(voice);
  if (channel >= 0) channelVoice_[channel] = 0;
}

bool SdlMixer::IsVoicePlaying(engine::VoiceId voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixer::SetVolume(engine::VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, Volume(volume));
}

}  // namespace desktop
