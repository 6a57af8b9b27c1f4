/*
 * Plays small scripts against a real world holding a test scene, with a fake frontend in place of
 * the screen, and checks what the game objects felt, the exit code and the failure text. Play() is
 * the usual path: it parses the text, hands the script to a new ScriptRunner and runs the loop to
 * its end. The world, settings and frontend last for the whole test, so counts add up over several
 * Play() calls. Commands a test adds go into a table shared between tests and have to be removed
 * again.
 */
#include "runner/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/input/input.h"
#include "engine/meta/class_builder.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/pointer_events.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_classes.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_file.h"
#include "runner/app.h"
#include "runner/targets.h"
#include "support/scoped_temp_folder.h"
#include "support/test_names.h"

using runner::CommandResult;
using Strings = std::vector<std::string>;

namespace {

// What buttons in the test scene call.
class Counter : public engine::Component {
 public:
  // Counts calls of Bump, which is how the tests see that a tap reached a button or relay.
  int bumps = 0;
  int backs = 0;
  void Bump() { ++bumps; }
  // Counts the frames in which the back key reads as pressed, so a key held down for two frames
  // would show up as 2.
  void Update() override {
    if (engine::Input::GetBackKeyDown()) ++backs;
  }
};
// Adds nothing but a class name of its own. As it is a Counter too, Shop answers to both
// Counter.Bump and LoudCounter.Bump.
class LoudCounter : public Counter {};

// An item grid's stand-in: its buttons pass themselves to Pick, the way item buttons do.
class Picker : public engine::Component {
 public:
  std::vector<std::string> picked;
  // Keeps the name of the item passed in, in order of the calls; a call without an item leaves
  // "none".
  void Pick(engine::GameObject* item) { picked.push_back(item ? item->name : "none"); }
};

// Passes a press on as an event of its own, as pointer-event relays do.
class Relay : public engine::Component {
 public:
  // An event field on something that is not a Button, for testing that press looks at those as
  // well.
  engine::Event onDown;
  void OnPointerDown(const engine::PointerEvent&) override { onDown.Invoke(); }
};

// Headless unless a test sets `window`. The public fields are switches a test may flip before or
// during a run.
class FakeFrontend : public runner::Frontend {
 public:
  bool headless() const override { return !window; }
  bool PollEvents() override { return open; }
  // A fixed step, so that waiting times turn into exact frame counts: 0.5 seconds are 30 frames.
  float NextFrameSeconds() override { return 1.0f / 60.0f; }
  // Hands out a plain grey picture of 4 by 2 pixels with three bytes each, 24 in all. The call is
  // counted even when it is set to fail.
  bool Capture(engine::Picture& out, std::string& error) override {
    ++captures;
    if (!captureWorks) {
      error = "no screen";
      return false;
    }
    out.width = 4;
    out.height = 2;
    out.rgb.assign(4 * 2 * 3, 200);
    return true;
  }
  int captures = 0;
  bool captureWorks = true;
  bool window = false;  // a window (or a page) rather than a headless run
  bool open = true;     // false: the player closed the window
};

// Two buttons side by side on a screen-sized panel: Play (left, bound to Menu's Counter) and
// Shop (right, bound to Shop's LoudCounter), plus a hidden one, a relay and an inactive object.
constexpr const char* kScene = R"({"objects": [
  {"name": "Menu", "components": [{"class": "Counter"}], "children": [
    {"name": "Play", "position": [-2, 0], "components": [{"class": "BoxCollider2D"},
       {"class": "Button", "onClick": [{"target": "Menu", "op": "Bump"}]}]},
    {"name": "Shop", "position": [2, 0], "components": [{"class": "LoudCounter"}, {"class": "BoxCollider2D"},
       {"class": "Button", "onClick": [{"target": ".", "op": "Bump"}]}]},
    {"name": "Relay", "position": [0, 2], "components": [{"class": "BoxCollider2D"},
       {"class": "Relay", "onDown": [{"target": "Menu", "op": "Bump"}]}]},
    {"name": "Hidden", "active": false, "components": [{"class": "BoxCollider2D"},
       {"class": "Button", "onClick": [{"target": "Menu", "op": "Bump"}]}]},
    {"name": "Cover", "active": false, "position": [-2, 0], "components": [{"class": "BoxCollider2D", "size": [3, 3]}]}
  ]},
  {"name": "Grid", "components": [{"class": "Picker"}], "children": [
    {"name": "1", "position": [-2, -2], "components": [{"class": "BoxCollider2D"},
       {"class": "Button", "onClick": [{"target": "..", "op": "Pick"}]}]},
    {"name": "2", "position": [2, -2], "components": [{"class": "BoxCollider2D"}, {"class": "SpriteRenderer"},
       {"class": "Button", "onClick": [{"target": "..", "op": "Pick"}]}]}
  ]}
]})";

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The order matters: the scene text names classes and operations, so these are registered before
  // it is built. LoudCounter registers no Bump itself and gets it through its base, which Shop's
  // button needs.
  void SetUp() override {
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    engine::Class<Counter>("Counter").method("Bump", &Counter::Bump);
    engine::Class<LoudCounter>("LoudCounter").base<Counter>();
    engine::Class<Relay>("Relay").field("onDown", &Relay::onDown);
    engine::Class<Picker>("Picker").method("Pick", &Picker::Pick);
    runner::InstallEngine(world);
    engine::SceneLoadResult built = engine::BuildSceneText(kScene, "menu.json");
    ASSERT_TRUE(built.ok()) << built.error;
    engine::AttachScene(built);
    // Settings go to a file in this test's own temporary folder, so values do not leak from one
    // test to the next.
    engine::SetSettingsStore(std::make_unique<engine::SettingsStore>(temp / "prefs.json"));
  }
  // The store is global and its file lies in `temp`, so it is let go before the fixture's members
  // are destroyed.
  void TearDown() override { engine::SetSettingsStore(nullptr); }

  // Plays the script to its end; the exit code.
  int Play(const std::string& text, bool keepGoing = false) {
    std::string error;
    auto script = runner::ParseScript(text, "play.txt", error);
    // A script that does not parse is a mistake in the test: it is reported as such, and -1
    // matches none of the exit codes the tests expect.
    if (!script) {
      ADD_FAILURE() << error;
      return -1;
    }
    runner::ScriptRunner runner(std::move(*script), frontend, temp.path());
    if (keepGoing) runner.KeepGoing();
    const int code = runner::RunLoop(world, frontend, &runner);
    // Copied out because the runner ends with this call. A run without failure leaves it empty, so
    // nothing remains from an earlier Play().
    failure = runner.failure();
    return code;
  }
  Counter& menu() { return *world.Find("Menu")->GetComponent<Counter>(); }
  Counter& shop() { return *world.Find("Menu/Shop")->GetComponent<LoudCounter>(); }
  Picker& grid() { return *world.Find("Grid")->GetComponent<Picker>(); }

  // Declared first and so destroyed last: the folder outlives the world and the other members.
  engine::testing::ScopedTempFolder temp;
  engine::World world;
  FakeFrontend frontend;
  engine::LogCapture log;
  std::string failure;
};

