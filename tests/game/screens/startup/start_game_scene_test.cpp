/*
 * Exercises the title screen: its looping blinks and flash, the exit dialog, the privacy page
 * button and the way on to the loading screen. The fixture loads three screens and runs the
 * title's first frame, then notes the time, so loop times are measured from that moment. Dialog
 * and button handlers are called directly, while the back key goes through the input queue and
 * needs a frame to take effect. Opened pages, sounds, log lines and the menu stack are the
 * observed results.
 */
#include "game/screens/startup/start_game_scene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/tween/tweener.h"
#include "screens_test.h"

using game::GameState;
using game::StartGameScene;

namespace {

// Paths starting with "./" name children of the title. The children that the loops and the dialog
// switch on start inactive, and the highlight keeps its object active with just its image
// disabled, which is why HighlightOn reads the component and On reads the object.
constexpr const char* kTitle = R"(
  {"name": "Title", "components": [{"class": "StartGameScene", "state": "StartGameScene",
     "exitDialog": "./Exit", "BG": "./Dim", "flash": "./Flash", "highlight": "./Highlight",
     "lip": ["./Smile0", "./Smile1", "./Smile2"], "blink": ["./Blink0", "./Blink1", "./Blink2"]}],
   "children": [
     {"name": "Dim", "active": false},
     {"name": "Exit", "active": false, "position": [0, -8],
      "components": [{"class": "TweenPosition", "enabled": false, "from": [0, -8], "to": [0, 0], "duration": 0.5}]},
     {"name": "Flash", "active": false},
     {"name": "Highlight", "components": [{"class": "Image", "enabled": false}]},
     {"name": "Smile0", "active": false}, {"name": "Smile1", "active": false}, {"name": "Smile2", "active": false},
     {"name": "Blink0", "active": false}, {"name": "Blink1", "active": false}, {"name": "Blink2", "active": false}]},
  {"name": "Loading", "components": [{"class": "BaseMenu", "state": "LoadingScene"}]},
  {"name": "Select", "components": [{"class": "BaseMenu", "state": "CharacterSelectionScene"}]})";

class TitleTest : public gametest::ScreensTest {
 protected:
  TitleTest() {
    LoadMain(kTitle, {"Screens/Title", "Screens/Loading", "Screens/Select"});
    Frame();  // the title's start step
    started = engine::Clock().time;
  }
  // Looks the screen up afresh on each call, because leaving the title removes its copy and a
  // stored pointer would outlive it. The result is null while the title is not on show.
  StartGameScene* Title() { return Shown<StartGameScene>(GameState::StartGameScene); }
  bool On(const std::string& path) { return In(Title(), path).activeSelf(); }
  bool HighlightOn() { return In(Title(), "Highlight").GetComponent<engine::Image>()->enabled(); }
  engine::TweenPosition& ExitTween() { return *In(Title(), "Exit").GetComponent<engine::TweenPosition>(); }
  void Back() {
    engine::Input::FeedBackKey();
    Frame();
  }
  // Counts how often a clip was started since the test began, so a restart of the same track shows
  // up as a higher number.
  int Starts(const std::string& clip) {
    const auto s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), clip));
  }

  double started = 0;
};

// One sample of the timetable. Flash and the three smiles share a single flag because they are
// expected to switch together.
struct Moment {
  double at;  // seconds after the title started
  bool blink0, blink1, blink2, flashAndSmiles;
};

class TitleLoopsTest : public TitleTest, public ::testing::WithParamInterface<Moment> {};

// Each sample runs in a new fixture from the title's start. At 3.14 s, for example, blink 1 is in
// its second closing (3.1 to 3.6), while blink 2 waits for 3.35 and blink 0 for 3.5, so just blink
// 1 is on.
TEST_P(TitleLoopsTest, BlinksAndFlashKeepTheirTimetable) {
  const Moment& m = GetParam();
  // Steps of 1/240 s, about 4 ms, keep frame rounding well below the 0.02 to 0.05 s gaps between
  // the samples and the nearest switch.
  RunUntil(started + m.at, 1.0f / 240);
  EXPECT_EQ(On("Blink0"), m.blink0);
  EXPECT_EQ(HighlightOn(), m.blink0);  // the highlight follows blink 0
  EXPECT_EQ(On("Blink1"), m.blink1);
  EXPECT_EQ(On("Blink2"), m.blink2);
  EXPECT_EQ(On("Flash"), m.flashAndSmiles);
  for (const char* smile : {"Smile0", "Smile1", "Smile2"}) EXPECT_EQ(On(smile), m.flashAndSmiles) << smile;
}

