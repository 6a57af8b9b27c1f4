#include "desktop/surface_painter/surface_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/program.h"
#include "engine/render/sprite.h"
#include "support/scoped_temp_folder.h"
#include "turned_items.h"

namespace desktop {
namespace {

using engine::DrawItem;
using engine::DrawList;

using desktop::test_items::Plain;
using desktop::test_items::Quad;
using desktop::test_items::Quadrants;
using desktop::test_items::Ramps;
using desktop::test_items::Turned;
using desktop::test_items::Upright;

using desktop::test_items::Frame;

// A window on SDL's dummy video driver, whose pixels are a surface in memory.
class SurfacePainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    sdl = std::make_unique<SdlSession>(false);
    ASSERT_TRUE(sdl->ok());
    window = SDL_CreateWindow("frame", 0, 0, 400, 180, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    std::string error;
    frame = SurfacePainter::Open(window, 1, error);
    ASSERT_TRUE(frame) << error;
  }
  void TearDown() override {
    frame.reset();
    if (window) SDL_DestroyWindow(window);
    sdl.reset();
  }
  // The window's pixel at (x, y) as 0xRRGGBB.
  std::uint32_t At(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
  }
  // Whether the window shows `list` drawn whole at `width` x `height` from (left, top), black around.
  void ExpectShows(const DrawList& list, int left, int top, int width, int height, const std::string& what) {
    SoftRenderer whole(engine::kDesignWidth, engine::kDesignHeight, 1);
    whole.Resize(width, height, static_cast<float>(width) / engine::kDesignWidth);
    whole.Draw(list);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool inside = x >= left && x < left + width && y >= top && y < top + height;
        const std::uint32_t want = inside ? whole.pixels()[(y - top) * width + (x - left)] & 0xffffffu : 0;
        wrong += At(x, y) != want;
      }
    EXPECT_EQ(wrong, 0) << what;
  }
  std::unique_ptr<SdlSession> sdl;
  SDL_Window* window = nullptr;
  std::unique_ptr<SurfacePainter> frame;
};

// Frames after the first redraw only what changed, letterboxed in a wider window.
TEST_F(SurfacePainterTest, EachFrameShowsAsIfDrawnWholeBetweenBlackBars) {
  for (int f = 0; f < 16; ++f) {
    frame->Present(Frame(f));
    ExpectShows(Frame(f), 40, 0, 320, 180, "frame " + std::to_string(f));
  }
}

// What lies under the moving parts is kept from frame to frame; when something below them moves
// for a while and then rests, and when the colour behind everything changes, every frame still
// shows as if drawn whole (the frames past the first 30 also compose the kept part again once
// the lower item has rested).
TEST_F(SurfacePainterTest, TheKeptPartUnderTheMovingOnesFollowsWhatChangesBelow) {
  static const auto sky = Plain(120, 180, 255), cloud = Plain(250, 250, 250), star = Plain(255, 220, 40);
  for (int f = 0; f < 60; ++f) {
    DrawList list;
    list.clear = f < 50 ? engine::Color{0, 0, 0, 1} : engine::Color{0.2f, 0, 0, 1};
    list.items.push_back(Turned(sky, 640, 360, 1100, 0));
    const float drift = f >= 5 && f < 9 ? static_cast<float>(f - 4) * 40 : (f >= 9 ? 160.0f : 0.0f);
    list.items.push_back(Turned(cloud, 300 + drift, 200, 150, 0.2f));
    list.items.push_back(Turned(star, 200 + f * 13.0f, 450, 70, f * 0.2f));
    frame->Present(list);
    ExpectShows(list, 40, 0, 320, 180, "frame " + std::to_string(f));
  }
}

// A lower item that moves for a while and then rests is taken into the kept part under the moving
// ones only where it lies under them (composing the kept part again costs a whole screen's
// drawing, and an item beside the moving ones would spare none); every frame shows as if drawn
// whole either way.
struct RestingCase {
  std::string name;
  float restX, restY;  // where the lower item rests, in design pixels
  std::size_t keptAtEnd;
};

void PrintTo(const RestingCase& c, std::ostream* out) { *out << c.name; }

const RestingCase kResting[] = {
    {"BesideTheMovingOneStaysOut", 460, 150, 1},
    {"UnderTheMovingOneIsTakenIn", 560, 450, 2},
};

class SurfacePainterRestingTest : public SurfacePainterTest, public ::testing::WithParamInterface<RestingCase> {};

