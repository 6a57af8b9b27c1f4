/*
 * Starts moves through the iTween calls and follows one object through a world that is advanced by
 * hand. A call adds an iTweenMove component to the object; the component moves it as time passes
 * and removes itself at the end, so the tests look at the position, the component and the count
 * together. Parameters travel as name and value pairs, and their spelling, defaults and error
 * messages are covered here too.
 */
#include "engine/tween/itween.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/tween/tweener.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Recorder;

namespace {

class MoveToTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTweenClasses();
    enginetest::RegisterTestClasses();
    enginetest::Calls().clear();
    o = world.CreateObject("Ball");
    // A start with y and z off zero shows whether an axis that a move does not name is really left
    // alone.
    o->transform().localPosition = {0, 2, 1};
  }
  Vec3 At() const { return o->transform().position(); }
  World world;
  GameObject* o = nullptr;
};

TEST_F(MoveToTest, ReachesThePositionAtTheTimeAndRemovesItself) {
  iTween::MoveTo(*o, Vec3(4, -2, 1), 2);
  EXPECT_EQ(iTween::Count(*o), 1);
  world.AdvanceSeconds(1);
  EXPECT_GT(At().x, 2);  // the default curve eases out: well past half way
  EXPECT_LT(At().x, 4);
  world.AdvanceSeconds(1);
  EXPECT_EQ(At().x, 4);
  EXPECT_EQ(At().y, -2);
  EXPECT_EQ(o->GetComponent<iTweenMove>(), nullptr);
  EXPECT_EQ(iTween::Count(*o), 0);
}

TEST_F(MoveToTest, NamedParametersMoveOneAxisWithTheChosenCurve) {
  iTween::MoveTo(*o, iTween::Hash("x", 10, "easeType", "easeInOutExpo"));
  world.AdvanceSeconds(0.5);
  EXPECT_NEAR(At().x, 5, 1e-3);  // the curve's middle
  EXPECT_EQ(At().y, 2);
  world.AdvanceSeconds(0.25);
  EXPECT_GT(At().x, 9);
  world.AdvanceSeconds(0.25);  // default time: one second
  EXPECT_EQ(At().x, 10);
  EXPECT_EQ(At().y, 2);
  EXPECT_EQ(At().z, 1);
}

TEST_F(MoveToTest, DelaySpeedAndLocalSpaceShapeTheMove) {
  GameObject* parent = world.CreateObject("Shelf");
  parent->transform().localPosition = {100, 0, 0};
  // With false the ball keeps its local position (0, 2, 1), which puts it at world x 100. The
  // target differs from that in x alone, so the distance is 6.
  o->transform().SetParent(&parent->transform(), false);
  // 6 units at 3 units per second after half a second: arrives at 2.5 s.
  iTween::MoveTo(
      *o, iTween::Hash("position", Vec3(6, 2, 1), "speed", 3, "delay", 0.5, "islocal", true, "easetype", Ease::Linear));
  world.AdvanceSeconds(0.45);
  EXPECT_EQ(o->transform().localPosition.x, 0);
  // 1.5 s have now passed: 0.5 s of delay, then 1 s at 3 units per second, which gives 3.
  world.AdvanceSeconds(1.05);
  EXPECT_NEAR(o->transform().localPosition.x, 3, 1e-3);
  world.AdvanceSeconds(1);
  EXPECT_EQ(o->transform().localPosition.x, 6);
  EXPECT_EQ(At().x, 106);
}

TEST_F(MoveToTest, ANewMoveReplacesTheOneUnderWay) {
  iTween::MoveTo(*o, iTween::Hash("x", 10, "time", 1, "easetype", "linear"));
  world.AdvanceSeconds(0.5);
  iTween::MoveTo(*o, iTween::Hash("x", -5, "time", 1, "easetype", "linear"));
  world.Step(1.0f / 60);
  EXPECT_EQ(o->GetComponents<iTweenMove>().size(), 1u);
  // The second move sets out from about x 5, half way through the first. 70 steps are about 1.17
  // s, enough for its one second to run out.
  float farthest = 0;
  for (int i = 0; i < 70; ++i) {
    world.Step(1.0f / 60);
    farthest = std::max(farthest, At().x);
  }
  EXPECT_LT(farthest, 5.1f);  // never heads for 10 again
  EXPECT_EQ(At().x, -5);
}

TEST_F(MoveToTest, CompletionCallsTheOperationOnTheTarget) {
  GameObject* other = world.CreateObject("Other");
  auto* rec = other->AddComponent<Recorder>();
  iTween::MoveTo(*o, iTween::Hash("y", 0, "time", 0.5, "oncomplete", "Tick", "oncompletetarget", other));
  // Just short of the 0.5 s; the next advance crosses it, and the long one after that shows the
  // call is not repeated.
  world.AdvanceSeconds(0.45);
  EXPECT_EQ(rec->count, 0);
  world.AdvanceSeconds(0.1);
  EXPECT_EQ(rec->count, 1);
  world.AdvanceSeconds(1);
  EXPECT_EQ(rec->count, 1);

  auto* own = o->AddComponent<Recorder>();
  iTween::MoveTo(*o, iTween::Hash("y", 1, "time", 0.1, "oncomplete", "Add", "oncompleteparams", 5));
  world.AdvanceSeconds(0.2);
  EXPECT_EQ(own->count, 5);  // the moving object itself by default, with the argument
}

TEST_F(MoveToTest, StopLeavesTheObjectWhereItIs) {
  iTween::MoveTo(*o, iTween::Hash("x", 10, "easetype", "linear"));
  world.AdvanceSeconds(0.5);
  iTween::Stop(*o);
  const float x = At().x;
  world.AdvanceSeconds(1);
  EXPECT_EQ(At().x, x);
  EXPECT_EQ(iTween::Count(*o), 0);
}

TEST_F(MoveToTest, BadParametersAreLoggedAndTheRestStillApplies) {
  LogCapture log;
  // Three faults in one call: text where x needs a number, an unknown curve name and an unknown
  // key. The y and time entries are good and must still take effect.
  iTween::MoveTo(*o, iTween::Hash("x", "far", "y", 0, "easetype", "sideways", "colour", 3, "time", 0.2));
  EXPECT_EQ(log.count(LogLevel::Error, "'x'"), 1);
  EXPECT_EQ(log.count(LogLevel::Error, "sideways"), 1);
  EXPECT_EQ(log.count(LogLevel::Warning, "colour"), 1);
  world.AdvanceSeconds(0.3);
  EXPECT_EQ(At().x, 0);
  EXPECT_EQ(At().y, 0);
}

}  // namespace
