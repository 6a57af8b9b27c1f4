#include "desktop/soft/soft_under.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "turned_items.h"

namespace desktop {
namespace {

using desktop::test_items::Plain;
using desktop::test_items::Turned;

// A sky and a cloud low down, a star moving above them, at the design size.
engine::DrawList Screen(float cloudX, float starX) {
  static const auto sky = Plain(120, 180, 255), cloud = Plain(250, 250, 250), star = Plain(255, 220, 40);
  engine::DrawList list;
  list.clear = {0, 0, 0, 1};
  list.items.push_back(Turned(sky, 640, 360, 1500, 0));
  list.items.push_back(Turned(cloud, cloudX, 200, 150, 0));
  list.items.push_back(Turned(star, starX, 500, 80, 0.3f));
  return list;
}

const PixelArea kStarPatch{820, 420, 980, 580};   // round the star, away from the cloud
const PixelArea kCloudSpot{280, 180, 320, 220};   // a small patch on the cloud
const PixelArea kCloudWhole{200, 100, 400, 300};  // larger than the star's patch
constexpr long long kNotBusy = 1280LL * 720 / 2;  // the window's threshold

long long Pixels(const std::vector<PixelArea>& patches) {
  long long n = 0;
  for (const PixelArea& p : patches) n += static_cast<long long>(p.width()) * p.height();
  return n;
}

// Once the sky and the cloud are kept under the moving star, the next frame's patches start from
// them where the cloud did not change, and from the clear colour where it did; most patches
// missing it, or a busy frame, decide whether it is composed again.
struct FrameCase {
  std::string name;
  bool cloudMoves;
  std::vector<PixelArea> patches;
  long long busyPixels;
  std::size_t from;             // what the patches start from
  std::size_t held, fromClear;  // patches drawn from it and from the clear colour
  std::size_t keptAfter;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

const FrameCase kFrames[] = {
    {"AStillBottomHoldsEverywhere", false, {kStarPatch, kCloudSpot}, kNotBusy, 2, 2, 0, 2},
    {"AChangeBelowSendsItsPatchFromTheClearColour", true, {kStarPatch, kCloudSpot}, kNotBusy, 2, 1, 1, 2},
    {"AChangeBelowUnderMostPixelsComposesWhatStaysTheSame", true, {kStarPatch, kCloudWhole}, kNotBusy, 1, 2, 0, 1},
    {"ABusyFrameStartsFromWhereItHolds", true, {kStarPatch, kCloudSpot}, 1, 2, 1, 1, 2},
    {"ABusyFrameWhereItHoldsNowhereComposesNone", true, {kCloudWhole}, 1, 0, 1, 0, 2},
};

class UnderPolicyFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(UnderPolicyFrameTest, ChoosesWhatThePatchesStartFrom) {
  const FrameCase& c = GetParam();
  SoftRenderer soft(engine::kDesignWidth, engine::kDesignHeight, 1);
  UnderPolicy policy;
  const engine::DrawList first = Screen(300, 900), second = Screen(300, 910);
  soft.Draw(first);
  std::vector<PixelArea> patches{kStarPatch}, fromClear;
  ASSERT_EQ(policy.Choose(soft, first, second, patches, fromClear, Pixels(patches), kNotBusy, 1), 2u);
  ASSERT_EQ(soft.underCount(), 2u);

  const engine::DrawList third = Screen(c.cloudMoves ? 330 : 300, 920);
  patches = c.patches;
  EXPECT_EQ(policy.Choose(soft, second, third, patches, fromClear, Pixels(c.patches), c.busyPixels, 1), c.from);
  EXPECT_EQ(patches.size(), c.held);
  EXPECT_EQ(fromClear.size(), c.fromClear);
  EXPECT_EQ(soft.underCount(), c.keptAfter);
}

INSTANTIATE_TEST_SUITE_P(Frames, UnderPolicyFrameTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// A cloud that moved once and stays moved keeps sending its patches from the clear colour; after
// that many frames in a row the bottom is composed again with the cloud where it now is, and its
// patches start from the bottom once more.
TEST(UnderPolicyTest, AChangeBelowThatStaysIsComposedInAfterTheSettleFrames) {
  SoftRenderer soft(engine::kDesignWidth, engine::kDesignHeight, 1);
  UnderPolicy policy;
  engine::DrawList drawn = Screen(300, 900);
  soft.Draw(drawn);
  std::vector<PixelArea> patches{kStarPatch}, fromClear;
  ASSERT_EQ(policy.Choose(soft, drawn, Screen(300, 901), patches, fromClear, Pixels(patches), kNotBusy, 1), 2u);
  drawn = Screen(300, 901);
  for (int f = 1; f <= UnderPolicy::kSettleFrames; ++f) {
    const engine::DrawList list = Screen(330, 901 + static_cast<float>(f));
    patches = {kStarPatch, kCloudSpot};
    const std::size_t from = policy.Choose(soft, drawn, list, patches, fromClear, Pixels(patches), kNotBusy, 1);
    if (f < UnderPolicy::kSettleFrames) {
      ASSERT_EQ(fromClear.size(), 1u) << "frame " << f;
      ASSERT_EQ(from, 2u) << "frame " << f;
    } else {
      EXPECT_TRUE(fromClear.empty());
      EXPECT_EQ(from, 2u);
      EXPECT_EQ(patches.size(), 2u);
      EXPECT_EQ(soft.underItems().items.at(1).corners[0].x, list.items[1].corners[0].x) << "the cloud where it is";
    }
    drawn = list;
  }
  patches = {kStarPatch, kCloudSpot};
  const engine::DrawList next = Screen(330, 950);
  EXPECT_EQ(policy.Choose(soft, drawn, next, patches, fromClear, Pixels(patches), kNotBusy, 1), 2u);
  EXPECT_EQ(patches.size(), 2u);
  EXPECT_TRUE(fromClear.empty());
}

}  // namespace
}  // namespace desktop