TEST_F(ScriptRunnerTest, PressTapsTheOneObjectBoundToTheOperation) {
  // Menu is bumped by the first and third line, Shop by the second and fourth. Shop sits at x 2 in
  // the scene, which is 840 on the screen, 200 pixels right of the centre.
  EXPECT_EQ(Play("press Counter.Bump Play\npress LoudCounter.Bump\ntap Menu/Play\ntapxy 840 360"), 0) << failure;
  EXPECT_EQ(menu().bumps, 2);
  EXPECT_EQ(shop().bumps, 2);
}

TEST_F(ScriptRunnerTest, PressGoesThroughTheHitTestSoWhatIsOnTopGetsIt) {
  // Cover is a 3 by 3 box over Play with no button of its own, so it swallows the tap. The script
  // still ends with 0: press vouches for the tap, not for the operation having run.
  world.Find("Menu/Cover")->SetActive(true);
  EXPECT_EQ(Play("press Counter.Bump Play"), 0) << failure;
  EXPECT_EQ(menu().bumps, 0);
}

TEST_F(ScriptRunnerTest, PressFindsEventFieldsOtherThanButtons) {
  EXPECT_EQ(Play("press Counter.Bump Relay"), 0) << failure;
  EXPECT_EQ(menu().bumps, 1);
}

