#include "desktop/window_frontend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/program.h"
#include "desktop/sdl_mixer.h"
#include "desktop/sdl_painter/sdl_painter.h"
#include "desktop/surface_painter/surface_painter.h"
#include "engine/audio/audio_clip.h"
#include "engine/input/input.h"
#include "engine/platform/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "support/scoped_temp_folder.h"

namespace desktop {
namespace {

// A key event as SDL delivers it, and whether the game reads the back key from it.
struct KeyCase {
  std::string name;
  Uint32 type;
  SDL_Keycode key;
  bool repeat;
  bool back;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class WindowKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeyTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  const KeyCase& c = GetParam();
  // SDL's dummy video driver: a window with the software renderer and no GL driver, whose own
  // allocations would otherwise reach the leak check. Keys need nothing more (SDL_Quit clears it).
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SdlSession sdl(false);
  ASSERT_TRUE(sdl.ok());
  // Android hands the back key to the game only when SDL traps it.
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, SDL_FALSE));
  std::string error;
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open({}, error);
  ASSERT_TRUE(window) << error;
  engine::Input::Reset();
  ASSERT_TRUE(window->PollEvents());

  SDL_Event e{};
  e.type = c.type;
  e.key.type = c.type;
  e.key.state = c.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = c.repeat ? 1 : 0;
  e.key.keysym.sym = c.key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(c.key);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  EXPECT_TRUE(window->PollEvents());
  engine::Input::BeginFrame();
  EXPECT_EQ(engine::Input::GetBackKeyDown(), c.back);
  engine::Input::BeginFrame();
  EXPECT_FALSE(engine::Input::GetBackKeyDown()) << "one press is one frame's back key";
}

