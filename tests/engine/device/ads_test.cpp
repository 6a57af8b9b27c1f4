/*
 * Exercises the process-wide advertising, splash and analytics services, both with recording
 * doubles and with the local versions that write log lines. A double is installed with a Set
 * function, called through an accessor such as Ads(), and judged by the text it recorded. What is
 * installed outlives the test, so a test that installs doubles has to set nullptr afterwards,
 * which brings the local versions back.
 */
#include "engine/device/ads.h"

#include "engine/platform/log.h"
#include "gtest/gtest.h"
#include "support/recording_ads.h"

namespace engine {
namespace {

using enginetest::CallList;
using enginetest::RecordingAdvertising;
using enginetest::RecordingAnalytics;
using enginetest::RecordingSplashAdvert;

TEST(PlatformDoublesTest, RecordCallsInOrderAcrossPlatforms) {
  auto calls = std::make_shared<CallList>();
  SetAds(std::make_unique<RecordingAdvertising>("https://store.example/rate", calls));
  SetSplash(std::make_unique<RecordingSplashAdvert>(calls));
  SetAnalyticsService(std::make_unique<RecordingAnalytics>(calls));

  Ads().RegisterTestDevice("0123456789ABCDEF0123456789ABCDEF");
  Ads().Initialize(false);
  AnalyticsService().Initialize();
  Splash().Show(ColorTheme::Dark, Orientation::Landscape);
  Ads().Initialize(true);
  Splash().Show(ColorTheme::Light, Orientation::Portrait);
  EXPECT_EQ(Ads().StoreRatingUrl(), "https://store.example/rate");

  // The recorded list is still readable once the doubles are uninstalled, because the test holds
  // its own shared_ptr to it.
  SetAds(nullptr);
  SetSplash(nullptr);
  SetAnalyticsService(nullptr);
  const CallList expected = {
      "RegisterTestDevice 0123456789ABCDEF0123456789ABCDEF",
      "Initialize consent=false",
      "InitializeAnalytics",
      "ShowSplash theme=Dark orientation=Landscape",
      "Initialize consent=true",
      "ShowSplash theme=Light orientation=Portrait",
      "StoreRatingUrl",
  };
  EXPECT_EQ(*calls, expected);
}

TEST(PlatformDoublesTest, EachKeepsItsOwnListByDefault) {
  RecordingAdvertising ads;
  RecordingAnalytics analytics;
  ads.Initialize(true);
  EXPECT_EQ(ads.calls(), CallList{"Initialize consent=true"});
  EXPECT_TRUE(analytics.calls().empty());
}

TEST(LocalPlatformsTest, LogEachCallAsOneLineAndAnswerAtOnce) {
  LocalAdvertising ads("https://store.example/rate");
  LocalSplashAdvert splash;
  LocalAnalytics analytics;
  LogCapture log;
  ads.RegisterTestDevice("ABC");
  ads.Initialize(true);
  splash.Show(ColorTheme::Dark, Orientation::Landscape);
  analytics.Initialize();
  EXPECT_EQ(ads.StoreRatingUrl(), "https://store.example/rate");
  // Five calls give five lines, as StoreRatingUrl logs too; the assert stops the test before the
  // finer checks if that count is off.
  ASSERT_EQ(log.lines().size(), 5u);
  EXPECT_EQ(log.count(LogLevel::Info), 5);
  EXPECT_TRUE(log.contains("ABC"));
  EXPECT_TRUE(log.contains("consent true"));
  EXPECT_TRUE(log.contains("Dark"));
  EXPECT_TRUE(log.contains("Landscape"));
  EXPECT_EQ(log.count(LogLevel::Info, "Analytics"), 1);
}

TEST(LocalPlatformsTest, AreThereUntilOthersAreSet) {
  // Only advertising is reset here, so splash and analytics must already have been unset by
  // whichever test installed others.
  SetAds(nullptr);
  LogCapture log;
  Ads().Initialize(false);
  Splash().Show(ColorTheme::Light, Orientation::Portrait);
  AnalyticsService().Initialize();
  EXPECT_EQ(Ads().StoreRatingUrl(), "");
  EXPECT_EQ(log.count(LogLevel::Info), 4);
}

}  // namespace
}  // namespace engine
