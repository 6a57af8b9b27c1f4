/*
 * Turns a component's play and stop calls into voices on the current mixer: one voice for its own
 * clip, and a list of voices with their scales for one-shots. Only voice ids are kept, so whether
 * something still sounds is asked of the mixer each time. Changes of volume and mute reach
 * sounding voices in Update, which compares them with the values last applied. Disabling the
 * source stops everything it started.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/meta/assets.h"
#include "engine/meta/class_builder.h"
#include "engine/object/game_object.h"
#include "engine/platform/log.h"

namespace engine {

// Clamped after scaling, so volume 0.8 with scale 2 gives 1, not 1.6.
float AudioSource::Level(float scale) const { return mute ? 0.0f : std::clamp(volume * scale, 0.0f, 1.0f); }

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource on '") + gameObject().Path() + "': " + what + " on a disabled source");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  Mixer& mixer = CurrentMixer();
  // Starting a voice never cuts another, so without this stop a restart would sound twice.
  if (voice_) mixer.StopVoice(voice_);
  // Without a clip the id becomes 0, which isPlaying reads as silent.
  voice_ = clip ? mixer.StartVoice(handle().key(), *clip, loop, Level(1)) : 0;
  appliedVolume_ = volume;
  appliedMute_ = mute;
}

void AudioSource::Stop() {
  Mixer& mixer = CurrentMixer();
  if (voice_) mixer.StopVoice(voice_);
  voice_ = 0;
  for (const auto& [id, scale] : oneShots_) mixer.StopVoice(id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ && CurrentMixer().IsVoicePlaying(voice_); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '" + gameObject().Path() + "': PlayOneShot without a clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  Mixer& mixer = CurrentMixer();
  // Ended one-shots are dropped here, before the new one is added, so the list does not grow with
  // each sound.
  std::erase_if(oneShots_, [&](const auto& s) { return !mixer.IsVoicePlaying(s.first); });
  if (VoiceId id = mixer.StartVoice(handle().key(), *oneShot, false, Level(volumeScale)))
    oneShots_.emplace_back(id, volumeScale);
}

int AudioSource::oneShotsPlaying() const {
  const Mixer& mixer = CurrentMixer();
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const auto& s) { return mixer.IsVoicePlaying(s.first); }));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (volume == appliedVolume_ && mute == appliedMute_) return;
  appliedVolume_ = volume;
  appliedMute_ = mute;
  Mixer& mixer = CurrentMixer();
  if (voice_) mixer.SetVolume(voice_, Level(1));
  // Each one-shot keeps its own scale: volume 0.5 and scale 0.4 give 0.2.
  for (const auto& [id, scale] : oneShots_) mixer.SetVolume(id, Level(scale));
}

void RegisterAudioClasses() {
  // The static's initialiser runs once, so repeated calls register nothing twice.
  static const bool once = [] {
    Assets::RegisterLoader(typeid(AudioClip),
                           [](const std::filesystem::path& root, std::string_view name, std::string& error) {
                             return std::shared_ptr<void>(LoadAudioClip(root, name, error));
                           });
    Class<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
    return true;
  }();
  (void)once;
}

}  // namespace engine
