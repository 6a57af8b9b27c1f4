/*
 * Gives each sound an id of its own and, until Release(), queues the start instead of passing it
 * to the wrapped mixer. A voice sits in held_ before the release and in inner_ after it, so
 * stopping, querying and volume changes look in both. Callers keep the same id throughout, since
 * inner_ translates it to the wrapped mixer's.
 */
#include "web/held_start_mixer.h"

#include <algorithm>
#include <utility>

namespace web {
namespace {
// Voices are forgotten once they end; the ended ones are looked for when this many are known.
constexpr std::size_t kPruneAt = 256;
}  // namespace

HeldStartMixer::HeldStartMixer(std::unique_ptr<engine::Mixer> mixer) : mixer_(std::move(mixer)) {}

void HeldStartMixer::Release() {
  if (released_) return;
  released_ = true;
  // Starts follow the order of the calls. If held voices 1 and 2 get inner ids 7 and 0, voice 2
  // then reads as not playing, and stopping it or setting its volume reaches no mixer.
  for (const Held& h : std::exchange(held_, {}))
    inner_[h.voice] = mixer_->StartVoice(h.sourceKey, h.clip, h.loop, h.volume);
}

engine::VoiceId HeldStartMixer::StartVoice(std::uint64_t sourceKey, const engine::AudioClip& clip, bool loop,
                                           float volume) {
  if (clip.file.empty()) return 0;
  const engine::VoiceId voice = next_++;
  if (!released_) {
    held_.push_back({voice, sourceKey, clip, loop, volume});
    return voice;
  }
  const engine::VoiceId inner = mixer_->StartVoice(sourceKey, clip, loop, volume);
  if (inner == 0) return 0;
  // The sweep runs only before an insert, so more than 256 voices stay known if they are all still
  // playing.
  if (inner_.size() >= kPruneAt)
    std::erase_if(inner_, [this](const auto& v) { return v.second == 0 || !mixer_->IsVoicePlaying(v.second); });
  inner_[voice] = inner;
  return voice;
}

HeldStartMixer::Held* HeldStartMixer::FindHeld(engine::VoiceId voice) {
  auto it = std::find_if(held_.begin(), held_.end(), [voice](const Held& h) { return h.voice == voice; });
  return it == held_.end() ? nullptr : &*it;
}

engine::VoiceId HeldStartMixer::Inner(engine::VoiceId voice) const {
  auto it = inner_.find(voice);
  return it == inner_.end() ? 0 : it->second;
}

void HeldStartMixer::StopVoice(engine::VoiceId voice) {
  std::erase_if(held_, [voice](const Held& h) { return h.voice == voice; });
  if (const engine::VoiceId inner = Inner(voice)) mixer_->StopVoice(inner);
  inner_.erase(voice);
}

bool HeldStartMixer::IsVoicePlaying(engine::VoiceId voice) const {
  if (std::any_of(held_.begin(), held_.end(), [voice](const Held& h) { return h.voice == voice; })) return true;
  const engine::VoiceId inner = Inner(voice);
  return inner != 0 && mixer_->IsVoicePlaying(inner);
}

void HeldStartMixer::SetVolume(engine::VoiceId voice, float volume) {
  if (Held* h = FindHeld(voice)) {
    h->volume = volume;
    return;
  }
  if (const engine::VoiceId inner = Inner(voice)) mixer_->SetVolume(inner, volume);
}

}  // namespace web
