/*
 * Checks that a capture request waits for the world step to draw and is then answered with the
 * grabber's picture. The component, draw target, grabber and callbacks write to one shared call
 * log, so the order of its entries is the order of events. The hooks are set through static calls,
 * so the fixture resets them around every test.
 */
#include "engine/render/screenshot.h"

#include <gtest/gtest.h>

#include "engine/meta/class_builder.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_test_scene.h"
#include "support/scoped_temp_folder.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace {

Strings& Calls() {
  static Strings calls;
  return calls;
}

// Asks for a capture from its per-frame step, as a save button's handler would.
class Snapper : public Component {
 public:
  void Update() override {
    // Disarming first limits each component to one request, however many steps follow.
    if (!armed) return;
    armed = false;
    Calls().push_back("request");
    ScreenCapture::RequestCapture([](std::shared_ptr<Picture> p) {
      Calls().push_back("taken " + std::to_string(p->width) + "x" + std::to_string(p->height));
    });
  }
  bool armed = true;
};

class ScreenshotTest : public rendertest::RenderScene {
 protected:
  ScreenshotTest() {
    ScreenCapture::Reset();
    Renderer::SetDrawTarget(nullptr);
    Renderer::Install(world);
    // The log is a function static and outlives a test, so entries of an earlier one must go.
    Calls().clear();
  }
  // Runs before the base class destroys the world, so the hooks are reset while it still exists.
  ~ScreenshotTest() override {
    ScreenCapture::Reset();
    Renderer::SetDrawTarget(nullptr);
  }
  static std::shared_ptr<Picture> Tiny() {
    auto p = std::make_shared<Picture>();
    p->width = 2;
    p->height = 1;
    // Three bytes per pixel: 2 x 1 x 3 = 6.
    p->rgb = {1, 2, 3, 4, 5, 6};
    return p;
  }
};

TEST_F(ScreenshotTest, CaptureComesAfterTheDrawOfTheSameFrame) {
  Renderer::SetDrawTarget([](const DrawList& list) { Calls().push_back("draw " + std::to_string(list.items.size())); });
  ScreenCapture::SetGrabber([] {
    Calls().push_back("grab");
    return Tiny();
  });
  GameObject* o = world.CreateObject("Shot");
  o->AddComponent<SpriteRenderer>()->sprite = Assets::Load<Sprite>("ui/box");
  o->AddComponent<Snapper>();
  Renderer::Install(world);  // a second install adds nothing
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"request", "draw 1", "grab", "taken 2x1"}));
  world.Step(1.0f / 60);
  // Four entries from the first step plus one draw make five.
  EXPECT_EQ(Calls().size(), 5u);  // only the next draw: the request was served once
}

// With no grabber set, the callback still gets a picture it can read, here 1280x720.
TEST_F(ScreenshotTest, WithoutAScreenTheCaptureIsBlankAndWarned) {
  LogCapture log;
  world.CreateObject("Shot")->AddComponent<Snapper>();
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"request", "taken 1280x720"}));
  EXPECT_EQ(log.count(LogLevel::Warning, "blank"), 1);
}

TEST_F(ScreenshotTest, SavingKeepsAGalleryCopyAndRaisesTheTakenEvent) {
  engine::testing::ScopedTempFolder pictures;
  SetPicturesFolder(pictures.path());
  ScreenCapture::SetGrabber(&Tiny);
  std::vector<std::shared_ptr<Picture>> seen;
  // This listener writes to the log, so the empty log checked below proves that removal worked.
  const int gone = ScreenCapture::AddTakenListener([&](std::shared_ptr<Picture>) { Calls().push_back("removed"); });
  ScreenCapture::AddTakenListener([&](std::shared_ptr<Picture> p) { seen.push_back(p); });
  ScreenCapture::RemoveTakenListener(gone);

  ScreenCapture::CaptureAndSave("MyScreenshot", "ScreenshotApp", "png");
  EXPECT_TRUE(seen.empty());  // not before the frame is drawn
  world.Step(1.0f / 60);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]->rgb, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(std::filesystem::exists(pictures / "ScreenshotApp" / "MyScreenshot.png"));
  SetPicturesFolder({});
}

TEST_F(ScreenshotTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  // The throwing handler is queued first, so the second runs only if the exception is caught per
  // handler.
  ScreenCapture::RequestCapture([](std::shared_ptr<Picture>) { throw std::runtime_error("no room"); });
  ScreenCapture::RequestCapture([](std::shared_ptr<Picture>) { Calls().push_back("second"); });
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"second"}));
  EXPECT_EQ(log.count(LogLevel::Error, "no room"), 1);
}

}  // namespace
