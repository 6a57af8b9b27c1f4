#pragma once
// The mixer: where audio sources send their sounds. The desktop front end plays them through
// its audio device; headless runs and tests use NullMixer, which plays nothing but keeps time.
// A clip is identified by its file path (AudioClip::file, a full path to a WAV or Ogg file);
// its name and length come along for mixers that keep no files of their own.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is none

class Mixer {
 public:
  virtual ~Mixer() = default;
  // Starts the clip from its beginning on a new voice. sourceKey tells the sources apart (for
  // the record; a voice never cuts another). volume is 0..1. Returns 0 when it cannot play.
  virtual VoiceId StartVoice(std::uint64_t sourceKey, const AudioClip& clip, bool loop, float volume) = 0;
  // Stopping an ended or unknown voice does nothing.
  virtual void StopVoice(VoiceId voice) = 0;
  // False once the voice has been stopped or its clip (not looping) has played to its end.
  virtual bool IsVoicePlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

// The process-wide mixer; a NullMixer until the front end sets its own. Setting null goes back
// to a fresh NullMixer. Voices of the previous mixer are forgotten.
void SetMixer(std::unique_ptr<Mixer> mixer);
Mixer& CurrentMixer();

}  // namespace engine
