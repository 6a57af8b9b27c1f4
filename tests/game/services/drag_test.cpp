/*
 * Tests two components that move a tool: UIDragObject, which follows the pointer and can be held
 * within limits, and ToolController, which glides the tool back to its home. Pointer events are
 * fed in design pixels and take effect in the next frame, so a drag is a press, a frame, a move
 * and a frame. Dragging works in world space through the main camera, while the limits and the
 * glide home are checked on the local position.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "game/services/services_test.h"
#include "game/services/tool_controller.h"
#include "game/services/ui_drag_object.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Vec3;
using engine::Input::FeedPointerDown;
using engine::Input::FeedPointerMove;
using game::ToolController;
using game::UIDragObject;
using ClampType = game::UIDragObject::ClampType;

namespace {

// Compares by axis with a small tolerance, since positions pass through the camera's conversion
// and are not exact.
void ExpectAt(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4);
  EXPECT_NEAR(actual.y, expected.y, 1e-4);
  EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// A tool at the screen's centre (world origin, depth 2) under a camera at the origin: 100 design
// pixels are one unit.
class DragTest : public gametest::ServicesTest {
 protected:
  // The collider is added along with the drag component because the press has to hit the tool. The
  // final frame lets the components start before the first pointer event.
  DragTest() {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<engine::Camera>();
    tool = world.CreateObject("Tool");
    tool->transform().localPosition = {0, 0, 2};
    collider = tool->AddComponent<engine::BoxCollider2D>();
    drag = tool->AddComponent<UIDragObject>();
    Frame();
  }
  // Presses the tool and drags the pointer to a design-pixel point.
  void DragTo(float x, float y) {
    // Presses at the centre of the screen, where the tool lies. The frame between press and move
    // makes them two separate steps.
    FeedPointerDown({640, 360});
    Frame();
    FeedPointerMove({x, y});
    Frame();
  }
  GameObject* tool = nullptr;
  engine::BoxCollider2D* collider = nullptr;
  UIDragObject* drag = nullptr;
};

TEST_F(DragTest, FollowsThePointerAtItsOwnDepthAndOffset) {
  struct Case {
    bool useOffset;
    engine::Vec2 offset;
    Vec3 expected;
  };
  // The pointer ends 100 pixels right and 50 down of the centre, which is (1, -0.5) as world y
  // points up. The first case has an offset that must be ignored because UseOffset is off; the
  // last adds (0.5, -0.25) and gives (1.5, -0.75). Depth stays at 2.
  const Case cases[] = {
      {false, {0.5f, 0.5f}, {1, -0.5f, 2}},
      {true, {0, 0}, {1, -0.5f, 2}},
      {true, {0.5f, -0.25f}, {1.5f, -0.75f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useOffset);
    tool->transform().localPosition = {0, 0, 2};
    drag->UseOffset = c.useOffset;
    drag->offset = c.offset;
    DragTo(740, 410);
    ExpectAt(tool->transform().position(), c.expected);
    // Ends the press, so the next case starts a new drag from the tool's reset position.
    engine::Input::FeedPointerUp({740, 410});
    Frame();
  }
}

TEST_F(DragTest, ADisabledColliderStopsTheDragWhereItIs) {
  DragTo(740, 360);
  collider->SetEnabled(false);
  // Would bring the tool to x 2 if the drag went on; it stays at the 1 reached before the collider
  // was disabled.
  FeedPointerMove({840, 360});
  Frame();
  ExpectAt(tool->transform().position(), {1, 0, 2});
}

TEST_F(DragTest, WithoutAMainCameraTheToolStaysAndAnErrorIsLogged) {
  world.Find("Main Camera")->SetActive(false);
  LogCapture log;
  DragTo(740, 360);
  // At least one error, as the number may depend on how many frames of the drag look for the
  // camera.
  EXPECT_GE(log.count(LogLevel::Error, "no main camera"), 1);
  ExpectAt(tool->transform().position(), {0, 0, 2});
}

TEST_F(DragTest, ADraggedToolIsNeverShownOutsideItsLimits) {
  drag->isClamped = true;
  drag->Min_X = -0.5f;
  drag->Max_X = 0.5f;
  DragTo(840, 360);
  // The pointer asks for x 2 and the tool already shows 0.5 in the same frame, so the limit is
  // applied after the drag has moved it. The depth goes from 2 to 0.
  ExpectAt(tool->transform().position(), {0.5f, 0, 0});
}

// Limits apply to the local position; the local depth becomes 0 whenever one is written.
TEST_F(DragTest, ClampLimitsTheChosenAxes) {
  struct Case {
    const char* name;
    ClampType type;
    float minX, maxX, minY, maxY;
    Vec3 start, expected;
  };
  // With reversed limits, minimum 5 and maximum 1, the minimum is tested first and just one limit
  // is applied: 3 is below 5 and becomes 5, without then being cut to 1, while 7 is not below 5
  // but above 1 and becomes 1. An unknown type writes nothing, so its depth of 2 survives.
  const Case cases[] = {
      {"x only", ClampType::X, -1, 1, -1, 1, {3, 5, 2}, {1, 5, 0}},
      {"y only", ClampType::Y, -1, 1, -1, 1, {3, 5, 2}, {3, 1, 0}},
      {"y only, below", ClampType::Y, -1, 1, -1, 1, {-3, -5, 2}, {-3, -1, 0}},
      {"both", ClampType::XY, -1, 1, -1, 1, {-3, 5, 2}, {-1, 1, 0}},
      {"inside", ClampType::XY, -1, 1, -1, 1, {0.5f, -0.5f, 2}, {0.5f, -0.5f, 0}},
      {"unknown type", static_cast<ClampType>(7), -1, 1, -1, 1, {3, 5, 2}, {3, 5, 2}},
      {"reversed, low", ClampType::X, 5, 1, 0, 0, {3, 0, 0}, {5, 0, 0}},
      {"reversed, high", ClampType::X, 5, 1, 0, 0, {7, 0, 0}, {1, 0, 0}},
  };
  // The parent's offset of (10, 10) makes local and world positions differ, so limits applied to
  // the world position would give other results.
  GameObject* parent = world.CreateObject("Tray");
  parent->transform().localPosition = {10, 10, 0};
  tool->transform().SetParent(&parent->transform(), false);
  drag->isClamped = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drag->clampType = c.type;
    drag->Min_X = c.minX;
    drag->Max_X = c.maxX;
    drag->Min_Y = c.minY;
    drag->Max_Y = c.maxY;
    tool->transform().localPosition = c.start;
    Frame();
    ExpectAt(tool->transform().localPosition, c.expected);
  }
  // Switching the limits off must leave both the far position and the depth of 3 untouched.
  drag->isClamped = false;
  tool->transform().localPosition = {30, 30, 3};
  Frame();
  ExpectAt(tool->transform().localPosition, {30, 30, 3});
}

TEST_F(DragTest, ToolGlidesHomeByAFixedShareOfTheDistanceEachFrame) {
  auto* home = tool->AddComponent<ToolController>();
  // The tool takes its home, x 0, in this frame, so it has to run before the tool is moved away.
  Frame();
  EXPECT_TRUE(home->BounceBack);
  tool->transform().localPosition = {100, 0, 7};
  Frame();
  ExpectAt(tool->transform().localPosition, {92, 0, 7});
  // A frame covers 8 % of the remaining distance whatever its length, so ten frames in all leave
  // 100 * 0.92^10, about 43.44. Depth is not part of the glide.
  world.AdvanceFrames(9);
  EXPECT_NEAR(tool->transform().localPosition.x, 43.44f, 0.01f);
  EXPECT_FLOAT_EQ(tool->transform().localPosition.z, 7);
}

TEST_F(DragTest, DelayedToolTakesItsHomeWhereItStandsWhenTheDelayEnds) {
  GameObject* brush = world.CreateObject("Brush");
  auto* home = brush->AddComponent<ToolController>();
  // Set before the first frame, so the component sees the delay when it starts.
  home->Delayed_Position = true;
  home->Delay_Timer = 2;
  Frame();
  // Moved while the delay runs: the home must become x 5, where the brush stands after 2 s, and
  // not the 0 it started from.
  brush->transform().localPosition = {5, 0, 0};
  world.AdvanceSeconds(1.9);
  EXPECT_FLOAT_EQ(brush->transform().localPosition.x, 5);
  EXPECT_FALSE(home->BounceBack);
  world.AdvanceSeconds(0.2);
  EXPECT_TRUE(home->BounceBack);
  EXPECT_FLOAT_EQ(home->startPos.x, 5);
  // Ten units from the new home, so one frame takes off 0.8 and leaves 14.2.
  brush->transform().localPosition = {15, 0, 0};
  Frame();
  EXPECT_FLOAT_EQ(brush->transform().localPosition.x, 14.2f);
}

}  // namespace
