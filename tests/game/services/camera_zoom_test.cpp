/*
 * Checks the camera's zoom in and out through the extension methods, which work by way of a
 * CameraZoom component on the camera. A zoom moves position and orthographic size over game time
 * and switches active canvases to world space; after a zoom in the component stays, and after a
 * zoom out it removes itself. The tests step the world by seconds or frames and compare the camera
 * just before and after arrival. The tests that zoom out through the extension method differ in
 * whether a zoom in came first.
 */
#include "game/services/camera_zoom.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "game/services/extension_methods.h"
#include "game/services/services_test.h"

using engine::Camera;
using engine::Canvas;
using engine::LogCapture;
using engine::LogLevel;
using engine::RenderMode;
using engine::Vec3;
using game::CameraZoom;
using game::ExtensionMethods;

namespace {

class CameraZoomTest : public gametest::ServicesTest {
 protected:
  // The camera starts at x 0, y 0 with its default size, which the tests take to be 3.6. One
  // canvas is left on an inactive object to show which canvases a zoom touches.
  CameraZoomTest() {
    GameObject* o = world.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().localPosition = {0, 0, -10};
    camera = o->AddComponent<Camera>();
    canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
    GameObject* off = world.CreateObject("Hidden");
    hiddenCanvas = off->AddComponent<Canvas>();
    off->SetActive(false);
    Frame();
  }
  using GameObject = engine::GameObject;
  Vec3 position() const { return camera->transform().position(); }
  // Fetched on each call, because the component comes and goes; null means no zoom is attached.
  CameraZoom* zoom() const { return camera->GetComponent<CameraZoom>(); }

  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
  Canvas* hiddenCanvas = nullptr;
};

TEST_F(CameraZoomTest, ZoomInReachesItsTargetInOneAndAQuarterSeconds) {
  ExtensionMethods::ZoomIn(*camera, {2, 1, 0}, 1.8f);
  EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
  EXPECT_EQ(hiddenCanvas->renderMode, RenderMode::ScreenSpaceOverlay);  // only active canvases

  // The movement factor grows by 0.8 a second, so it is about 0.96 after 1.2 s and full after 1.25
  // s. The extra 0.1 s carries it past arrival.
  world.AdvanceSeconds(1.2);
  EXPECT_LT(position().x, 2);
  EXPECT_GT(camera->orthographicSize, 1.8f);
  world.AdvanceSeconds(0.1);
  // Arrival counts positions closer than a hundred-thousandth of a unit as equal.
  EXPECT_NEAR(position().x, 2, 1e-4);
  EXPECT_NEAR(position().y, 1, 1e-4);
  // The target's z is 0, yet the camera keeps its own depth of -10.
  EXPECT_FLOAT_EQ(position().z, -10);
  EXPECT_NEAR(camera->orthographicSize, 1.8f, 1e-4);

  LogCapture log;
  // Three frames at rest give three lines, one a frame, and none of the other marker.
  world.AdvanceFrames(3);
  EXPECT_EQ(log.count(LogLevel::Info, "***********"), 3);
  EXPECT_EQ(log.count(LogLevel::Info, "++++++++++"), 0);
  EXPECT_NE(zoom(), nullptr);  // it rests at the target
}

TEST_F(CameraZoomTest, ZoomOutGoesBackAndRemovesItself) {
  ExtensionMethods::ZoomIn(*camera, {2, 1, 0}, 1.8f);
  world.AdvanceSeconds(1.5);
  // Puts the canvas back by hand, so the next check proves that ZoomOut sets world space itself
  // and does not rely on the earlier zoom in.
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  ExtensionMethods::ZoomOut(*camera);
  EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
  // Samples at 1.2 s and 1.35 s, either side of the 1.25 s the way back takes.
  world.AdvanceSeconds(1.2);
  EXPECT_NE(zoom(), nullptr);
  world.AdvanceSeconds(0.15);
  EXPECT_EQ(zoom(), nullptr);
  EXPECT_NEAR(position().x, 0, 1e-4);
  EXPECT_NEAR(position().y, 0, 1e-4);
  EXPECT_NEAR(camera->orthographicSize, 3.6f, 1e-4);
  EXPECT_EQ(canvas->renderMode, RenderMode::WorldSpace);
}

TEST_F(CameraZoomTest, StoppedGameTimeStopsTheZoom) {
  ExtensionMethods::ZoomIn(*camera, {2, 1, 0}, 1.8f);
  engine::Time::SetTimeScale(0);
  // Two seconds of frames would be enough for a full zoom at normal speed; with a time scale of 0
  // neither position nor size moves.
  world.AdvanceSeconds(2);
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(position().x, 0);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.6f);
}

TEST_F(CameraZoomTest, ACameraAwayFromTheOriginGlidesFromWhereItStands) {
  camera->transform().localPosition = {4, 0, -10};
  // Target x equals the camera's x, so any change in x would mean the movement began at the
  // origin. After 0.1 s the factor is at most about 0.08, which puts y near 0.16 on the way to 2.
  ExtensionMethods::ZoomIn(*camera, {4, 2, 0}, 3.6f);
  world.AdvanceSeconds(0.1);
  EXPECT_FLOAT_EQ(position().x, 4);
  EXPECT_GT(position().y, 0);
  EXPECT_LT(position().y, 0.5f);
}

// A new target keeps the movement factor reached so far: only the size change starts over.
TEST_F(CameraZoomTest, ANewTargetBeforeArrivalKeepsTheMovementGoing) {
  ExtensionMethods::ZoomIn(*camera, {2, 0, 0}, 1.8f);
  world.AdvanceFrames(30, 1.0f / 60);  // movement factor 0.4
  EXPECT_NEAR(zoom()->pos_t, 0.4f, 1e-4);
  ExtensionMethods::ZoomIn(*camera, {4, 0, 0}, 1.8f);
  EXPECT_FLOAT_EQ(zoom()->t, 0);
  Frame();
  // The position is set before the factor advances: this frame still uses 0.4, giving 4 * 0.4 =
  // 1.6, and only then does pos_t grow by 0.8 / 60 to about 0.413.
  EXPECT_NEAR(position().x, 1.6f, 1e-4);  // 0.4 of the way from the start to the new target
  EXPECT_NEAR(zoom()->pos_t, 0.4f + 0.8f / 60, 1e-4);
}

// A camera that carries a zoom-out from the start is home already: it stays put and the
// component goes in its first frame.
TEST_F(CameraZoomTest, AZoomOutCarriedFromTheStartRemovesItselfAtOnce) {
  camera->transform().localPosition = {1, 2, -10};
  // Added directly and not through ZoomIn, so the component has its default state and no target
  // was ever set.
  camera->gameObject().AddComponent<CameraZoom>();
  LogCapture log;
  Frame();
  EXPECT_EQ(log.count(LogLevel::Info, "***********"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "++++++++++"), 0);
  EXPECT_EQ(zoom(), nullptr);
  EXPECT_FLOAT_EQ(position().x, 1);
  EXPECT_FLOAT_EQ(position().y, 2);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.6f);
}

TEST_F(CameraZoomTest, ZoomOutWithoutAZoomInIsAnErrorAndChangesNothing) {
  LogCapture log;
  ExtensionMethods::ZoomOut(*camera);
  EXPECT_EQ(log.count(LogLevel::Error, "has not zoomed in"), 1);
  // The canvas mode shows that the error comes before any change: a failed zoom out must not
  // switch the canvases.
  EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(zoom(), nullptr);
}

}  // namespace
