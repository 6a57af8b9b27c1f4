#pragma once
// NullMixer: plays nothing, but keeps track of what would play and for how long in game time,
// so headless runs and tests can ask what is sounding.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace engine {

class NullMixer : public Mixer {
 public:
  struct Voice {
    VoiceId id = 0;
    std::uint64_t source = 0;
    std::string clip;  // clip name
    std::string file;
    float length = 0;
    bool loop = false;
    float volume = 1;
    double startedAt = 0;  // clock reading
    bool stopped = false;
  };

  // The clock in seconds; by default the running world's game time.
  explicit NullMixer(std::function<double()> clock = {});

  VoiceId StartVoice(std::uint64_t sourceKey, const AudioClip& clip, bool loop, float volume) override;
  void StopVoice(VoiceId voice) override;
  bool IsVoicePlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;

  // Voices sounding now, oldest first.
  std::vector<Voice> Playing() const;
  // Every voice started since the last ClearHistory, oldest first, ended ones included: of those
  // only the latest kEndedKept, as a long run would otherwise keep each sound it ever played.
  const std::vector<Voice>& Started() const { return voices_; }
  static constexpr std::size_t kEndedKept = 512;
  // Forgets ended voices (sounding ones stay).
  void ClearHistory();

 private:
  bool Sounding(const Voice& v) const;
  std::function<double()> clock_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
