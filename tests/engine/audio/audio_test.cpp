/*
 * Checks the reading of sound files and the playing of sources, without a sound device. The first
 * part writes tiny WAV and Ogg files into a temporary folder and compares the clip length, or the
 * error, that LoadAudioClip gives. The second part installs a NullMixer, which keeps a list of
 * voices; sources start and stop voices there, world time ends them, and the tests read the list
 * back. The last test joins both: a scene loads its clip from a written file and plays it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/null_mixer.h"
#include "engine/meta/assets.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_file.h"
#include "support/scoped_temp_folder.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// --- small sound files written byte by byte -----------------------------------------------------

using Bytes = std::vector<unsigned char>;
// Low byte first whatever the host's byte order, as WAV and Ogg headers store their numbers.
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
// Leaves out the terminating zero, which would shift the fields after a tag.
void PutText(Bytes& b, const char* s) { b.insert(b.end(), s, s + std::char_traits<char>::length(s)); }

// 16-bit mono PCM; an odd-sized chunk before the samples checks the padding rule.
Bytes Wav(int rate, std::uint32_t sampleBytes) {
  Bytes b;
  PutText(b, "RIFF");
  // The RIFF size stays 0, so the expected lengths come out only if the reader does not rely on
  // it.
  Put32(b, 0);
  PutText(b, "WAVE");
  PutText(b, "fmt ");
  // A 16-byte format chunk: PCM, one channel, the rate, bytes per second, 2 bytes per frame, 16
  // bits. With 2 bytes per sample, 8000 data bytes at 8000 Hz last 0.5 s.
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutText(b, "LIST");
  // The chunk states 3 bytes, and the pad byte is not counted in that. A reader that skips just 3
  // would look for the next tag one byte early and miss "data".
  Put32(b, 3);
  PutText(b, "abc");
  b.push_back(0);  // pad byte
  PutText(b, "data");
  Put32(b, sampleBytes);
  b.resize(b.size() + sampleBytes, 0);
  return b;
}

// Writes a page with a single segment, so the body must stay below 255 bytes: the length has one
// byte, and 255 there means that the packet goes on. The bodies here have 30, 40 and 12 bytes. The
// type is 2 for the first page of a stream, 4 for the last and 0 between; the 64-bit granule goes
// out as two halves, the low one first.
void OggPage(Bytes& b, std::uint8_t type, std::uint64_t granule, std::uint32_t seq, const Bytes& body) {
  PutText(b, "OggS");
  b.push_back(0);
  b.push_back(type);
  Put32(b, static_cast<std::uint32_t>(granule));
  Put32(b, static_cast<std::uint32_t>(granule >> 32));
  Put32(b, 77);  // stream serial
  Put32(b, seq);
  Put32(b, 0);  // checksum (not checked)
  b.push_back(1);
  b.push_back(static_cast<unsigned char>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
}

// Builds just enough of a Vorbis stream to tell its length: the rate in the 30-byte identification
// packet and the sample count as the last page's granule. The audio bodies are filler and cannot
// be decoded.
Bytes Ogg(int rate, std::uint64_t samples) {
  Bytes ident{1};
  PutText(ident, "vorbis");
  Put32(ident, 0);
  ident.push_back(2);
  Put32(ident, static_cast<std::uint32_t>(rate));
  ident.resize(30, 0);
  Bytes b;
  OggPage(b, 2, 0, 0, ident);
  // Half the count stands here, so a reader that stopped at this page would report 1 s for the 2 s
  // theme.
  OggPage(b, 0, samples / 2, 1, Bytes(40, 0x55));
  OggPage(b, 4, samples, 2, Bytes(12, 0x55));
  return b;
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when the
// caller goes on to load or resize it.
void Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipTest, LengthComesFromTheFileHeaders) {
  engine::testing::ScopedTempFolder root;
  Write(root / "audio/sfx/pop.wav", Wav(8000, 8000));        // 4000 samples: 0.5 s
  Write(root / "audio/music/theme.ogg", Ogg(22050, 44100));  // 2 s
  Write(root / "audio/short.wav", Wav(10000, 1000000));      // cut short below: claims more than it has
  // The headers take 56 bytes: the usual 44 plus the 12 of the LIST chunk. The 20000 bytes left
  // are 10000 samples, 1 s at 10000 Hz, while the header claims 50 s.
  std::filesystem::resize_file(root / "audio/short.wav", 44 + 12 + 20000);
  Write(root / "audio/noise.wav", Bytes(64, 7));

  struct Case {
    const char* name;
    float length;  // < 0: fails
    const char* error;
  };
  const Case cases[] = {
      {"sfx/pop", 0.5f, ""}, {"music/theme", 2.0f, ""},         {"music/theme.ogg", 2.0f, ""},
      {"short", 1.0f, ""},   {"noise", -1, "not a WAV or Ogg"}, {"missing", -1, "no audio/missing.wav or .ogg"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = LoadAudioClip(root.path(), c.name, error);
    if (c.length < 0) {
      EXPECT_EQ(clip, nullptr) << c.name;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      continue;
    }
    ASSERT_NE(clip, nullptr) << c.name << ": " << error;
    EXPECT_NEAR(clip->length, c.length, 1e-4) << c.name;
    // The clip keeps the name as asked for, so "music/theme.ogg" keeps its extension although
    // "music/theme" finds the same file.
    EXPECT_EQ(clip->name, c.name);
    EXPECT_TRUE(std::filesystem::exists(clip->file)) << clip->file;
  }
}

// A FIFO or a link to /dev/zero in place of a sound must neither block nor be read on and on.
TEST(AudioClipTest, WhatIsNoRegularFileIsRefused) {
  engine::testing::ScopedTempFolder root;
  std::filesystem::create_directories(root / "audio");
  // Opening a FIFO to read normally waits for a writer, and there is none here, so the kind of
  // file has to be checked before it is opened.
  ASSERT_EQ(mkfifo((root / "audio/pipe.wav").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", root / "audio/zero.ogg");
  for (const char* name : {"pipe.wav", "zero.ogg"}) {
    std::string error;
    EXPECT_EQ(LoadAudioClip(root.path(), name, error), nullptr) << name;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}

// --- sources playing through the null mixer -----------------------------------------------------

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioClasses();
    auto owned = std::make_unique<NullMixer>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty; the tests
    // read the voices through it.
    mixer = owned.get();
    SetMixer(std::move(owned));
    GameObject* o = world.CreateObject("Sound");
    source = o->AddComponent<AudioSource>();
  }
  // The world is a member and is destroyed after this, so its sources go when the test's mixer is
  // no longer the one set.
  void TearDown() override { SetMixer(nullptr); }
  // Clip names of the sounding voices in the mixer's order, oldest start first, which the tests
  // compare as a whole.
  std::vector<std::string> Playing() const {
    std::vector<std::string> out;
    for (const auto& v : mixer->Playing()) out.push_back(v.clip);
    return out;
  }
  using Names = std::vector<std::string>;
  World world;
  NullMixer* mixer = nullptr;
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> music = AudioClip::Make("music", 10);
  std::shared_ptr<AudioClip> click = AudioClip::Make("click", 0.5f);
};

TEST_F(AudioSourceTest, AVoiceEndsAfterItsClipUnlessItLoops) {
  for (bool loop : {false, true}) {
    source->clip = click;
    source->loop = loop;
    source->Play();
    // The click lasts 0.5 s: it still sounds at 0.45 s and has ended at 0.55 s, unless it loops.
    world.AdvanceSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    world.AdvanceSeconds(0.1);
    EXPECT_EQ(source->isPlaying(), loop) << loop;
    world.AdvanceSeconds(5);
    EXPECT_EQ(source->isPlaying(), loop) << loop;
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
  }
}

// A long run keeps only the latest ended voices: the list stays bounded, sounding voices (the
// music started first) stay whatever their age, and the newest ended ones are the ones kept.
TEST_F(AudioSourceTest, HistoryKeepsTheLatestEndedVoicesAndEverySoundingOne) {
  source->clip = music;
  source->loop = true;
  source->Play();
  VoiceId last = 0;
  for (std::size_t i = 0; i < 3 * NullMixer::kEndedKept; ++i) {
    // Started on the mixer directly, so the source's looping music is left alone. Each click ends
    // within the second that follows, so the clicks pile up as ended voices.
    last = mixer->StartVoice(7, *click, false, 1);
    world.AdvanceSeconds(1);
  }
  const auto& started = mixer->Started();
  // The upper bound leaves room for trimming in batches; the extra one is the music, which is
  // still sounding.
  EXPECT_LE(started.size(), 2 * NullMixer::kEndedKept + 1);
  EXPECT_GE(started.size(), NullMixer::kEndedKept + 1);
  EXPECT_EQ(started.front().clip, "music");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(started.back().id, last);
  EXPECT_TRUE(std::is_sorted(started.begin(), started.end(),
                             [](const NullMixer::Voice& a, const NullMixer::Voice& b) { return a.id < b.id; }));
  EXPECT_EQ(Playing(), Names{"music"});
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
  source->clip = click;
  source->Play();
  world.AdvanceSeconds(0.4);
  source->Play();
  world.AdvanceSeconds(0.4);
  EXPECT_TRUE(source->isPlaying());  // 0.8 s after the first start, 0.4 s into the second
  EXPECT_EQ(Playing(), Names{"click"});
  // A restart is a new voice: the first stays in the history, marked as stopped.
  ASSERT_EQ(mixer->Started().size(), 2u);
  EXPECT_TRUE(mixer->Started()[0].stopped);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheSourcesOwnClip) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(click);
  world.AdvanceSeconds(0.25);
  source->PlayOneShot(click, 0.5f);
  EXPECT_EQ(Playing(), (Names{"music", "click", "click"}));
  EXPECT_FLOAT_EQ(mixer->Playing().back().volume, 0.5f);
  EXPECT_EQ(source->oneShotsPlaying(), 2);

  // At 0.55 s the first click is past its 0.5 s, while the second, started at 0.25 s, is only 0.3
  // s in.
  world.AdvanceSeconds(0.3);
  EXPECT_EQ(Playing(), (Names{"music", "click"}));  // the first one-shot has ended
  source->Play();                                   // restarting the music keeps the one-shot
  // The restarted music is a new voice and so comes after the click that was already sounding.
  EXPECT_EQ(Playing(), (Names{"click", "music"}));
  source->Stop();
  EXPECT_TRUE(Playing().empty());
}

TEST_F(AudioSourceTest, VolumeMuteAndDisablingReachTheVoices) {
  source->clip = music;
  source->volume = 0.8f;
  source->Play();
  source->PlayOneShot(click, 0.5f);
  source->mute = true;
  // A changed volume or mute reaches voices already sounding when the world steps, hence a frame
  // after each change. The two frames take about 0.03 s, so the click is still there to be
  // measured.
  world.Step(kFrame);
  for (const auto& v : mixer->Playing()) EXPECT_EQ(v.volume, 0) << v.clip;
  source->mute = false;
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(mixer->Playing()[0].volume, 0.8f);
  // A one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(mixer->Playing()[1].volume, 0.4f);

  source->SetEnabled(false);
  EXPECT_TRUE(Playing().empty());
  LogCapture log;
  source->Play();
  source->PlayOneShot(click);
  EXPECT_TRUE(Playing().empty());
  EXPECT_EQ(log.count(LogLevel::Warning, "disabled source"), 2);
}

TEST_F(AudioSourceTest, SceneSourcesLoadTheirClipAndPlayOnAwake) {
  engine::testing::ScopedTempFolder root;
  Write(root / "audio/sfx/pop.wav", Wav(8000, 8000));
  // The root has to be set before the build, because a clip is looked up while the scene is built;
  // that is why the missing one below fails the build itself.
  Assets::SetRoot(root.path());
  SceneLoadResult r = BuildSceneText(R"({"objects": [{"name": "Speaker", "components": [
      {"class": "AudioSource", "clip": "sfx/pop", "volume": 0.25, "loop": false},
      {"class": "AudioSource", "clip": "sfx/pop", "playOnAwake": false}]}]})",
                                     "audio.json");
  ASSERT_TRUE(r.ok()) << r.error;
  AttachScene(r);
  // One voice from two sources: the first plays on attaching without asking for it, as playOnAwake
  // is on by default, and the second turns it off.
  ASSERT_EQ(mixer->Playing().size(), 1u);
  EXPECT_EQ(mixer->Playing()[0].file, (root / "audio/sfx/pop.wav").string());
  EXPECT_FLOAT_EQ(mixer->Playing()[0].volume, 0.25f);
  world.AdvanceSeconds(0.55);
  EXPECT_TRUE(mixer->Playing().empty());

  SceneLoadResult bad = BuildSceneText(R"({"objects": [{"name": "S", "components": [
      {"class": "AudioSource", "clip": "sfx/none"}]}]})",
                                       "bad.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("sfx/none"), std::string::npos) << bad.error;
  DiscardScene(bad);
  // The root is shared by the whole process and would otherwise still name the temporary folder
  // after its removal.
  Assets::SetRoot({});
}

}  // namespace
