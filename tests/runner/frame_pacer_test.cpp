#include "runner/frame_pacer.h"

#include <gtest/gtest.h>

#include "runner/screen_fit.h"

namespace {

// Plays the loop on a made-up clock: each frame's work takes `work` seconds, then the pacer is
// asked and its sleep is added to the clock.
struct PacedLoop {
  runner::FramePacer pacer{60};
  double now = 100;
  double slept = 0;
  double Frame(double work) {
    const double sleep = pacer.SleepBeforeNextFrame(now);
    EXPECT_GE(sleep, 0);
    slept += sleep;
    now += sleep + work;
    return sleep;
  }
};

TEST(FramePacer, FastFramesSleepTheRestOfTheirPeriod) {
  PacedLoop loop;
  const double start = loop.now;
  for (int i = 0; i < 120; ++i) loop.Frame(0.002);
  // 120 frames at 60 a second take two seconds, almost all of it asleep.
  EXPECT_NEAR(loop.now - start, 2.0, 1.0 / 60 + 1e-9);
  EXPECT_GT(loop.slept, 1.7);
}

TEST(FramePacer, FramesPacedByTheDisplaySleepNothing) {
  PacedLoop loop;
  loop.Frame(1.0 / 60);
  for (int i = 0; i < 60; ++i) EXPECT_NEAR(loop.Frame(1.0 / 60), 0, 1e-9) << "frame " << i;
}

TEST(FramePacer, AFrameALittleLateKeepsTheBeat) {
  // Every other frame overruns its period a little; the quick ones after them catch up.
  PacedLoop loop;
  const double start = loop.now;
  for (int i = 0; i < 120; ++i) loop.Frame(i % 2 ? 0.025 : 0.002);
  EXPECT_NEAR(loop.now - start, 2.0, 2.0 / 60);
}

TEST(FramePacer, ALateFrameIsNotMadeUpByRunningFlatOut) {
  PacedLoop loop;
  loop.Frame(0.001);
  loop.Frame(0.5);  // a stall
  EXPECT_DOUBLE_EQ(loop.Frame(0.001), 0);
  // The frames after it are paced again from where the late one started.
  EXPECT_NEAR(loop.Frame(0.001), 1.0 / 60 - 0.001, 1e-9);
  EXPECT_NEAR(loop.Frame(0.001), 1.0 / 60 - 0.001, 1e-9);
}

TEST(FramePacer, ARestartBeginsAfresh) {
  PacedLoop loop;
  loop.Frame(0.001);
  loop.pacer.Restart();
  EXPECT_DOUBLE_EQ(loop.Frame(0.001), 0);
}

struct AspectCase {
  const char* name;
  runner::WindowSize previous, dragged, kept;
};

class KeepAspectTest : public ::testing::TestWithParam<AspectCase> {};

TEST_P(KeepAspectTest, TheSideThatMovedLeads) {
  const AspectCase& c = GetParam();
  EXPECT_EQ(runner::KeepAspect(c.previous, c.dragged), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Drags, KeepAspectTest,
                         ::testing::Values(AspectCase{"Wider", {1280, 720}, {1600, 730}, {1600, 900}},
                                           AspectCase{"Taller", {1280, 720}, {1290, 900}, {1600, 900}},
                                           AspectCase{"Narrower", {1280, 720}, {640, 720}, {640, 360}},
                                           AspectCase{"Unchanged", {1280, 720}, {1280, 720}, {1280, 720}},
                                           AspectCase{"NeverBelowTheMinimum", {1280, 720}, {100, 720}, {320, 180}}),
                         [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

}  // namespace
