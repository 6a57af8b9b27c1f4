/*
 * Pins the easing curves by value rather than by formula. One test walks the engine's own name
 * table, so a curve added there is checked at both ends and beyond them. The others sample chosen
 * points and try the name lookup that the samples rely on.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(EasingTest, EveryNamedCurveStartsAtZeroAndEndsAtOneExactly) {
  for (const EaseName& n : EaseNames()) {
    SCOPED_TRACE(std::string(n.name));
    EXPECT_EQ(Evaluate(n.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(n.ease, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(n.ease, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(Evaluate(n.ease, 2.0f), 1.0f);
    Ease found = Ease::Linear;
    ASSERT_TRUE(FindEase(n.name, found));
    EXPECT_EQ(found, n.ease);
  }
}

TEST(EasingTest, CurvesHaveTheirShape) {
  struct Case {
    const char* name;
    float t, want;
  };
  // Worked from the usual formulas: easeInOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, easeOutExpo
  // at 0.5 is 1 - 2^-5 = 0.96875, and 1 / 2.75 is where the bounce first touches 1.
  const Case cases[] = {
      {"linear", 0.3f, 0.3f},          {"easeInQuad", 0.5f, 0.25f},   {"easeOutQuad", 0.5f, 0.75f},
      {"easeInCubic", 0.5f, 0.125f},   {"easeInOutExpo", 0.5f, 0.5f}, {"easeInOutQuad", 0.25f, 0.125f},
      {"easeOutExpo", 0.5f, 0.96875f}, {"EaseInOut", 0.5f, 0.5f},     {"easeOutBounce", 1 / 2.75f, 1.0f},
  };
  for (const Case& c : cases) {
    Ease e = Ease::Linear;
    ASSERT_TRUE(FindEase(c.name, e)) << c.name;
    EXPECT_NEAR(Evaluate(e, c.t), c.want, 1e-4f) << c.name;
  }
  // Curves that overshoot on the way.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_GT(Evaluate(Ease::Spring, 0.3f), 1.0f);
}

TEST(EasingTest, NamesIgnoreCaseAndUnknownNamesAreRefused) {
  Ease e = Ease::Linear;
  EXPECT_TRUE(FindEase("EASEOUTEXPO", e));
  EXPECT_EQ(e, Ease::OutExpo);
  EXPECT_EQ(NameOf(Ease::InOutExpo), "easeInOutExpo");
  EXPECT_FALSE(FindEase("easeSideways", e));
  EXPECT_FALSE(FindEase("", e));
}

}  // namespace
