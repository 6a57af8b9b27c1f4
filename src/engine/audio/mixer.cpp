/*
 * Holds the process-wide mixer in a slot and implements the silent one, whose voices are records
 * in a list. No timer ends a voice: whether it sounds is worked out from the clock each time it is
 * asked. Records are appended with growing ids, which keeps the list sorted for the binary search
 * that stopping, volume changes and queries share.
 */
#include "engine/audio/mixer.h"

#include <algorithm>

#include "engine/audio/null_mixer.h"
#include "engine/platform/service_slot.h"
#include "engine/time/game_time.h"

namespace engine {
namespace {
constinit ServiceSlot<Mixer> mixerSlot(MakeService<Mixer, NullMixer>);
}  // namespace

void SetMixer(std::unique_ptr<Mixer> mixer) { mixerSlot.Set(std::move(mixer)); }
Mixer& CurrentMixer() { return mixerSlot.Get(); }

NullMixer::NullMixer(std::function<double()> clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return Clock().time; };
}

VoiceId NullMixer::StartVoice(std::uint64_t sourceKey, const AudioClip& clip, bool loop, float volume) {
  Voice v;
  v.id = next_++;
  v.source = sourceKey;
  v.clip = clip.name;
  v.file = clip.file;
  v.length = clip.length;
  v.loop = loop;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.startedAt = clock_();
  voices_.push_back(v);
  // Waiting for twice the limit keeps the trimming from running at each start while few voices
  // sound. With 1025 records of which 1000 have ended, the 488 oldest ended ones go and 537
  // records stay.
  if (voices_.size() > 2 * kEndedKept) {
    // The oldest ended voices go, down to kEndedKept of them; the list stays sorted by id.
    std::size_t ended = 0;
    for (const Voice& each : voices_) ended += Sounding(each) ? 0 : 1;
    std::size_t drop = ended > kEndedKept ? ended - kEndedKept : 0;
    std::erase_if(voices_, [&](const Voice& each) {
      if (drop == 0 || Sounding(each)) return false;
      --drop;
      return true;
    });
  }
  return v.id;
}

namespace {
// Ids grow with each start, so the list is sorted by id.
template <class List>
auto* FindVoice(List& voices, VoiceId id) {
  auto it = std::lower_bound(voices.begin(), voices.end(), id, [](const auto& v, VoiceId x) { return v.id < x; });
  return it != voices.end() && it->id == id ? &*it : nullptr;
}
}  // namespace

bool NullMixer::Sounding(const Voice& v) const {
  if (v.stopped) return false;
  // A loop has no end of its own, but one of zero length counts as silent.
  if (v.loop) return v.length > 0;
  // A 3 second clip started at 10 sounds until just before 13; at 13 it has ended.
  return clock_() < v.startedAt + v.length;
}

void NullMixer::StopVoice(VoiceId voice) {
  // The record is only marked, not removed, so Started still lists it.
  if (Voice* v = FindVoice(voices_, voice)) v->stopped = true;
}

bool NullMixer::IsVoicePlaying(VoiceId voice) const {
  const Voice* v = FindVoice(voices_, voice);
  return v && Sounding(*v);
}

void NullMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = FindVoice(voices_, voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

std::vector<NullMixer::Voice> NullMixer::Playing() const {
  std::vector<Voice> out;
  for (const Voice& v : voices_)
    if (Sounding(v)) out.push_back(v);
  return out;
}

void NullMixer::ClearHistory() {
  std::erase_if(voices_, [this](const Voice& v) { return !Sounding(v); });
}

}  // namespace engine