const KeyCase kKeys[] = {
    {"Escape", SDL_KEYDOWN, SDLK_ESCAPE, false, true},
    {"AndroidBack", SDL_KEYDOWN, SDLK_AC_BACK, false, true},
    {"AndroidBackHeld", SDL_KEYDOWN, SDLK_AC_BACK, true, false},
    {"AndroidBackReleased", SDL_KEYUP, SDLK_AC_BACK, false, false},
    {"Backspace", SDL_KEYDOWN, SDLK_BACKSPACE, false, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, WindowKeyTest, ::testing::ValuesIn(kKeys),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A picture file of one colour, 64 x 36.
std::shared_ptr<const engine::Sprite> PlainSvg(const std::filesystem::path& file, const char* colour) {
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"36\">"
                      << "<rect width=\"64\" height=\"36\" fill=\"" << colour << "\"/></svg>";
  std::string error;
  std::shared_ptr<const engine::Sprite> sprite = engine::Sprite::FromFile(file, error);
  EXPECT_TRUE(sprite) << error;
  return sprite;
}

engine::DrawItem Covering(std::shared_ptr<const engine::Sprite> sprite, float left, float right) {
  engine::DrawItem item;
  item.sprite = std::move(sprite);
  item.corners[0] = {left, 0};
  item.corners[1] = {right, 0};
  item.corners[2] = {right, engine::kDesignHeight};
  item.corners[3] = {left, engine::kDesignHeight};
  return item;
}

// Which painter draws a window, and the SDL_RENDER_DRIVER the player chose for it (null: none).
struct PainterCase {
  std::string name;
  const char* driver;
  bool ownRenderer;  // our own renderer in the window's pixels, or else an SDL renderer
};

void PrintTo(const PainterCase& c, std::ostream* out) { *out << c.name; }

// SDL's dummy video driver has no OpenGL: with no driver chosen our own renderer draws into the
// window's pixels; a player's choice of driver is always an SDL renderer.
const PainterCase kPainters[] = {
    {"OwnRendererInTheWindowsPixels", nullptr, true},
    {"SdlSoftwareRendererWhenChosen", "software", false},
};

class WindowPainterTest : public ::testing::TestWithParam<PainterCase> {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (const char* before = std::getenv("SDL_RENDER_DRIVER")) driverBefore_ = before;
    if (GetParam().driver)
      setenv("SDL_RENDER_DRIVER", GetParam().driver, 1);
    else
      unsetenv("SDL_RENDER_DRIVER");
  }
  void TearDown() override {
    if (driverBefore_)
      setenv("SDL_RENDER_DRIVER", driverBefore_->c_str(), 1);
    else
      unsetenv("SDL_RENDER_DRIVER");
  }

 private:
  std::optional<std::string> driverBefore_;
};

TEST_P(WindowPainterTest, ThePainterIsChosenForTheWindowAndTheDriver) {
  SdlSession sdl(false);
  ASSERT_TRUE(sdl.ok());
  SDL_Window* window = SDL_CreateWindow("painter", 0, 0, 320, 180, 0);
  ASSERT_TRUE(window) << SDL_GetError();
  std::string error;
  std::unique_ptr<WindowPainter> painter = WindowPainter::ForWindow(window, 1, error);
  ASSERT_TRUE(painter) << error;
  EXPECT_EQ(dynamic_cast<SurfacePainter*>(painter.get()) != nullptr, GetParam().ownRenderer);
  EXPECT_EQ(dynamic_cast<SdlPainter*>(painter.get()) != nullptr, !GetParam().ownRenderer);
  int w = 0, h = 0;
  painter->OutputSize(w, h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  painter.reset();
  SDL_DestroyWindow(window);
}

// The window's painter is made with the first frame, whose pictures are decoded meanwhile: before
// that frame there is nothing to capture, after it the window shows those pictures, with either
// painter.
TEST_P(WindowPainterTest, TheFirstFrameMakesThePainterAndShowsItsPictures) {
  SdlSession sdl(false);
  ASSERT_TRUE(sdl.ok());
  engine::testing::ScopedTempFolder dir;
  std::string error;
  std::unique_ptr<WindowFrontend> window = WindowFrontend::Open({}, error);
  ASSERT_TRUE(window) << error;
  engine::Picture shot;
  EXPECT_FALSE(window->Capture(shot, error));
  EXPECT_TRUE(window->PollEvents()) << "a window not shown yet is not one the player hid";

  engine::DrawList list;
  list.items.push_back(Covering(PlainSvg(dir / "red.svg", "#ff0000"), 0, engine::kDesignWidth / 2.0f));
  list.items.push_back(
      Covering(PlainSvg(dir / "green.svg", "#00ff00"), engine::kDesignWidth / 2.0f, engine::kDesignWidth));
  window->Present(list);
  EXPECT_FALSE(window->failed());
  EXPECT_TRUE(window->PollEvents());
  ASSERT_TRUE(window->Capture(shot, error)) << error;
  ASSERT_EQ(shot.width, engine::kDesignWidth);
  const auto pixel = [&shot](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 3;
    return std::vector<int>{shot.rgb[at], shot.rgb[at + 1], shot.rgb[at + 2]};
  };
  EXPECT_EQ(pixel(320, 360), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(pixel(960, 360), (std::vector<int>{0, 255, 0}));
}

INSTANTIATE_TEST_SUITE_P(Painters, WindowPainterTest, ::testing::ValuesIn(kPainters),
                         [](const ::testing::TestParamInfo<PainterCase>& info) { return info.param.name; });

// Device folders, as /dev holds them: only a device a graphics driver draws with makes OpenGL
// worth starting to find out whether it is drawn in hardware.
struct DevicesCase {
  std::string name;
  std::vector<std::string> folders, files;
  bool graphics;
};

void PrintTo(const DevicesCase& c, std::ostream* out) { *out << c.name; }

const DevicesCase kDevices[] = {
    {"NoneAtAll", {}, {}, false},
    {"OnlyTerminalsAndFrameBuffer", {"pts", "shm"}, {"null", "tty0", "fb0", "dri_not"}, false},
    {"KernelRenderNodes", {"dri"}, {"null"}, true},
    {"NvidiasOwnDriver", {}, {"null", "nvidiactl", "nvidia0"}, true},
    {"WslsGraphics", {}, {"dxg"}, true},
};

class GraphicsDeviceTest : public ::testing::TestWithParam<DevicesCase> {};

TEST_P(GraphicsDeviceTest, OpenGlIsTriedOnlyWithAGraphicsDevice) {
  engine::testing::ScopedTempFolder dev;
  for (const std::string& f : GetParam().folders) std::filesystem::create_directories(dev / f);
  for (const std::string& f : GetParam().files) std::ofstream(dev / f) << "";
#if defined(__linux__) && !defined(__ANDROID__)
  EXPECT_EQ(WindowPainter::GraphicsDeviceIn(dev.path()), GetParam().graphics);
#else
  EXPECT_TRUE(WindowPainter::GraphicsDeviceIn(dev.path()));
#endif
}

INSTANTIATE_TEST_SUITE_P(Devices, GraphicsDeviceTest, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<DevicesCase>& info) { return info.param.name; });

TEST(GraphicsDeviceTest, AFolderThatCannotBeReadCountsAsHavingOne) {
  engine::testing::ScopedTempFolder dev;
  EXPECT_TRUE(WindowPainter::GraphicsDeviceIn(dev / "missing"));
}

// A desktop game ends with its process: every sound stops and the rest of SDL shuts down, but the
// sound device is left for the process's exit to close.
TEST(SdlMixerTest, EndingWithTheProcessStopsTheSoundsAndLeavesTheDevice) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok());
    std::unique_ptr<SdlMixer> mixer = SdlMixer::Open();
    ASSERT_TRUE(mixer);
    engine::AudioClip clip;
    clip.file = (std::filesystem::path(DAZZLE_ASSETS_DIR) / "audio" / "click.wav").string();
    const engine::VoiceId voice = mixer->StartVoice(1, clip, true, 1);
    EXPECT_TRUE(mixer->IsVoicePlaying(voice));
    mixer->LeaveDeviceToExit();
    sdl.LeaveSoundToExit();
    mixer.reset();
    EXPECT_EQ(Mix_Playing(-1), 0);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    EXPECT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device is still open";
  }
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // This process goes on: what its exit would close is closed here.
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
}

// Without the sound library (not installed, or some other file in its place) the game plays
// silent: one warning naming the library, no mixer, and SDL's sound left closed.
TEST(SdlMixerTest, WithoutTheSoundLibraryTheGamePlaysSilentWithOneWarning) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  engine::testing::ScopedTempFolder folder;
  std::ofstream(folder / "not-a-library.so.0") << "not a shared library";
  const std::string missing = (folder / "missing.so.0").string(), broken = (folder / "not-a-library.so.0").string();
  // libc is a library, but not the sound one: it lacks the functions.
  for (const std::string& file : {missing, broken, std::string("libc.so.6")}) {
    SdlSession sdl(false);
    ASSERT_TRUE(sdl.ok());
    engine::LogCapture log;
    engine::Log::SetStderr(false);
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_EQ(SdlMixer::Open(file.c_str()), nullptr) << file;
    engine::Log::SetStderr(true);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2) << file;
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "no audio: "), 2) << file;
    EXPECT_EQ(log.count(engine::LogLevel::Warning, file), 2) << file;
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "; playing silent"), 2) << file;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << file;
  }
}

}  // namespace
}  // namespace desktop