TEST_F(ScriptRunnerTest, WaitRunsFixedFramesAfterAFirstFrame) {
  std::vector<long long> frames;
  // The command refers to this test's local `frames`, so it must be removed before the test
  // returns.
  runner::ScriptCommands::Add("note", [&](const Strings&) {
    frames.push_back(world.time().frameCount);
    return CommandResult::Ok();
  });
  // The first note sees frame 1. Waiting 0.5 seconds adds 30 frames and gives 31, `wait 0` adds
  // none, back takes one and gives 32, and the tap takes two and gives 34. The notes themselves
  // use no frame.
  const int code = Play("note\nwait 0.5\nnote\nwait 0\nback\nnote\ntap Play\nnote");
  runner::ScriptCommands::Remove("note");
  EXPECT_EQ(code, 0) << failure;
  // The scene's first frame runs before the first line; a tap is a press frame and a release frame.
  EXPECT_EQ(frames, (std::vector<long long>{1, 31, 32, 34}));
  EXPECT_EQ(menu().backs, 1);
}

// The loop a browser page drives, one call a frame: after the script's last line the game plays on
// for the player, frame after frame, until the window closes.
TEST_F(ScriptRunnerTest, AWindowPlayedAFrameAtATimeStaysOpenAfterTheLastLine) {
  std::string error;
  auto script = runner::ParseScript("press Counter.Bump Play", "play.txt", error);
  ASSERT_TRUE(script) << error;
  // Makes the frontend report a window; a headless loop would end with the script instead.
  frontend.window = true;
  runner::ScriptRunner runner(std::move(*script), frontend, temp.path());
  runner::FrameLoop loop(world, frontend, &runner);
  // An empty result means the loop goes on; a value is the exit code. Ten frames are well more
  // than the one press needs.
  for (int frame = 0; frame < 10; ++frame) ASSERT_FALSE(loop.Frame()) << "frame " << frame;
  EXPECT_EQ(menu().bumps, 1);
  EXPECT_EQ(runner.state(), runner::ScriptRunner::State::Finished);
  frontend.open = false;
  EXPECT_EQ(loop.Frame(), std::optional<int>(0));
}

// No object is called Nowhere, so the second line would end the run with 2 if it were reached.
TEST_F(ScriptRunnerTest, QuitEndsTheRunBeforeLaterLines) { EXPECT_EQ(Play("quit\ntap Nowhere"), 0); }

struct StopCase {
  const char* script;
  int exitCode;
  const char* message;  // the whole failure starts with it
};

// Takes the parameter through the interface class, as the fixture already is a Test, and so gets
// its scene and Play() unchanged.
class ScriptRunnerStopTest : public ScriptRunnerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ScriptRunnerStopTest, StopsWithTheExitCodeAndNamesTheLine) {
  // Gives a game command all its ways to end: success, a check that failed, an error and a thrown
  // exception, whose text becomes the reason.
  runner::ScriptCommands::Add("check", [](const Strings& args) {
    if (args.empty()) throw std::runtime_error("nothing to check");
    if (args[0] == "fail") return CommandResult::Failed("it did not hold");
    if (args[0] == "error") return CommandResult::Error("it cannot run");
    return CommandResult::Ok();
  });
  const int code = Play(std::string("wait 0.1\n") + GetParam().script + "\nwait 0.1");
  runner::ScriptCommands::Remove("check");
  EXPECT_EQ(code, GetParam().exitCode);
  // Finding the message at position 0 means the failure starts with it; what follows is left open.
  EXPECT_EQ(failure.rfind(GetParam().message, 0), 0u) << failure;
  EXPECT_TRUE(log.contains(failure));
}

