#include "web/held_start_mixer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::VoiceId;

// The device's mixer as the page's sees it: what was started, stopped and at which volume.
struct Device {
  struct Voice {
    std::string file;
    bool loop;
    float volume;
    bool playing = true;
  };
  std::map<VoiceId, Voice> voices;
  std::vector<std::string> started;  // files, in the order they were started
  bool refuse = false;               // every start fails (a file that does not decode)
};

class DeviceMixer : public engine::Mixer {
 public:
  explicit DeviceMixer(Device& d) : d_(d) {}
  VoiceId StartVoice(std::uint64_t, const AudioClip& clip, bool loop, float volume) override {
    if (d_.refuse) return 0;
    d_.started.push_back(clip.file);
    d_.voices[next_] = {clip.file, loop, volume};
    return next_++;
  }
  void StopVoice(VoiceId v) override {
    if (auto it = d_.voices.find(v); it != d_.voices.end()) it->second.playing = false;
  }
  bool IsVoicePlaying(VoiceId v) const override {
    auto it = d_.voices.find(v);
    return it != d_.voices.end() && it->second.playing;
  }
  void SetVolume(VoiceId v, float volume) override {
    if (auto it = d_.voices.find(v); it != d_.voices.end()) it->second.volume = volume;
  }

 private:
  Device& d_;
  VoiceId next_ = 100;
};

AudioClip Clip(const std::string& file) {
  AudioClip c;
  c.file = file;
  return c;
}

struct HeldStartMixerTest : ::testing::Test {
  Device device;
  web::HeldStartMixer mixer{std::make_unique<DeviceMixer>(device)};
};

TEST_F(HeldStartMixerTest, SoundsBeforeTheFirstFrameStartWhenReleasedAsTheyAreByThen) {
  const VoiceId music = mixer.StartVoice(1, Clip("music_menu.ogg"), true, 0.8f);
  const VoiceId click = mixer.StartVoice(2, Clip("click.wav"), false, 0.6f);
  const VoiceId cut = mixer.StartVoice(3, Clip("popup.wav"), false, 1.0f);
  ASSERT_NE(music, 0u);
  ASSERT_NE(click, music);
  EXPECT_TRUE(device.started.empty());  // nothing decoded before the first frame
  EXPECT_TRUE(mixer.IsVoicePlaying(music));
  mixer.SetVolume(music, 0.25f);  // turned down while held
  mixer.StopVoice(cut);           // stopped while held: never starts
  EXPECT_FALSE(mixer.IsVoicePlaying(cut));

  mixer.Release();
  EXPECT_EQ(device.started, (std::vector<std::string>{"music_menu.ogg", "click.wav"}));
  ASSERT_EQ(device.voices.size(), 2u);
  const Device::Voice& played = device.voices.begin()->second;
  EXPECT_TRUE(played.loop);
  EXPECT_FLOAT_EQ(played.volume, 0.25f);
  EXPECT_FALSE(device.voices.rbegin()->second.loop);
  EXPECT_FLOAT_EQ(device.voices.rbegin()->second.volume, 0.6f);  // as it was asked for
  EXPECT_TRUE(mixer.IsVoicePlaying(music));

  // The voice the game holds now reaches the device's.
  mixer.SetVolume(music, 0.5f);
  EXPECT_FLOAT_EQ(device.voices.begin()->second.volume, 0.5f);
  mixer.StopVoice(music);
  EXPECT_FALSE(device.voices.begin()->second.playing);
  EXPECT_FALSE(mixer.IsVoicePlaying(music));
  mixer.Release();  // a second release starts nothing again
  EXPECT_EQ(device.started.size(), 2u);
}

TEST_F(HeldStartMixerTest, AfterTheReleaseSoundsStartAtOnceAndRefusalsShow) {
  mixer.Release();
  const VoiceId a = mixer.StartVoice(1, Clip("a.wav"), false, 1);
  EXPECT_EQ(device.started, std::vector<std::string>{"a.wav"});
  EXPECT_TRUE(mixer.IsVoicePlaying(a));
  EXPECT_EQ(mixer.StartVoice(1, Clip(""), false, 1), 0u);  // no file: no voice, before or after
  device.refuse = true;
  EXPECT_EQ(mixer.StartVoice(1, Clip("b.wav"), false, 1), 0u);
  // Stopping or turning an unknown voice does nothing.
  mixer.StopVoice(12345);
  mixer.SetVolume(12345, 0);
  EXPECT_TRUE(mixer.IsVoicePlaying(a));
}

TEST_F(HeldStartMixerTest, AHeldSoundThatCannotStartEndsThere) {
  device.refuse = true;
  const VoiceId v = mixer.StartVoice(1, Clip("broken.ogg"), true, 1);
  EXPECT_TRUE(mixer.IsVoicePlaying(v));
  mixer.Release();
  EXPECT_FALSE(mixer.IsVoicePlaying(v));
  mixer.StopVoice(v);
  mixer.SetVolume(v, 0.5f);
}

// Many short sounds over a long game: those that ended are forgotten, the playing ones are kept.
TEST_F(HeldStartMixerTest, EndedVoicesAreForgottenAndPlayingOnesKept) {
  mixer.Release();
  const VoiceId music = mixer.StartVoice(1, Clip("music_game.ogg"), true, 1);
  for (int i = 0; i < 1000; ++i) {
    const VoiceId v = mixer.StartVoice(2, Clip("click.wav"), false, 1);
    device.voices.rbegin()->second.playing = false;  // played to its end
    EXPECT_FALSE(mixer.IsVoicePlaying(v));
  }
  EXPECT_TRUE(mixer.IsVoicePlaying(music));
  mixer.SetVolume(music, 0.1f);
  EXPECT_FLOAT_EQ(device.voices.begin()->second.volume, 0.1f);
}

}  // namespace
