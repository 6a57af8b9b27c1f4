/*
 * Drives a SoundManager against a NullMixer and reads back, by clip name, what the mixer says is
 * playing. The manager plays through three sources: one for music, one for the effect that can be
 * switched on and off, and one for one-shots. Music replaces itself, one-shots pile up, and the
 * switchable effect is either on or off.
 */
#include "game/services/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/null_mixer.h"
#include "engine/platform/log.h"
#include "game/services/services_test.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::NullMixer;
using game::SoundManager;

namespace {

class SoundTest : public gametest::ServicesTest {
 protected:
  SoundTest() {
    engine::RegisterAudioClasses();
    auto owned = std::make_unique<NullMixer>();
    mixer = owned.get();
    // Ownership moves out with this call, so the raw pointer taken just before is the tests' way
    // to keep asking the mixer what plays.
    engine::SetMixer(std::move(owned));
    engine::GameObject* o = world.CreateObject("Sound");
    o->AddComponent<AudioSource>();  // the source for one-shots
    sound = o->AddComponent<SoundManager>();
    sound->Looper = world.CreateObject("Music", o)->AddComponent<AudioSource>();
    sound->OneShotLooper = world.CreateObject("Loop", o)->AddComponent<AudioSource>();
    for (const char* name : {"bg/title", "bg/makeup", "bg/dressup"}) sound->BGz.push_back(AudioClip::Make(name, 30));
    sound->Buttons.push_back(AudioClip::Make("sfx/button", 0.5f));
    sound->Sparkle = AudioClip::Make("sfx/sparkle", 1);
    Frame();
  }
  // Runs before the base fixture is torn down, and leaves no mixer of this test installed for the
  // next one.
  ~SoundTest() override { engine::SetMixer(nullptr); }

  std::vector<std::string> Playing() const {
    std::vector<std::string> out;
    for (const auto& v : mixer->Playing()) out.push_back(v.clip);
    return out;
  }

  NullMixer* mixer = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundTest, BackgroundTrackStartsAgainFromItsBeginning) {
  sound->PlayBackGround(0);
  world.AdvanceSeconds(2);
  sound->PlayBackGround(0);
  EXPECT_EQ(Playing(), std::vector<std::string>{"bg/title"});
  // The track was started 2 s earlier, so a start time of now shows a restart and not a call that
  // was ignored.
  EXPECT_NEAR(mixer->Playing().front().startedAt, engine::Time::time(), 1e-6);
  sound->PlayBackGround(2);
  EXPECT_EQ(Playing(), std::vector<std::string>{"bg/dressup"});
}

TEST_F(SoundTest, AnUnknownTrackStopsTheCallerAndLeavesTheMusic) {
  sound->PlayBackGround(1);
  // Three tracks give the valid indexes 0 to 2; 3 and -1 lie just outside at either end.
  for (int index : {3, -1}) {
    engine::LogCapture log;
    world.Guard(sound, "PlayBackGround", [&] { sound->PlayBackGround(index); });
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no track " + std::to_string(index)), 1);
    EXPECT_EQ(Playing(), std::vector<std::string>{"bg/makeup"});
  }
}

TEST_F(SoundTest, OneShotsOverlapEachOtherAndTheMusic) {
  sound->PlayBackGround(0);
  sound->PlayOneShots(sound->Buttons[0]);
  world.AdvanceSeconds(0.1);
  sound->PlayOneShots(sound->Buttons[0]);
  sound->PlayOneShots(sound->Sparkle);
  // Both button voices are listed though they started 0.1 s apart, so the second did not replace
  // the first.
  EXPECT_EQ(Playing(), (std::vector<std::string>{"bg/title", "sfx/button", "sfx/button", "sfx/sparkle"}));
}

TEST_F(SoundTest, TheSwitchableEffectTogglesAndNeverSwitchesClips) {
  const SoundManager::Clip sparkle = sound->Sparkle, button = sound->Buttons[0], none;
  struct Step {
    SoundManager::Clip clip;
    bool playingAfter;
  };
  const Step steps[] = {
      {sparkle, true}, {sparkle, false}, {sparkle, true},
      {button, false},  // another clip stops the effect rather than switching to it
      {none, false},   {button, true},   {none, false},
  };
  // The steps share one source, so each starts from the state the last one left. While the effect
  // plays, sparkle, button or no clip stops it; while it is silent, a clip starts it and no clip
  // leaves it silent.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    sound->PlayToggleForOneShotSloop(s.clip);
    EXPECT_EQ(sound->OneShotLooper->isPlaying(), s.playingAfter);
    // The clip is dereferenced just where playing is expected, which keeps the empty clip out of
    // it.
    EXPECT_EQ(Playing(), s.playingAfter ? std::vector<std::string>{s.clip->name} : std::vector<std::string>{});
  }
}

}  // namespace
