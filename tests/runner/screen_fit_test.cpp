/*
 * Checks two helpers the runner uses to aim at things: fitting the 1280 by 720 design screen into
 * a window of another shape, and matching object paths by their last names. The fit is tested both
 * ways, from window size to scale and bars, and from window points back to design points. The path
 * cases are plain pairs of path and pattern with the expected answer.
 */
#include "runner/screen_fit.h"

#include <gtest/gtest.h>

#include "runner/targets.h"
#include "support/test_names.h"

namespace {

// The window's size in pixels, then the expected left and top bar in window pixels and the scale
// from design to window.
struct FitCase {
  int w, h;
  float x, y, scale;
};

class ScreenFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, ScalesToFitAndCentresWithBars) {
  const FitCase c = GetParam();
  // The smaller of the two side ratios wins. For 640 by 480 these are 0.5 and 0.67, so the picture
  // is 640 by 360 and the 120 rows left over make two bars of 60.
  const runner::ScreenFit fit = runner::ScreenFit::For(c.w, c.h);
  EXPECT_FLOAT_EQ(fit.scale, c.scale);
  EXPECT_FLOAT_EQ(fit.x, c.x);
  EXPECT_FLOAT_EQ(fit.y, c.y);
  // The window's centre is the design screen's centre, and the picture's corners its corners.
  const engine::Vec2 centre = fit.ToDesign({c.w / 2.0f, c.h / 2.0f});
  EXPECT_NEAR(centre.x, 640, 1e-3);
  EXPECT_NEAR(centre.y, 360, 1e-3);
  // The picture's lower right corner, bars left out: for 640 by 480 it is the window point (640,
  // 420).
  const engine::Vec2 corner = fit.ToDesign({fit.x + fit.width(), fit.y + fit.height()});
  EXPECT_NEAR(corner.x, 1280, 1e-3);
  EXPECT_NEAR(corner.y, 720, 1e-3);
}

// At 2340 by 1080 the height decides: the scale is 1.5, the picture 1920 wide, and each side bar
// (2340 - 1920) / 2 = 210.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitTest,
                         ::testing::Values(FitCase{1280, 720, 0, 0, 1}, FitCase{2560, 1440, 0, 0, 2},
                                           FitCase{640, 480, 0, 60, 0.5f}, FitCase{1280, 1000, 0, 140, 1},
                                           FitCase{2000, 720, 360, 0, 1},
                                           // Landscape phones and tablets: 19.5:9, 4:3, 16:10.
                                           FitCase{2340, 1080, 210, 0, 1.5f}, FitCase{2048, 1536, 0, 192, 1.6f},
                                           FitCase{2560, 1600, 0, 80, 2}),
                         [](const auto& info) {
                           return "Window" + std::to_string(info.param.w) + "by" + std::to_string(info.param.h);
                         });

TEST(ScreenFit, PointsOnTheBarsAreOffTheScreen) {
  // The bars here are 360 wide at scale 1, so window x 100 becomes -260, left of the screen, and
  // 1000 becomes 640, its middle.
  const runner::ScreenFit fit = runner::ScreenFit::For(2000, 720);
  EXPECT_FALSE(fit.Contains(fit.ToDesign({100, 300})));
  EXPECT_TRUE(fit.Contains(fit.ToDesign({1000, 300})));
}

struct PathCase {
  const char* name;
  const char* path;
  const char* pattern;
  bool matches;
};

class PathMatchesTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathMatchesTest, MatchesWholeNamesFromTheEnd) {
  EXPECT_EQ(runner::PathMatches(GetParam().path, GetParam().pattern), GetParam().matches)
      << GetParam().path << " ~ " << GetParam().pattern;
}

// A pattern must start at a name's beginning and reach the path's end, so "lay" and "Menu" both
// fail. A leading slash ties it to the root, and an empty pattern matches nothing.
INSTANTIATE_TEST_SUITE_P(Paths, PathMatchesTest,
                         ::testing::Values(PathCase{"WholePath", "Canvas/Menu/Play", "Canvas/Menu/Play", true},
                                           PathCase{"LastTwoNames", "Canvas/Menu/Play", "Menu/Play", true},
                                           PathCase{"LastName", "Canvas/Menu/Play", "Play", true},
                                           PathCase{"PartOfAName", "Canvas/Menu/Play", "lay", false},
                                           PathCase{"NotAtTheEnd", "Canvas/Menu/Play", "Menu", false},
                                           PathCase{"RootedButNotWhole", "Canvas/Menu/Play", "/Menu/Play", false},
                                           PathCase{"RootedAndWhole", "Canvas/Menu/Play", "/Canvas/Menu/Play", true},
                                           PathCase{"LongerThanThePath", "Play", "Canvas/Play", false},
                                           PathCase{"EmptyPattern", "Canvas/Play", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
