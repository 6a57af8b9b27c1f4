/*
 * Follows the consent question from the first run to later ones: whether it is shown, what is
 * stored, which platform calls follow in which order, and when the splash scene loads. A first run
 * waits for an answer, and its delays count from the button press; with a stored answer they count
 * from the scene's start. The same component in another scene leaves the scene alone and just
 * handles a changed answer. Stored values are read back through a second store opened on the same
 * file, so they must really have been written.
 */
#include "game/screens/startup/user_consent_manager.h"

#include <gtest/gtest.h>

#include "engine/platform/settings_store.h"
#include "screens_test.h"
#include "support/test_names.h"

using game::UserConsentManager;

namespace {

// Both panels start inactive and the background active, so a test can tell which of them the
// manager switched.
constexpr const char* kConsentScene = R"({"objects": [
  {"name": "Consent", "components": [{"class": "UserConsentManager", "TermsPanel": "Terms",
                                      "PrivacyButton": "Privacy", "Background": "Background"}]},
  {"name": "Background"},
  {"name": "Terms", "active": false},
  {"name": "Privacy", "active": false}]})";

class ConsentTest : public gametest::ScreensTest {
 protected:
  ConsentTest() {
    AddScene("consent", kConsentScene);
    AddScene("splash", R"({"objects": [{"name": "Splash"}]})");
  }
  UserConsentManager& Manager() { return *world.Find("Consent")->GetComponent<UserConsentManager>(); }
  // A missing object counts as inactive, so an expected false also holds once the scene has been
  // replaced.
  bool Active(const char* path) { return world.Find(path) && world.Find(path)->activeSelf(); }
  // The store as the next run of the game would read it from disk.
  engine::SettingsStore OnDisk() { return engine::SettingsStore(settings.file()); }
  std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
};

// One possible answer with the calls expected immediately after the press; the analytics call
// comes later and is not listed.
struct Answer {
  const char* name;
  bool yes;
  std::vector<std::string> calls;  // advertising and analytics, in order
};

class FirstRunTest : public ConsentTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(FirstRunTest, AsksStoresAtOnceAndMovesOnAfterSevenAndAHalfSeconds) {
  const Answer& answer = GetParam();
  ASSERT_TRUE(LoadScene("consent"));
  Frame();
  EXPECT_TRUE(Active("Terms"));
  EXPECT_TRUE(platformCalls->empty());
  // Waiting 3 s first separates the press from the scene's start, so delays measured from the
  // wrong moment would miss the windows below.
  RunUntil(3);  // the question waits for the player
  EXPECT_EQ(Scene(), "consent");

  const double pressed = engine::Clock().time;
  answer.yes ? Manager().OnClickYes() : Manager().OnClickNo();
  EXPECT_FALSE(Active("Terms"));
  // On disk at once, so quitting before the main scene does not ask again.
  EXPECT_EQ(OnDisk().GetInt("TermsShown"), 1);
  // The fallback of -1 matches neither answer, so a missing entry cannot pass for a No, which is
  // stored as 0.
  EXPECT_EQ(OnDisk().GetInt("userConsent", -1), answer.yes ? 1 : 0);
  EXPECT_EQ(*platformCalls, answer.calls);

  RunUntil(pressed + 4.9);
  // Compares the number of calls with the expected list: nothing may be added in the 4.9 s after
  // the press. Analytics follows at 5 s, and the scene changes at 7.5 s.
  EXPECT_EQ(platformCalls->size(), answer.calls.size());  // analytics not yet
  RunUntil(pressed + 5.05);
  EXPECT_EQ(platformCalls->back(), "InitializeAnalytics");
  RunUntil(pressed + 7.45);
  EXPECT_EQ(Scene(), "consent");
  RunUntil(pressed + 7.55);
  EXPECT_EQ(Scene(), "splash");
}

const std::string kDevice = std::string("RegisterTestDevice ") + gametest::kTestDevice;
// A No registers the test device a second time after initializing, while a Yes does so once.
INSTANTIATE_TEST_SUITE_P(Answers, FirstRunTest,
                         ::testing::Values(Answer{"Yes", true, {kDevice, "Initialize consent=true"}},
                                           Answer{"No", false, {kDevice, "Initialize consent=false", kDevice}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Stored {
  int value;
  bool consent;
};

class LaterRunTest : public ConsentTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(LaterRunTest, SkipsTheQuestionAndHandsOnTheStoredAnswer) {
  // Both entries are set before the scene loads, because the manager decides in its first frame
  // whether to ask.
  engine::Settings().SetInt("TermsShown", 1);
  engine::Settings().SetInt("userConsent", GetParam().value);
  engine::LogCapture log;
  ASSERT_TRUE(LoadScene("consent"));
  Frame();
  EXPECT_FALSE(Active("Terms"));
  const std::string init = std::string("Initialize consent=") + (GetParam().consent ? "true" : "false");
  // With a stored answer the device is registered before and after initializing for either value,
  // unlike a fresh Yes.
  EXPECT_EQ(*platformCalls, (enginetest::CallList{kDevice, init, kDevice}));
  EXPECT_TRUE(log.contains(std::string("consent: ") + (GetParam().consent ? "true" : "false")));

  RunUntil(7.45);
  EXPECT_EQ(Scene(), "consent");
  RunUntil(7.55);
  EXPECT_EQ(Scene(), "splash");
  EXPECT_EQ(platformCalls->back(), "InitializeAnalytics");
}

// Any value but 0 counts as consent.
INSTANTIATE_TEST_SUITE_P(Values, LaterRunTest,
                         ::testing::Values(Stored{0, false}, Stored{1, true}, Stored{7, true}, Stored{-1, true}),
                         [](const auto& info) {
                           // "Stored -1" holds a space and a minus sign, neither of which is
                           // allowed in a test name, so it goes through Identifier.
                           return testnames::Identifier("Stored " + std::to_string(info.param.value));
                         });

// Uses the same objects under another scene name, so the different behaviour can come only from
// the scene's name. No platform call is made until an answer is given.
TEST_F(ConsentTest, AnswerInALaterSceneIsStoredAndLoadsNothing) {
  AddScene("later", kConsentScene);
  engine::Settings().SetInt("TermsShown", 1);
  engine::Settings().SetInt("userConsent", 1);
  ASSERT_TRUE(LoadScene("later"));
  Frame();
  EXPECT_FALSE(Active("Background"));
  EXPECT_TRUE(Active("Privacy"));
  EXPECT_TRUE(platformCalls->empty());

  world.Find("Terms")->SetActive(true);  // the privacy button's action shows the question
  Manager().OnClickNo();
  EXPECT_FALSE(Active("Terms"));
  EXPECT_EQ(OnDisk().GetInt("userConsent", -1), 0);
  EXPECT_EQ(*platformCalls, (enginetest::CallList{kDevice, "Initialize consent=false", kDevice}));
  // Well past both the 5 s and the 7.5 s delay, so a timer started by the answer would have shown
  // itself.
  RunUntil(20);
  EXPECT_EQ(Scene(), "later");
  EXPECT_EQ(platformCalls->size(), 3u);  // no analytics either
}

}  // namespace
