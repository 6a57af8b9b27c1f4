/*
 * Steps the world's clock through the two moves a MoveSample makes, and calls a
 * Zorvane_EventTrigger's pointer handlers by hand. The first test reads the object's position
 * between time steps, so its checks depend on the sum of the steps before them. The second loads a
 * scene with Recorder components, then compares the Calls() list and the captured log with what
 * the trigger's lists should cause.
 */
#include <gtest/gtest.h>

#include "engine/input/pointer_event.h"
#include "engine/platform/log.h"
#include "game/services/move_sample.h"
#include "game/services/services_test.h"
#include "game/services/zorvane_event_trigger.h"

using engine::LogCapture;
using engine::LogLevel;
using enginetest::Calls;

namespace {

using MotionTest = gametest::ServicesTest;

TEST_F(MotionTest, MoveSampleMovesRightThenToXTen) {
  engine::GameObject* o = world.CreateObject("Sample");
  o->transform().localPosition = {2, 1, 0};
  o->AddComponent<game::MoveSample>();
  auto x = [&] { return o->transform().position().x; };

  // Still at the start after 0.28 s, so the first move waits before it sets off. The steps of this
  // group add up to 1.4 s, when x is 12, ten to the right of the start at 2.
  world.AdvanceSeconds(0.28);
  EXPECT_FLOAT_EQ(x(), 2);
  world.AdvanceSeconds(0.52);  // halfway through a one-second move
  EXPECT_GT(x(), 2.5f);
  EXPECT_LT(x(), 12);
  world.AdvanceSeconds(0.6);
  EXPECT_FLOAT_EQ(x(), 12);
  EXPECT_FLOAT_EQ(o->transform().position().y, 1);

  world.AdvanceSeconds(0.98);  // 2.38 s: the second move has begun, gently
  EXPECT_GT(x(), 11.9f);
  EXPECT_LT(x(), 12);
  world.AdvanceSeconds(0.45);  // about halfway, where exponential in-out moves fastest
  EXPECT_GT(x(), 10.2f);
  EXPECT_LT(x(), 11.8f);
  world.AdvanceSeconds(0.7);
  EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(MotionTest, EventTriggerRelaysPressReleaseAndClickInSceneOrder) {
  AddScene("main", R"({"objects": [
      {"name": "A", "components": [{"class": "Recorder"}]},
      {"name": "B", "components": [{"class": "Recorder"}]},
      {"name": "Star", "components": [{"class": "Zorvane_EventTrigger",
        "OnPress": [{"target": "B", "op": "Tick"}, {"target": "A", "op": "Tick"}],
        "OnRelease": [{"target": "A", "op": "Pick", "arg": "."}],
        "OnClick": [{"target": "B", "op": "Pick", "arg": "."}]}]}]})");
  ASSERT_TRUE(LoadScene("main"));
  auto* trigger = world.Find("Star")->GetComponent<game::Zorvane_EventTrigger>();
  Calls().clear();
  LogCapture log;
  const engine::PointerEvent e;
  trigger->OnPointerDown(e);
  trigger->OnPointerUp(e);
  trigger->OnPointerClick(e);
  // B ticks before A although A is the earlier object: what counts is the order inside the OnPress
  // list. An arg of "." arrives as Star, the object that holds the trigger.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"B:Tick", "A:Tick", "A:Pick:Star", "B:Pick:Star"}));
  EXPECT_EQ(log.count(LogLevel::Info, "You pressed down on Star"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "You released on Star"), 1);
}

}  // namespace
