/*
 * Feeds key and pointer changes to Input and steps a world to see when they show. Feeding only
 * queues a change: the next Step makes it visible, and the key press and list of changes are gone
 * one step later. Install ties the static Input calls to a world and has to come before the
 * stepping.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/object/world.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() { Input::Install(world); }
  void Frame() { world.Step(1.0f / 60); }
  World world;
};

TEST_F(InputTest, BackKeyIsDownForOneFrameAfterItIsFed) {
  Input::FeedBackKey();
  EXPECT_FALSE(Input::GetBackKeyDown());  // fed between frames: the next frame sees it
  Input::Install(world);                  // once per world: a second install changes nothing
  Frame();
  EXPECT_TRUE(Input::GetBackKeyDown());
  Frame();
  EXPECT_FALSE(Input::GetBackKeyDown());
}

TEST_F(InputTest, PointerStateFollowsTheFedChangesInOrder) {
  Input::FeedPointerDown({10, 20});
  EXPECT_FALSE(Input::pointerHeld());
  Frame();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_TRUE(ApproxEqual(Input::pointerPosition(), Vec2{10, 20}));

  Input::FeedPointerMove({30, 40});
  Input::FeedPointerUp({50, 60});
  // Both changes land in one frame: the state shows the last one, while the list keeps each in
  // order.
  Frame();
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_TRUE(ApproxEqual(Input::pointerPosition(), Vec2{50, 60}));
  const auto& changes = Input::pointerInputThisFrame();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].kind, PointerInput::Kind::Move);
  EXPECT_EQ(changes[1].kind, PointerInput::Kind::Up);

  Frame();
  EXPECT_TRUE(Input::pointerInputThisFrame().empty());
}

TEST(InputWorldTest, ANewWorldStartsWithNoInput) {
  {
    World first;
    Input::Install(first);
    Input::FeedPointerDown({1, 1});
    first.Step(1.0f / 60);
    // Fed after the last step, so it is still waiting when this world is destroyed.
    Input::FeedBackKey();
  }
  World second;  // may well sit where the first one was
  Input::Install(second);
  second.Step(1.0f / 60);
  EXPECT_FALSE(Input::GetBackKeyDown());
  EXPECT_FALSE(Input::pointerHeld());
  Input::FeedBackKey();
  second.Step(1.0f / 60);
  EXPECT_TRUE(Input::GetBackKeyDown());
}

}  // namespace
