/*
 * Runs the splash scene against the simulated clock and checks its timetable: picture at once,
 * advert request at 5 s, main scene at 15 s. Scenes are built from JSON text, with or without the
 * link to the advert object, and must be added before LoadScene. Requests to the platform are read
 * from the recorded call list.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "screens_test.h"

namespace {

class SplashTest : public gametest::ScreensTest {
 protected:
  // Without the advert, just the splashAdvert link is left out; the Advert object stays in the
  // scene, so the test covers a missing reference and not a missing object.
  void AddScenes(bool withAdvert) {
    AddScene("consent", R"({"objects": []})");
    AddScene("splash", std::string(R"({"objects": [
      {"name": "Splash", "components": [{"class": "SplashScreen", "SplashUI": "Canvas/Picture",
        "BG_Splash": "splash/splash")") +
                           (withAdvert ? R"(, "splashAdvert": "Advert")" : "") + R"(}]},
      {"name": "Advert", "components": [{"class": "SplashAd"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "Picture", "components": [{"class": "Image", "size": [1280, 720]}]}]}]})");
    AddScene("main", R"({"objects": [{"name": "Title"}]})");
  }
  std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
};

TEST_F(SplashTest, ShowsThePictureAsksForTheAdvertAtFiveAndLoadsTheMainSceneAtFifteen) {
  AddScenes(true);
  ASSERT_TRUE(LoadScene("splash"));
  Frame();
  const auto* image = world.Find("Canvas/Picture")->GetComponent<engine::Image>();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->name, "splash/splash");

  // Samples 0.05 s either side of the 5 s mark; the 15 s mark below is bracketed the same way.
  RunUntil(4.95);
  EXPECT_TRUE(platformCalls->empty());
  RunUntil(5.05);
  EXPECT_EQ(*platformCalls, (enginetest::CallList{"ShowSplash theme=Dark orientation=Landscape"}));
  engine::Input::FeedBackKey();  // no handling here
  RunUntil(14.95);
  EXPECT_EQ(Scene(), "splash");
  RunUntil(15.05);
  EXPECT_EQ(Scene(), "main");
  EXPECT_EQ(platformCalls->size(), 1u);
}

TEST_F(SplashTest, WithoutTheAdvertTheGameStillGoesOn) {
  AddScenes(false);
  // Starts capturing before the load so that an error logged at any point of the scene's life is
  // counted.
  engine::LogCapture log;
  ASSERT_TRUE(LoadScene("splash"));
  RunUntil(15.05);
  EXPECT_EQ(Scene(), "main");
  EXPECT_TRUE(platformCalls->empty());
  EXPECT_EQ(log.count(engine::LogLevel::Error, "splash advert"), 1);
}

}  // namespace