// Code 3 stands for a check that did not hold and 2 for a line that could not be carried out.
// Counter.Bump has three candidates: Play, Relay and Shop, whose class derives from Counter;
// Hidden is inactive and does not count. Picker.Pick without a name finds none, since its buttons
// pass themselves and must be told apart by name.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRunnerStopTest,
    ::testing::Values(
        StopCase{"expect-active Hidden", 3, "play.txt:2: expect-active Hidden: Menu/Hidden is inactive"},
        StopCase{"expect-inactive Menu/Play", 3, "play.txt:2: expect-inactive Menu/Play: Menu/Play is active"},
        StopCase{"expect-setting makeUp 1", 3, "play.txt:2: expect-setting makeUp 1: setting 'makeUp' is 0"},
        StopCase{"expect-active Nothing", 2, "play.txt:2: expect-active Nothing: no object 'Nothing'"},
        StopCase{"tap Hidden", 2, "play.txt:2: tap Hidden: no active object 'Hidden'"},
        StopCase{"press Counter.Bump", 2, "play.txt:2: press Counter.Bump: 3 candidates"},
        StopCase{"press Counter.Bump Shop2", 2, "play.txt:2: press Counter.Bump Shop2: no active object bound"},
        StopCase{"press Nobody.Bump", 2, "play.txt:2: press Nobody.Bump: unknown class 'Nobody'"},
        StopCase{"press Counter.Jump", 2, "play.txt:2: press Counter.Jump: Counter has no operation 'Jump'"},
        StopCase{"press Picker.Pick", 2, "play.txt:2: press Picker.Pick: no active object bound to Picker.Pick"},
        StopCase{"press Picker.Pick 3", 2, "play.txt:2: press Picker.Pick 3: no active object bound"},
        StopCase{"expect-sprite Grid/2 girls/lips", 3,
                 "play.txt:2: expect-sprite Grid/2 girls/lips: Grid/2 shows none"},
        StopCase{"expect-sprite Grid/1 none", 2,
                 "play.txt:2: expect-sprite Grid/1 none: Grid/1 has no sprite renderer"},
        StopCase{"expect-sprite Nothing none", 2, "play.txt:2: expect-sprite Nothing none: no object 'Nothing'"},
        StopCase{"check fail", 3, "play.txt:2: check fail: it did not hold"},
        StopCase{"check error", 2, "play.txt:2: check error: it cannot run"},
        StopCase{"check", 2, "play.txt:2: check: nothing to check"}),
    [](const auto& info) { return testnames::Identifier(info.param.script); });

// Kept going, the lines after a failure still run, each failure is logged, and the run ends with
// the exit code and message of the first.
TEST_F(ScriptRunnerTest, KeepingGoingRunsEveryLineAndEndsWithTheFirstFailure) {
  EXPECT_EQ(Play("tap Hidden\npress Counter.Bump Play\nexpect-active Hidden\npress Counter.Bump Play", true), 2);
  EXPECT_EQ(menu().bumps, 2);
  EXPECT_EQ(failure, "play.txt:1: tap Hidden: no active object 'Hidden'");
  EXPECT_TRUE(log.contains("play.txt:3: expect-active Hidden: Menu/Hidden is inactive"));
  // Now the failed check comes first, so the code is 3. Quit still ends a run that keeps going:
  // the press after it is not played and bumps stays at 2.
  EXPECT_EQ(Play("expect-active Hidden\ntap Hidden\nquit\npress Counter.Bump Play", true), 3);
  EXPECT_EQ(menu().bumps, 2);
  // An earlier run's failure does not carry over to a new one.
  EXPECT_EQ(Play("press Counter.Bump Play", true), 0);
}

TEST_F(ScriptRunnerTest, ChecksPassOnTheGamesState) {
  engine::Settings().SetInt("makeUp", 1);
  world.Find("Menu/Hidden")->SetActive(true);
  // dressUp was not set and reads as 0, so a script can check a setting the game has not stored
  // yet.
  EXPECT_EQ(Play("expect-setting makeUp 1\nexpect-setting dressUp 0\nexpect-active Hidden\nexpect-active Menu/Play\n"
                 "expect-inactive Cover"),
            0)
      << failure;
}

