/*
 * Plays clips on SDL_mixer's channels, calling the library through a table of functions that is
 * either linked in or loaded from a file. Open brings up the library, SDL's audio and the device
 * in that order, and undoes what it did when a later step fails. StartVoice fetches the clip's
 * chunk, takes a free channel and ties a new voice id to it in both directions, in voiceChannel_
 * and channelVoice_. The other calls go through ChannelOf, which accepts a voice only while both
 * agree, so an old id cannot touch the sound that took its channel.
 */
#include "desktop/sdl_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <type_traits>

#include "engine/audio/audio_clip.h"
#include "engine/platform/log.h"
#include "engine/platform/regular_file.h"

namespace desktop {
namespace {
constexpr int kStartChannels = 16;
constexpr int kMostChannels = 128;
int Volume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

#ifdef DAZZLE_MIXER_LOADED_AT_OPEN
struct Loaded {
  MixerLibrary functions{};
  bool ok = false;
  std::string error;
};

Loaded Load(const char* file) {
  Loaded loaded;
  void* library = SDL_LoadObject(file);
  if (!library) {
    loaded.error = std::string("cannot load the sound library ") + file + ": " + SDL_GetError();
    return loaded;
  }
  MixerLibrary& f = loaded.functions;
  bool missing = false;
  std::string missed;
  // Casts each address to the type of its slot, so the table's own declaration decides the
  // signature. Only the first missing name is kept for the message.
  auto bind = [&](auto& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(SDL_LoadFunction(library, name));
    if (!slot && !missing) {
      missing = true;
      missed = name;
    }
  };
  bind(f.Init, "Mix_Init");
  bind(f.Quit, "Mix_Quit");
  bind(f.OpenAudio, "Mix_OpenAudio");
  bind(f.CloseAudio, "Mix_CloseAudio");
  bind(f.AllocateChannels, "Mix_AllocateChannels");
  bind(f.LoadWAV_RW, "Mix_LoadWAV_RW");
  bind(f.FreeChunk, "Mix_FreeChunk");
  bind(f.PlayChannelTimed, "Mix_PlayChannelTimed");
  bind(f.HaltChannel, "Mix_HaltChannel");
  bind(f.Volume, "Mix_Volume");
  bind(f.Playing, "Mix_Playing");
  if (missing) {
    loaded.error = std::string("the sound library ") + file + " has no " + missed;
    // The functions bound so far go with the library; `ok` is still false, so LoadMixerLibrary
    // never hands them out.
    SDL_UnloadObject(library);
    return loaded;
  }
  // Kept loaded for the rest of the run: chunks and the device may outlive any one mixer.
  loaded.ok = true;
  return loaded;
}
#endif

}  // namespace

const MixerLibrary* LoadMixerLibrary(const char* file, std::string& error) {
#ifdef DAZZLE_MIXER_LOADED_AT_OPEN
  // Each file is tried once; what it gave (or why not) is kept.
  static std::mutex mutex;
  // A map's elements stay where they are as others are added, so the pointers returned below
  // remain valid.
  static std::map<std::string, Loaded> tried;
  // Held while loading too, so that two threads asking for one file load it once.
  const std::lock_guard lock(mutex);
  auto it = tried.find(file);
  if (it == tried.end()) it = tried.emplace(file, Load(file)).first;
  if (!it->second.ok) {
    error = it->second.error;
    return nullptr;
  }
  return &it->second.functions;
#else
  // Built into the program.
  static_cast<void>(file);
  static_cast<void>(error);
  // Filled by position: the order here has to follow the order of the fields in MixerLibrary.
  static const MixerLibrary linked{
      &Mix_Init,       &Mix_Quit,      &Mix_OpenAudio,        &Mix_CloseAudio,  &Mix_AllocateChannels,
      &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Volume,
      &Mix_Playing};
  return &linked;
#endif
}

// Null, after a warning, means there is no sound to be had; Main then leaves the engine's own
// mixer in place.
std::unique_ptr<SdlMixer> SdlMixer::Open(const char* library) {
  std::string error;
  const MixerLibrary* mix = LoadMixerLibrary(library, error);
  if (!mix) {
    engine::Log::Warning("no audio: " + error + "; playing silent");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("no audio: ") + SDL_GetError() + "; playing silent");
    return nullptr;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::Warning(std::string("no audio device: ") + Mix_GetError() + "; playing silent");
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixer> mixer(new SdlMixer(*mix));
  // One slot per channel the library really gave, each 0 for no voice.
  mixer->channelVoice_.assign(static_cast<std::size_t>(mix->AllocateChannels(kStartChannels)), 0);
  return mixer;
}

SdlMixer::~SdlMixer() {
  // Every channel is stopped before the chunks are freed, because a playing channel still reads
  // from its chunk.
  mix_.HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) mix_.FreeChunk(chunk);
  // Halted, the device mixes nothing but silence and touches no chunk.
  if (leaveDevice_) return;
  mix_.CloseAudio();
  mix_.Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixer::Chunk(const std::string& file) {
  // A null kept from a failed load is returned as well, so a bad file is read and reported once,
  // not at every play.
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  // Read here, where only a regular file of a sane size gets through, and decoded from memory.
  Mix_Chunk* chunk = nullptr;
  const engine::FileRead read = engine::ReadRegularFile(file, engine::kMaxSoundFileBytes);
  if (!read.ok()) {
    engine::Log::Error("sound " + file + ": " + read.error);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
    // The 1 has the loader close `rw` whether it succeeds or not. The file's bytes are needed only
    // until it returns.
    chunk = rw ? mix_.LoadWAV_RW(rw, 1) : nullptr;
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
  // The first -1 asks for any free channel, the loop count is -1 for endless or 0 for once, and
  // the last -1 sets no time limit.
  int channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  // From 16 channels this doubles to 32, 64 and 128. At 128 it stops growing, and a sound that
  // finds no channel is not played.
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMostChannels) {
    // Every channel is busy: add more rather than cut a sound that is playing.
    channelVoice_.resize(static_cast<std::size_t>(mix_.AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)),
                         0);
    channel = mix_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  }
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
  // A channel keeps the volume of its last sound, so it is set for each new one, once the channel
  // is known.
  mix_.Volume(channel, Volume(volume));
  const engine::VoiceId id = next_++;
  // The channel's earlier voice has ended by itself; dropping it here keeps voiceChannel_ from
  // growing with every sound played.
  if (const engine::VoiceId old = channelVoice_[channel]) voiceChannel_.erase(old);
  channelVoice_[channel] = id;
  voiceChannel_[id] = channel;
  return id;
}

void SdlMixer::StopVoice(engine::VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) mix_.HaltChannel(channel);
  // Forgotten even when its channel has gone to another voice, which plays on.
  voiceChannel_.erase(voice);
  if (channel >= 0) channelVoice_[channel] = 0;
}

bool SdlMixer::IsVoicePlaying(engine::VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A voice that ran out keeps its channel until another takes it, so the library is asked as
  // well.
  return channel >= 0 && mix_.Playing(channel) != 0;
}

void SdlMixer::SetVolume(engine::VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) mix_.Volume(channel, Volume(volume));
}

}  // namespace desktop
