#include "desktop/window_frontend.h"

#include <gtest/gtest.h>

#include <string>

#include "desktop/program.h"
#include "engine/input/input.h"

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

}  // namespace
}  // namespace desktop