// Blinks: 0.5 s closed every 3 s, first at 0.5, 0.1 and 0.35 s; flash: 1 s on, 2 s off, from 1 s.
INSTANTIATE_TEST_SUITE_P(
    Timetable, TitleLoopsTest,
    ::testing::Values(Moment{0.05, false, false, false, false}, Moment{0.13, false, true, false, false},
                      Moment{0.38, false, true, true, false}, Moment{0.53, true, true, true, false},
                      Moment{0.63, true, false, true, false}, Moment{0.88, true, false, false, false},
                      Moment{1.03, false, false, false, true}, Moment{1.97, false, false, false, true},
                      Moment{2.03, false, false, false, false}, Moment{3.08, false, false, false, false},
                      Moment{3.14, false, true, false, false}, Moment{3.40, false, true, true, false},
                      Moment{3.54, true, true, true, false}, Moment{4.05, false, false, false, true},
                      Moment{5.05, false, false, false, false}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the time is written without a
      // point. Adding 0.5 rounds before the cast, as 0.38 * 100 may fall just under 38. For 1.03
      // this gives 103, split into 1, 0 and 3: "At1_03s".
      const int centiseconds = static_cast<int>(info.param.at * 100 + 0.5);
      return "At" + std::to_string(centiseconds / 100) + "_" + std::to_string(centiseconds / 10 % 10) +
             std::to_string(centiseconds % 10) + "s";
    });

TEST_F(TitleTest, PlaysTheTitleMusic) { EXPECT_EQ(Starts("music_menu"), 1); }

TEST_F(TitleTest, BackOpensTheExitDialogAndSlidesItInAgainWhenOpen) {
  Back();
  EXPECT_TRUE(On("Dim"));
  EXPECT_TRUE(On("Exit"));
  RunUntil(engine::Clock().time + 0.3);
  // After 0.3 s of a 0.5 s slide the factor is about 0.6 if it runs evenly; 0.4 leaves slack. The
  // value is kept to show that the second press moves the tween back.
  const float midway = ExitTween().tweenFactor();
  EXPECT_GT(midway, 0.4f);
  Back();  // already open: the slide starts again from its beginning
  EXPECT_LT(ExitTween().tweenFactor(), midway);
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene}));

  // Closing must also put the dialog back at y -8, or the next opening would begin from wherever
  // the slide had stopped.
  Title()->No();
  EXPECT_FALSE(On("Dim"));
  EXPECT_FALSE(On("Exit"));
  EXPECT_EQ(In(Title(), "Exit").transform().localPosition.y, -8);  // back at its start
  EXPECT_FALSE(engine::Application::QuitRequested());
  // Opens the dialog again after a refusal, so Yes is tested on a second showing as well.
  Back();
  EXPECT_TRUE(On("Exit"));
  Title()->Yes();
  EXPECT_FALSE(On("Exit"));
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(TitleTest, PrivacyButtonOpensTheConfiguredPage) {
  Title()->OnClickPrivacyPolicy();
  EXPECT_EQ(*opened, (std::vector<std::string>{gametest::kPrivacyUrl}));
}

// The player's settings file can be edited by anyone with the device: whatever address it holds
// reaches the page opener only when it is a plain web address.
struct HostileAddress {
  const char* name;
  std::string url;
};

class HostileAddressTest : public TitleTest, public ::testing::WithParamInterface<HostileAddress> {};