TEST_P(SurfacePainterRestingTest, TheKeptPartTakesInARestingItemOnlyUnderTheMovingOnes) {
  static const auto sky = Plain(120, 180, 255), cloud = Plain(250, 250, 250), star = Plain(255, 220, 40);
  const RestingCase& c = GetParam();
  for (int f = 0; f < 60; ++f) {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.items.push_back(Turned(sky, 640, 360, 1500, 0));
    // Moving during frames 5 to 8 from further left, resting from frame 9 on.
    const float away = f < 5 ? 160.0f : (f < 9 ? static_cast<float>(9 - f) * 40 : 0.0f);
    list.items.push_back(Turned(cloud, c.restX - away, c.restY, 300, 0));
    list.items.push_back(Turned(star, 500 + f * 2.0f, 450, 70, f * 0.2f));
    frame->Present(list);
    ExpectShows(list, 40, 0, 320, 180, "frame " + std::to_string(f));
  }
  EXPECT_EQ(frame->keptUnder(), c.keptAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Resting, SurfacePainterRestingTest, ::testing::ValuesIn(kResting),
                         [](const ::testing::TestParamInfo<RestingCase>& info) { return info.param.name; });

// A frame where most of the screen changes (a veil drawn over it all, gone again) starts from the
// kept part where it still holds, without composing it again, and shows as if drawn whole.
TEST_F(SurfacePainterTest, MostOfTheScreenChangingStartsFromTheKeptPart) {
  static const auto sky = Plain(120, 180, 255), star = Plain(255, 220, 40), veil = Plain(20, 20, 60);
  std::size_t keptBefore = 0;
  for (int f = 0; f < 12; ++f) {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.items.push_back(Turned(sky, 640, 360, 1500, 0));
    list.items.push_back(Turned(star, 300 + f * 20.0f, 300, 80, f * 0.3f));
    if (f == 8 || f == 9) {
      DrawItem over = Turned(veil, 640, 360, 1500, 0);
      over.color.a = 0.5f;
      list.items.push_back(over);
    }
    if (f == 7) keptBefore = frame->keptUnder();
    frame->Present(list);
    ExpectShows(list, 40, 0, 320, 180, "frame " + std::to_string(f));
  }
  EXPECT_EQ(keptBefore, 1u);
  EXPECT_EQ(frame->keptUnder(), 1u) << "the kept part holds through the veil";
}

// A 2 x 2 picture of four colours, and a 16 x 16 one whose red rises across and green down: each
// pixel of them drawn smoothly between texels shows any sampling fault.
// A busy screen drawn frame after frame, as the make-up is: a room of four layers (a plain
// background the clear colour shows through, a turned picture, two smoothed ramps), a small
// picture low down, and sparkles all over above them. Each frame must show as if drawn whole,
// whether what changes lies above the room, among its items in a small part of the screen or
// everywhere, and whether large pictures come and go below or the clear colour changes.
struct BusyCase {
  const char* name;
  bool pulseLowDown;      // the small low picture fades in and out
  bool fadeLayer;         // the second layer, over most of the screen, fades every frame
  bool pictureComesGoes;  // a large picture appears low down on frames 5 to 7
  bool clearChanges;      // the clear colour changes on frame 4 and from frame 9 on
  bool roomMoves;         // the whole room slides every frame
  // Whether the last frame starts from a kept bottom: the room when it stays, none when all of it
  // moves (a large layer fading every frame may go either way).
  enum class Keeps { Yes, No, Either } keeps;
};

void PrintTo(const BusyCase& c, std::ostream* out) { *out << c.name; }

DrawList BusyFrame(const BusyCase& c, int frame) {
  static const auto plain = Plain(90, 60, 30), checks = Quadrants(), ramps = Ramps();
  const auto at = [](DrawItem item) {  // the room laid out on 64 x 64, shown at the screen's height
    for (engine::Vec2& corner : item.corners) corner = corner * 11.25f;
    return item;
  };
  DrawList list;
  list.clear =
      c.clearChanges && (frame == 4 || frame >= 9) ? engine::Color{0.2f, 0.4f, 0.6f, 1} : engine::Color{0, 0, 0, 1};
  const float slide = c.roomMoves ? static_cast<float>(frame) * 1.3f : 0;
  DrawItem back = Upright(plain, slide, 0, 64, 64);
  back.color = {1, 1, 1, 0.9f};
  list.items.push_back(at(back));
  if (c.pictureComesGoes && frame >= 5 && frame <= 7) list.items.push_back(at(Upright(checks, 4, 3, 50, 55)));
  DrawItem layer = Quad(checks, {10 + slide, 2}, {60 + slide, 9}, {53, 62}, {3, 55});
  layer.color = {1, 1, 1, c.fadeLayer ? 0.3f + 0.05f * static_cast<float>(frame) : 0.5f};
  list.items.push_back(at(layer));
  list.items.push_back(at(Upright(ramps, 7.5f + slide, 11.25f, 31, 23)));
  list.items.push_back(at(Quad(ramps, {40, 30}, {60, 36}, {54, 58}, {34, 52})));
  DrawItem small = Upright(checks, 44, 4, 6, 6);
  small.color = {1, 1, 1, c.pulseLowDown && frame % 2 ? 0.4f : 1};
  list.items.push_back(at(small));
  list.items.push_back(at(Upright(ramps, 20, 40, 12, 12)));
  for (int k = 0; k < 12; ++k) {  // turning, some 60 design pixels large, wherever they are
    const float x = static_cast<float>((frame * 170 + k * 590) % 1240),
                y = static_cast<float>((frame * 130 + k * 710) % 680);
    DrawItem sparkle = Quad(checks, {x, y}, {x + 50, y + 10}, {x + 40, y + 60}, {x - 10, y + 50});
    sparkle.color = {1, 0.8f, 0.9f, 0.7f};
    list.items.push_back(sparkle);
  }
  return list;
}

class SurfacePainterBusyTest : public SurfacePainterTest, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(SurfacePainterBusyTest, EachFrameOfABusyScreenShowsAsIfDrawnWhole) {
  const BusyCase& c = GetParam();
  struct Size {
    int width, height, left, pictureW, pictureH;
  };
  // At the design size, then letterboxed smaller.
  for (const Size& size : {Size{1280, 720, 0, 1280, 720}, Size{400, 180, 40, 320, 180}}) {
    SDL_SetWindowSize(window, size.width, size.height);
    for (int f = 0; f < 40; ++f) {
      const DrawList list = BusyFrame(c, f);
      frame->Present(list);
      ExpectShows(list, size.left, 0, size.pictureW, size.pictureH,
                  std::to_string(size.width) + " wide, frame " + std::to_string(f));
    }
    if (c.keeps != BusyCase::Keeps::Either) {
      EXPECT_EQ(frame->keptUnder() > 0, c.keeps == BusyCase::Keeps::Yes) << size.width << " wide";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Busy, SurfacePainterBusyTest,
    ::testing::Values(BusyCase{"SparklesAboveAStillRoom", false, false, false, false, false, BusyCase::Keeps::Yes},
                      BusyCase{"ASmallPictureLowDownFades", true, false, false, false, false, BusyCase::Keeps::Yes},
                      BusyCase{"ALargeLayerFades", false, true, false, false, false, BusyCase::Keeps::Either},
                      BusyCase{"ALargePictureComesAndGoes", true, false, true, false, false, BusyCase::Keeps::Yes},
                      BusyCase{"TheClearColourChanges", false, false, false, true, false, BusyCase::Keeps::Yes},
                      BusyCase{"TheWholeRoomMoves", false, false, false, false, true, BusyCase::Keeps::No}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

// A large picture clear but for a small spot (a blink drawn over a face), shown and hidden below a
// moving item: upright or mirrored, the frames redraw only around the spot; turned, its whole
// quad (a turned picture's pixels may round differently when a patch cuts through it). The other
// patches still start from the kept part (it is not composed again), and every frame shows as if
// drawn whole.
struct BlinkCase {
  std::string name;
  float turn;
  bool mirrored;
  bool aroundTheSpot;
};

void PrintTo(const BlinkCase& c, std::ostream* out) { *out << c.name; }

const BlinkCase kBlinks[] = {{"Upright", 0, false, true}, {"Mirrored", 0, true, true}, {"Turned", 0.3f, false, false}};

class SurfacePainterBlinkTest : public SurfacePainterTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(SurfacePainterBlinkTest, AMostlyClearPictureRedrawsOnlyAroundWhatItShows) {
  const BlinkCase& c = GetParam();
  const engine::testing::ScopedTempFolder temp;
  const auto file = temp.path() / "blink.svg";
  // 1000 x 460, clear but for a dark spot near the top left.
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"460\">"
                      << "<ellipse cx=\"150\" cy=\"120\" rx=\"60\" ry=\"30\" fill=\"#301020\"/></svg>";
  std::string error;
  const std::shared_ptr<const engine::Sprite> blink = engine::Sprite::FromFile(file, error);
  ASSERT_TRUE(blink) << error;
  static const auto sky = Plain(120, 180, 255), girl = Plain(250, 200, 180), star = Plain(255, 220, 40);
  DrawItem over;
  over.sprite = blink;
  const float cx = 640, cy = 470, hw = 500, hh = 230, co = std::cos(c.turn), si = std::sin(c.turn);
  const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
  for (int k = 0; k < 4; ++k) over.corners[k] = {cx + xs[k] * co - ys[k] * si, cy + xs[k] * si + ys[k] * co};
  if (c.mirrored) {
    over.uv0 = {1, 0};
    over.uv1 = {0, 1};
  }
  std::size_t keptBefore = 0;
  for (int f = 0; f < 40; ++f) {
    DrawList list;
    list.clear = {0, 0, 0, 1};
    list.items.push_back(Turned(sky, 640, 360, 1500, 0));
    list.items.push_back(Turned(girl, 640, 470, 460, 0));
    // Shown twice, for a few frames each: the second time its picture is kept from the first.
    if ((f >= 10 && f < 14) || (f >= 24 && f < 28)) list.items.push_back(over);
    list.items.push_back(Turned(star, 640, 120, 200 + static_cast<float>(f % 7) * 6, f * 0.2f));
    if (f == 20) keptBefore = frame->keptUnder();
    frame->Present(list);
    ExpectShows(list, 40, 0, 320, 180, "frame " + std::to_string(f));
    // Once its picture is kept (from its first showing on), a fifth of the screen at most around
    // the spot.
    if (f == 14 || f == 24 || f == 28) {
      EXPECT_EQ(frame->redrawnPixels() < 320 * 180 / 5, c.aroundTheSpot) << "frame " << f;
    }
  }
  EXPECT_EQ(keptBefore, 2u);
  EXPECT_EQ(frame->keptUnder(), 2u) << "the kept part holds beside the blink";
}

INSTANTIATE_TEST_SUITE_P(Blinks, SurfacePainterBlinkTest, ::testing::ValuesIn(kBlinks),
                         [](const ::testing::TestParamInfo<BlinkCase>& info) { return info.param.name; });

// A resized window's pixels are new, and an uncovered one's lost (here filled white, as what they
// hold is unknown): the next frame goes to them whole, bars and all, whether the picture's size
// changed or not.
TEST_F(SurfacePainterTest, AResizedOrUncoveredWindowIsShownWhole) {
  struct Step {
    int width, height;                  // the window
    int left, top, pictureW, pictureH;  // where the picture goes
  };
  // The last step keeps the size: the window was uncovered.
  const Step steps[] = {{420, 180, 50, 0, 320, 180}, {640, 400, 0, 20, 640, 360}, {640, 400, 0, 20, 640, 360}};
  frame->Present(Frame(0));
  int f = 1;
  for (const Step& s : steps) {
    SDL_SetWindowSize(window, s.width, s.height);
    SDL_Surface* pixels = SDL_GetWindowSurface(window);
    ASSERT_TRUE(pixels);
    SDL_FillRect(pixels, nullptr, SDL_MapRGB(pixels->format, 255, 255, 255));
    if (&s == &steps[2]) frame->Forget(WindowPainter::Lost::WindowPixels);
    frame->Present(Frame(f));
    ExpectShows(Frame(f), s.left, s.top, s.pictureW, s.pictureH,
                std::to_string(s.width) + "x" + std::to_string(s.height));
    ++f;
  }
}

// Screenshots are taken at the design size whatever the window's, and the window goes on as
// before after one.
TEST_F(SurfacePainterTest, CapturesTheFrameShownAtTheDesignSize) {
  frame->Present(Frame(0));
  frame->Present(Frame(3));
  engine::Picture shot;
  std::string error;
  ASSERT_TRUE(frame->Capture(shot, error)) << error;
  SoftRenderer whole(engine::kDesignWidth, engine::kDesignHeight, 1);
  whole.Draw(Frame(3));
  engine::Picture want;
  whole.ReadBack(want);
  ASSERT_EQ(shot.width, engine::kDesignWidth);
  ASSERT_EQ(shot.height, engine::kDesignHeight);
  EXPECT_TRUE(shot.rgb == want.rgb);
  frame->Present(Frame(4));
  ExpectShows(Frame(4), 40, 0, 320, 180, "after the screenshot");
}

// In a window of the design size the frames after the first go straight into the window's pixels;
// a screenshot then still shows the last frame, and so does the window after it.
TEST_F(SurfacePainterTest, CapturesAtTheDesignSizeAfterFramesDrawnIntoTheWindow) {
  SDL_SetWindowSize(window, engine::kDesignWidth, engine::kDesignHeight);
  for (int f = 0; f < 4; ++f) frame->Present(Frame(f));
  engine::Picture shot;
  std::string error;
  ASSERT_TRUE(frame->Capture(shot, error)) << error;
  SoftRenderer whole(engine::kDesignWidth, engine::kDesignHeight, 1);
  whole.Draw(Frame(3));
  engine::Picture want;
  whole.ReadBack(want);
  EXPECT_TRUE(shot.rgb == want.rgb);
  frame->Present(Frame(4));
  ExpectShows(Frame(4), 0, 0, engine::kDesignWidth, engine::kDesignHeight, "after the screenshot");
}

}  // namespace
}  // namespace desktop