TEST_F(ScriptRunnerTest, PressWithANameTapsThatItemAndPassesItAlong) {
  // Without a name, the bare bindings of the operation alone count; the items are told apart by name.
  EXPECT_EQ(Play("press Picker.Pick 2\npress Picker.Pick 1\npress Counter.Bump Play"), 0) << failure;
  // The names arrive in the order of the presses, 2 before 1, which shows that the right button
  // was tapped and passed itself.
  EXPECT_EQ(grid().picked, (Strings{"2", "1"}));
  EXPECT_EQ(menu().bumps, 1);
}

TEST_F(ScriptRunnerTest, ExpectSpriteNamesWhatARendererShows) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "makeup/lips_3";
  auto* renderer = world.Find("Grid/2")->GetComponent<engine::SpriteRenderer>();
  // A renderer without a sprite counts as showing "none", while an object without a renderer is an
  // error, as the stop cases have it.
  EXPECT_EQ(Play("expect-sprite Grid/2 none"), 0) << failure;
  renderer->sprite = sprite;
  EXPECT_EQ(Play("expect-sprite Grid/2 makeup/lips_3"), 0) << failure;
  EXPECT_EQ(Play("expect-sprite Grid/2 makeup/lips_4"), 3);
  EXPECT_EQ(failure,
            "play.txt:1: expect-sprite Grid/2 makeup/lips_4: Grid/2 shows 'makeup/lips_3', not 'makeup/lips_4'");
  // Inactive objects are checked too, as expect-inactive does.
  world.Find("Grid/2")->SetActive(false);
  EXPECT_EQ(Play("expect-sprite Grid/2 makeup/lips_3"), 0) << failure;
}

TEST_F(ScriptRunnerTest, SetSettingStoresAndSavesAtOnce) {
  EXPECT_EQ(Play("set-setting shopingStore 1\nexpect-setting shopingStore 1"), 0) << failure;
  // A second store reads the same file while the first is still in place, so the value must
  // already be on disk and not just in memory.
  EXPECT_EQ(engine::SettingsStore(temp / "prefs.json").GetInt("shopingStore"), 1);
}

TEST_F(ScriptRunnerTest, AGameCommandMayAskForATapThatThenLandsLikeAnyOther) {
  std::vector<long long> frames;
  runner::ScriptCommands::Add("tap-shop", [&](const Strings&) {
    frames.push_back(world.time().frameCount);
    // The command taps nothing itself: it returns a point, and the runner does the pressing there
    // after the command has ended.
    return CommandResult::TapAt(engine::ScreenCentreOf(*world.Find("Menu/Shop")));
  });
  runner::ScriptCommands::Add("note", [&](const Strings&) {
    frames.push_back(world.time().frameCount);
    return CommandResult::Ok();
  });
  // The first tap is asked for in frame 1 and takes two frames, so the note sees 3. The note uses
  // no frame, so the second tap is asked for in 3 as well, and the last note sees 5.
  const int code = Play("tap-shop\nnote\ntap-shop\nnote");
  runner::ScriptCommands::Remove("tap-shop");
  runner::ScriptCommands::Remove("note");
  EXPECT_EQ(code, 0) << failure;
  EXPECT_EQ(shop().bumps, 2);
  EXPECT_EQ(menu().bumps, 0);
  // A press frame and a release frame, as for `tap`.
  EXPECT_EQ(frames, (std::vector<long long>{1, 3, 3, 5}));
}

TEST_F(ScriptRunnerTest, ShotSavesAPngInTheShotsFolder) {
  // The second name lies in a folder that does not exist yet, so the runner has to make it.
  EXPECT_EQ(Play("shot first.png\nshot sub/second.png"), 0) << failure;
  EXPECT_EQ(frontend.captures, 2);
  for (const char* name : {"first.png", "sub/second.png"}) {
    std::ifstream in(temp / name, std::ios::binary);
    // A PNG file starts with eight fixed bytes, of which the second to fourth spell its name. The
    // zeros make the comparison fail cleanly for a file that is missing or too short.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << name;
  }
}

TEST_F(ScriptRunnerTest, AShotThatCannotBeTakenStopsTheRun) {
  // The frontend's own error text ends up as the reason, after the file, line number and command.
  frontend.captureWorks = false;
  EXPECT_EQ(Play("shot first.png"), 2);
  EXPECT_EQ(failure, "play.txt:1: shot first.png: no screen");
}

}  // namespace
