/*
 * Checks a belt made of two joined segments: a move shifts both in a time set by its speed alone,
 * and a segment that reaches the threshold is put behind the other once the belt rests. Each test
 * loads a small scene and steps the frames by hand. The belt's t is nonzero while a move is under
 * way and zero again after the frame that ends it.
 */
#include "game/minigames/shopping/railer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/game_test.h"
#include "game/minigames/shopping/shopping_classes.h"

namespace {

using engine::Vec3;

// A belt of two segments 1241 units apart; frames of 1/60 s.
class RailerTest : public gametest::GameTest {
 protected:
  RailerTest() { game::RegisterShoppingClasses(); }

  // Writes a scene with the two segments as children of the belt. A failed load leaves belt null,
  // because ASSERT returns from this helper only.
  void Load(Vec3 one, Vec3 two, float threshold) {
    auto pos = [](Vec3 v) {
      return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    };
    AddScene("belt", R"({"objects": [{"name": "Belt", "components": [
        {"class": "Railer", "Rail1": "./One", "Rail2": "./Two", "ResetThreshold": )" +
                         std::to_string(threshold) + R"(}],
      "children": [{"name": "One", "position": )" +
                         pos(one) + R"(}, {"name": "Two", "position": )" + pos(two) + "}]}]}");
    ASSERT_TRUE(LoadScene("belt"));
    belt = world.Find("Belt")->GetComponent<game::Railer>();
  }
  Vec3 One() const { return belt->Rail1->transform().localPosition; }
  Vec3 Two() const { return belt->Rail2->transform().localPosition; }

  game::Railer* belt = nullptr;
};

// In the pairs used below, speed times seconds is 10: speed 4 takes 2.5 s.
struct Timing {
  const char* name;
  float speed;
  float seconds;
};

class MoveTimingTest : public RailerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(MoveTimingTest, AMoveTakesItsTimeWhateverTheDistance) {
  for (float space : {50.0f, 496.0f}) {
    SCOPED_TRACE("space " + std::to_string(space));
    // The second distance goes on from where the first ended, so the segment reaches 50 + 496 =
    // 546, far below the threshold of 5000, and no wrap disturbs the steps.
    if (!belt) Load({0, 0, 0}, {-1241, 0, 0}, 5000);
    Frame();
    const Vec3 start = One();
    belt->Move(space, GetParam().speed);
    // The first frame changes nothing visible.
    Frame();
    EXPECT_FLOAT_EQ(One().x, start.x);
    // Then steady steps until the segments arrive; the frame after the arrival ends the move.
    int frames = 1;
    float lastX = One().x;
    std::vector<float> steps;
    while (belt->t != 0 && frames < 1000) {
      Frame();
      ++frames;
      steps.push_back(One().x - lastX);
      lastX = One().x;
    }
    // Linear: equal steps but for the arrival (what is left) and the frame that ends the move.
    ASSERT_GT(steps.size(), 3u);
    for (std::size_t i = 0; i + 2 < steps.size(); ++i)
      EXPECT_NEAR(steps[i], space / (GetParam().seconds * 60), space * 1e-4f) << "frame " << i;
    EXPECT_NEAR(frames / 60.0, GetParam().seconds, 3.5 / 60);
    EXPECT_FLOAT_EQ(One().x, start.x + space);
    EXPECT_NEAR(Two().x - One().x, -1241, 1e-2);
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, MoveTimingTest,
                         ::testing::Values(Timing{"Default", 2, 5}, Timing{"Four", 4, 2.5f}, Timing{"Five", 5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RailerTest, TheBeltStartsAtRestWhereItIs) {
  Load({10, 3, 0}, {-1231, 3, 0}, 5000);
  EXPECT_EQ(belt->Rail1toPosition.x, 10);
  EXPECT_EQ(belt->Rail2toPosition.x, -1231);
  EXPECT_EQ(belt->speed, 2);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(One().x, 10);
  EXPECT_EQ(Two().x, -1231);
  EXPECT_EQ(belt->t, 0);
}

TEST_F(RailerTest, AMoveBegunBeforeTheFirstFrameStartsFromTheBelt) {
  Load({10, 3, 0}, {-1231, 3, 0}, 5000);
  // 100 units in 2 s are about 0.83 a frame, and the first frame moves nothing, so x should be
  // near 10.83 after two.
  belt->Move(100, 5);
  Frame();
  Frame();
  EXPECT_GT(One().x, 10);
  EXPECT_LT(One().x, 20);
}

// At 99.5 the segment is half a unit short of 100 and wraps all the same. It lands one segment
// length behind the other, at -1141.5 - 1241 = -2382.5, and takes the other's z of 0 in place of
// its own 7.
TEST_F(RailerTest, ARestingSegmentPastTheThresholdGoesBehindTheOtherInTheSameFrame) {
  Load({99.5f, 2, 7}, {-1141.5f, 2, 0}, 100);
  Frame();
  EXPECT_FLOAT_EQ(One().x, -1141.5f - 1241);
  EXPECT_FLOAT_EQ(One().y, 2);
  EXPECT_FLOAT_EQ(One().z, 0);
  EXPECT_FLOAT_EQ(belt->Rail1toPosition.x, One().x);
  EXPECT_FLOAT_EQ(Two().x, -1141.5f);
}

TEST_F(RailerTest, TheSecondSegmentWrapsBehindTheFirstWhereTheFirstNowIs) {
  Load({-1141.5f, 0, 0}, {99.5f, 0, 0}, 100);
  Frame();
  EXPECT_FLOAT_EQ(Two().x, -1141.5f - 1241);
  EXPECT_FLOAT_EQ(One().x, -1141.5f);
}

TEST_F(RailerTest, SegmentsNeverWrapDuringAMoveOnlyInTheFirstFrameAfterIt) {
  Load({0, 0, 0}, {-1241, 0, 0}, 100);
  Frame();
  belt->Move(400, 4);
  int frames = 0;
  while (belt->t != 0 || frames == 0) {
    Frame();
    ++frames;
    if (belt->t != 0) {
      // Past the threshold and still moving on in one piece.
      EXPECT_GE(One().x, 0) << "frame " << frames;
      EXPECT_NEAR(Two().x - One().x, -1241, 1e-2) << "frame " << frames;
    }
    ASSERT_LT(frames, 400);
  }
  // The frame that ended the move wrapped the first segment behind the second.
  EXPECT_NEAR(Two().x, 400 - 1241, 1e-2);
  // The second segment rests at 400 - 1241 = -841, and the first goes 1241 further back, to -2082.
  EXPECT_NEAR(One().x, 400 - 2482, 1e-2);
}

TEST_F(RailerTest, EnablingAgainEndsAMoveUnderWay) {
  Load({0, 0, 0}, {-1241, 0, 0}, 5000);
  Frame();
  belt->Move(300, 2);
  for (int i = 0; i < 60; ++i) Frame();
  const float x = One().x;
  EXPECT_GT(x, 0);
  // About one second of the five has passed, so most of the distance is still to go; x staying put
  // shows that the rest of the move is dropped, not resumed.
  belt->SetEnabled(false);
  belt->SetEnabled(true);
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(One().x, x);
  EXPECT_EQ(belt->t, 0);
}

}  // namespace