TEST_P(HostileAddressTest, FromTheSettingsFileIsRefusedBeforeTheOpener) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the button reads the address. dump() escapes control characters, which keeps the file
  // valid JSON even for the newline, escape and NUL cases.
  std::ofstream(temp / "data" / "settings.json") << nlohmann::json{{"privacyPolicyUrl", GetParam().url}}.dump();
  engine::LogCapture log;
  Title()->OnClickPrivacyPolicy();
  EXPECT_TRUE(opened->empty());
  // Exactly one refusal is expected, so a silent refusal fails as well as a repeated one.
  ASSERT_EQ(log.count(engine::LogLevel::Error, "refusing to open address"), 1);
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find_first_of("\n\r\x1b"), std::string::npos) << "a log line stays one plain line";
    // The longest addresses have 5000 and 500000 added characters, so this holds only if the log
    // shortens what it quotes.
    EXPECT_LT(line.text.size(), 400u);
  }
}

// The NUL case passes its length, 29, because a string built from a plain literal would end at the
// NUL: 26 characters of address, then the NUL, "-" and "x". The two long cases are well-formed web
// addresses and are refused for their length alone.
INSTANTIATE_TEST_SUITE_P(
    Addresses, HostileAddressTest,
    ::testing::Values(
        HostileAddress{"option", "-oProxyCommand=touch /tmp/owned"}, HostileAddress{"long_option", "--new-window"},
        HostileAddress{"backquotes", "https://dazzleday.example/`reboot`"},
        HostileAddress{"pipe", "https://dazzleday.example/|sh"},
        HostileAddress{"redirect", "https://dazzleday.example/>~/.bashrc"},
        HostileAddress{"space_and_command", "https://dazzleday.example/ ; rm -rf ~"},
        HostileAddress{"quote", "https://dazzleday.example/\"x"}, HostileAddress{"file_scheme", "file:///etc/passwd"},
        HostileAddress{"javascript", "javascript:alert(1)"}, HostileAddress{"ssh_scheme", "ssh://dazzleday.example"},
        HostileAddress{"data_scheme", "data:text/html,<script>x</script>"},
        HostileAddress{"no_scheme", "dazzleday.example/privacy"},
        HostileAddress{"newline", "https://dazzleday.example/\n--help"},
        HostileAddress{"carriage_return", "https://dazzleday.example/\r"},
        HostileAddress{"escape", "https://dazzleday.example/\x1b[2J"},
        HostileAddress{"nul", std::string("https://dazzleday.example/\0-x", 29)},
        HostileAddress{"delete", "https://dazzleday.example/\x7f"},
        HostileAddress{"very_long", "https://dazzleday.example/" + std::string(5000, 'a')},
        HostileAddress{"huge", "https://dazzleday.example/" + std::string(500000, 'a')}, HostileAddress{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TitleTest, PlayLeavesForLoadingAndAComebackStartsAfresh) {
  engine::LogCapture log;
  Title()->OnPlayButtonPress();
  EXPECT_TRUE(log.contains("OnPlayButtonPress"));
  EXPECT_EQ(Starts("click"), 1);
  Frame();
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::LoadingScene}));
  EXPECT_EQ(Title(), nullptr);
  // Covers the loading screen with another one and lets 5 s pass, more than a full 3 s cycle, so a
  // loop left behind by the removed title would have had time to act and log an error.
  game::MenuManager::Instance()->PushMenu(GameState::CharacterSelectionScene);
  RunUntil(engine::Clock().time + 5);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);  // the old copy's loops are gone with it

  game::MenuManager::Instance()->PopMenuToState(GameState::StartGameScene);
  Frame();
  const double again = engine::Clock().time;
  EXPECT_EQ(Starts("music_menu"), 2);  // the track starts again from its beginning
  // Same offsets as in the timetable, now counted from the return: at 0.13 s blink 1 has started
  // and blink 0 has not, so the loops began anew instead of resuming.
  RunUntil(again + 0.13, 1.0f / 240);
  EXPECT_TRUE(On("Blink1"));
  EXPECT_FALSE(On("Blink0"));
  RunUntil(again + 0.53, 1.0f / 240);
  EXPECT_TRUE(On("Blink0"));
}

}  // namespace
