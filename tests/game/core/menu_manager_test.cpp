/*
 * Runs the menu manager through generated scenes and checks its stack, the screens on show and the
 * life-cycle calls they record. MainScene writes the scene as JSON, Start loads it and steps one
 * frame, and Push, Stack and Shown drive and read the manager from then on. The navigation tests
 * run in both modes: Blueprints shows fresh copies of switched-off screens and destroys them,
 * Objects switches the scene's own screens on and off. Further tests cover screens built after the
 * scene starts, failures that must change nothing, and stacks that outlive their scene.
 */
#include "game/core/menu_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/meta/class_builder.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/game_test.h"

using engine::LogCapture;
using engine::LogLevel;
using enginetest::Calls;
using enginetest::CallsWith;
using game::GameManager;
using game::GameState;
using game::MenuManager;
using nlohmann::json;
using Mode = game::MenuManager::Mode;
using Labels = std::vector<std::string>;
using ::testing::UnorderedElementsAreArray;

namespace {

// A screen that records its life-cycle steps under its label, which copies keep.
class RecordingMenu : public game::BaseMenu {
 public:
  // Registered as a scene field in MenuTest, which is how MainScene can set it.
  std::string label;
  void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
  void Start() override { Calls().push_back(label + ":Start"); }
  void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ":OnDestroy"); }
};

// One row of a generated scene: the object's name, which is also its label, the state it answers
// to, and whether it is a popup that leaves the screen below on show.
struct Screen {
  const char* name;
  const char* state;
  bool popup = false;
};
const std::vector<Screen> kScreens = {
    {"Title", "StartGameScene"},       {"Loading", "LoadingScene"}, {"Character", "CharacterSelectionScene"},
    {"Level", "LevelSelectionScene"},  {"MakeUp", "MakeUpScene"},   {"DressUp", "DressUpScene"},
    {"Offer", "SelectionScene", true}, {"Exit", "ExitPanel"},
};

// The main scene: a scaled "Root" canvas for the copies, the blueprints at x = 3 in the world, and
// the two managers.
json MainScene(Mode mode, const std::vector<Screen>& screens = kScreens, bool withGameManager = true) {
  // Fills two lists side by side: the screen objects, and the paths by which the menu manager
  // finds them. Each screen sits at x 1 under a parent at x 2, which gives the 3 in the world.
  json children = json::array(), paths = json::array();
  for (const Screen& s : screens) {
    children.push_back(
        {{"name", s.name},
         {"active", false},
         {"position", {1, 0}},
         {"components", {{{"class", "RecordingMenu"}, {"label", s.name}, {"state", s.state}, {"isPopup", s.popup}}}}});
    paths.push_back(std::string("Screens/") + s.name);
  }
  json objects = {{{"name", "Canvas"}, {"tag", "Root"}, {"scale", 2}},
                  {{"name", "Screens"}, {"position", {2, 0}}, {"children", children}}};
  // Left out when a persistent game manager from an earlier scene is meant to serve this one.
  if (withGameManager)
    objects.push_back(
        {{"name", "Game"}, {"components", {{{"class", "GameManager"}, {"initialState", "StartGameScene"}}}}});
  objects.push_back({{"name", "Menus"},
                     {"components", {{{"class", "MenuManager"}, {"mode", static_cast<int>(mode)}, {"menus", paths}}}}});
  return {{"objects", objects}};
}

class MenuTest : public gametest::GameTest {
 protected:
  // The class must be known before any scene that names it is loaded, and the derived fixtures
  // load theirs in SetUp or in the test, both after this constructor.
  MenuTest() {
    engine::Class<RecordingMenu>("RecordingMenu").base<game::BaseMenu>().field("label", &RecordingMenu::label);
  }

  // Loads the scene and runs the first frame, so the initial screen has had its Start before a
  // test looks. A failed ASSERT leaves this method alone, not the test that called it.
  void Start(Mode mode, const std::vector<Screen>& screens = kScreens) {
    AddScene("main", MainScene(mode, screens).dump());
    ASSERT_TRUE(LoadScene("main"));
    Frame();
  }
  MenuManager& menus() { return *MenuManager::Instance(); }
  GameManager& manager() { return *GameManager::Instance(); }
  // The stack as plain state numbers, bottom first, so an expected value reads as {5, 6, 7}.
  std::vector<int> Stack() {
    std::vector<int> out;
    for (GameState g : menus().navigationStack) out.push_back(static_cast<int>(g));
    return out;
  }
  // The labels of the screens on show; switched-off screens and blueprints do not appear. The
  // order is that of the search, so lists of several are compared unordered.
  Labels Shown() {
    Labels out;
    for (RecordingMenu* m : world.FindObjectsOfType<RecordingMenu>()) out.push_back(m->label);
    return out;
  }
  // Pushes the states within one frame and steps once at the end, so a screen that is covered by
  // the next push goes before it has had a Start.
  void Push(std::initializer_list<GameState> states) {
    for (GameState g : states) menus().PushMenu(g);
    Frame();
  }
};

class NavigationTest : public MenuTest, public ::testing::WithParamInterface<Mode> {
 protected:
  void SetUp() override { Start(GetParam()); }
  bool blueprints() const { return GetParam() == Mode::Blueprints; }
};

TEST_P(NavigationTest, StartShowsOnlyTheInitialScreen) {
  EXPECT_EQ(Stack(), std::vector<int>{5});
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Title"}));
  EXPECT_EQ(manager().Stack_Peek, GameState::StartGameScene);
  // One Start in both modes: neither the hidden screens nor the blueprint behind the copy may
  // start.
  EXPECT_EQ(CallsWith(":Start"), Labels{"Title:Start"});
}

TEST_P(NavigationTest, TitleLoadingCharacterAndBackToTheTitle) {
  Push({GameState::LoadingScene, GameState::CharacterSelectionScene});
  EXPECT_EQ(Stack(), (std::vector<int>{5, 6, 7}));
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Character"}));
  EXPECT_EQ(manager().Stack_Peek, GameState::CharacterSelectionScene);

  // Takes two entries off in one call and shows the title beneath them.
  menus().PopMenuToState(GameState::StartGameScene);
  Frame();
  EXPECT_EQ(Stack(), std::vector<int>{5});
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Title"}));
  EXPECT_EQ(manager().Stack_Peek, GameState::StartGameScene);
  // A fresh copy does its set-up again; the screen itself starts only once.
  EXPECT_EQ(CallsWith("Title:Start").size(), blueprints() ? 2u : 1u);
  // Three copies have gone: the title when Loading was pushed, Loading when Character was pushed,
  // and Character on the way back. Objects mode only hides its screens.
  EXPECT_EQ(CallsWith(":OnDestroy").size(), blueprints() ? 3u : 0u);
}

TEST_P(NavigationTest, PopupLeavesTheScreenBelowAndComesBackToTheSameOne) {
  Push({GameState::LoadingScene, GameState::SelectionScene});
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Loading", "Offer"}));
  // Kept to compare later: a rebuilt copy would have another address and a second Start.
  game::BaseMenu* below = menus().ShownMenu(GameState::LoadingScene);

  menus().PopMenu();
  Frame();
  EXPECT_EQ(Stack(), (std::vector<int>{5, 6}));
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Loading"}));
  EXPECT_EQ(menus().ShownMenu(GameState::LoadingScene), below);
  EXPECT_EQ(CallsWith("Loading:Start").size(), 1u);
  EXPECT_EQ(manager().Stack_Peek, GameState::LoadingScene);
}

TEST_P(NavigationTest, FullScreenOverAPopupHidesOnlyThePopup) {
  Push({GameState::LoadingScene, GameState::SelectionScene, GameState::CharacterSelectionScene});
  // The popup's state, 1, stays on the stack although its screen is hidden. The push hides just
  // the screen on top, so Loading remains on show.
  EXPECT_EQ(Stack(), (std::vector<int>{5, 6, 1, 7}));
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Loading", "Character"}));
}

TEST_P(NavigationTest, PopToTheStateOnTopShowsItAgain) {
  game::BaseMenu* before = menus().ShownMenu(GameState::StartGameScene);
  // Drops the calls made during loading, so that the lists below hold the effect of this one pop.
  Calls().clear();
  menus().PopMenuToState(GameState::StartGameScene);
  Frame();
  EXPECT_EQ(Stack(), std::vector<int>{5});
  if (blueprints()) {
    EXPECT_NE(menus().ShownMenu(GameState::StartGameScene), before);
    // The old copy is switched off and the new one on at once. Start and the destruction of the
    // old copy follow, in that order.
    EXPECT_EQ(Calls(), (Labels{"Title:OnDisable", "Title:OnEnable", "Title:Start", "Title:OnDestroy"}));
  } else {
    EXPECT_EQ(menus().ShownMenu(GameState::StartGameScene), before);
    EXPECT_EQ(Calls(), (Labels{"Title:OnDisable", "Title:OnEnable"}));
  }
}

TEST_P(NavigationTest, PopToStateStopsAtTheTopmostEntry) {
  Push({GameState::LoadingScene, GameState::CharacterSelectionScene, GameState::LevelSelectionScene,
        GameState::MakeUpScene, GameState::LevelSelectionScene, GameState::DressUpScene});
  // LevelSelectionScene (8) is on the stack twice. The search goes from the top, so only the entry
  // above the upper 8 is removed.
  menus().PopMenuToState(GameState::LevelSelectionScene);
  Frame();
  EXPECT_EQ(Stack(), (std::vector<int>{5, 6, 7, 8, 9, 8}));
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Level"}));
  EXPECT_EQ(manager().Stack_Peek, GameState::LevelSelectionScene);
}

TEST_P(NavigationTest, BackKeyPopsOrAloneOpensTheExitPanel) {
  struct Case {
    std::vector<GameState> pushed;
    std::vector<int> after;
  };
  // With the title alone the key pushes the exit panel, state 3; with more on the stack it takes
  // the top entry off.
  const Case cases[] = {
      {{}, {5, 3}},
      {{GameState::LoadingScene}, {5}},
      {{GameState::LoadingScene, GameState::CharacterSelectionScene}, {5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pushed.size());
    // Brings the stack back to the title alone, whatever the case before left on it, such as {5,
    // 3} after the first.
    menus().PopMenuToState(GameState::StartGameScene);
    for (GameState g : c.pushed) menus().PushMenu(g);
    Frame();
    // The key is only fed in here; the menu manager acts on it during the frame that follows.
    engine::Input::FeedBackKey();
    Frame();
    EXPECT_EQ(Stack(), c.after);
    EXPECT_EQ(Shown().size(), 1u);
  }
}

// The screens of a scene whose "Screens" hold nothing but them are built after it starts: the
// first when the start shows it, each other as it is first asked for or as the frames build it.
class LaterScreensTest : public MenuTest {
 protected:
  void SetUp() override {
    // Four screens, two of which claim the same state; the lines below add a blueprint left
    // switched on and a path that leads nowhere. The index 1 is the "Screens" object, and the menu
    // manager is the last object of the scene.
    json scene = MainScene(Mode::Blueprints, {{"Title", "StartGameScene"},
                                              {"Loading", "LoadingScene"},
                                              {"Level", "LevelSelectionScene"},
                                              {"Map", "LevelSelectionScene"}});
    // Building children later is for a parent that holds nothing but them, so its position has to
    // go.
    scene["objects"][1].erase("position");
    scene["objects"][1]["children"][2]["active"] = true;  // a blueprint left on
    scene["objects"].back()["components"][0]["menus"].push_back("Screens/Missing");
    AddScene("main", scene.dump());
    // Set before the tests load the scene, since loading is what decides which children to put
    // off.
    engine::SceneManager::SetChildrenBuiltLater({"Screens"});
  }
};

TEST_F(LaterScreensTest, AScreenAskedForBeforeTheFramesBuiltItIsBuiltThenAndTheRestWait) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
  EXPECT_EQ(engine::SceneManager::PendingParts(), 3);  // the title only, for the start
  EXPECT_EQ(Shown(), Labels{"Title"});
  menus().PushMenu(GameState::LoadingScene);
  // The push itself builds the screen it needs; Level and Map are still waiting.
  EXPECT_EQ(engine::SceneManager::PendingParts(), 2);
  Frame();
  EXPECT_EQ(Shown(), Labels{"Loading"});
  // The push came before the first frame, so the title was replaced before its Start could run.
  EXPECT_EQ(CallsWith(":Start"), Labels{"Loading:Start"});
}

TEST_F(LaterScreensTest, ScreensArrivingAreRegisteredInTheListsOrderAndSwitchedOffBeforeTheyStart) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
  // Capturing begins after the load, so the lines counted below come from building the remaining
  // screens.
  LogCapture log;
  // As the first frames build them; the path naming nothing refuses the scene (below).
  EXPECT_FALSE(engine::SceneManager::BuildAllParts());
  EXPECT_EQ(engine::SceneManager::PendingParts(), 0);
  Frame();
  // Level was left switched on in the scene, yet it must not start: it is a blueprint and is
  // switched off on arrival.
  EXPECT_EQ(CallsWith(":Start"), Labels{"Title:Start"});
  EXPECT_EQ(Shown(), Labels{"Title"});
  // As in a scene built whole, the second screen of a state is left out with a line; a path that
  // names nothing refuses the scene with the line its load would have given.
  ASSERT_EQ(log.count(LogLevel::Error), 2);
  // Entries count from 0: Title, Loading, Level and Map are 0 to 3, so the missing path is entry
  // 4. Its line comes second, after the one about the repeated state.
  EXPECT_EQ(log.lines()[1].text, "main.json: Menus: MenuManager.menus: entry 4: no object 'Screens/Missing'");
  EXPECT_TRUE(engine::SceneManager::PartFailed());
  menus().PushMenu(GameState::LevelSelectionScene);
  Frame();
  // Level stands before Map in the list and therefore keeps the state they share.
  EXPECT_EQ(Shown(), Labels{"Level"});
}

INSTANTIATE_TEST_SUITE_P(Modes, NavigationTest, ::testing::Values(Mode::Blueprints, Mode::Objects),
                         [](const auto& info) { return info.param == Mode::Blueprints ? "Blueprints" : "Objects"; });

TEST_F(MenuTest, CopiesGoUnderRootAtTheBlueprintsPlaceAndSize) {
  Start(Mode::Blueprints);
  game::BaseMenu* shown = menus().ShownMenu(GameState::StartGameScene);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->gameObject().parent(), world.Find("Canvas"));
  // The world position is kept: 2 from the parent plus 1 of its own. Taken as a local position
  // under the canvas, which is scaled by 2, it would come out at 6.
  EXPECT_FLOAT_EQ(shown->transform().position().x, 3.0f);
  // The local scale is the blueprint's own 1, not the 0.5 that would cancel out the canvas.
  EXPECT_FLOAT_EQ(shown->transform().localScale.x, 1.0f);
  EXPECT_FALSE(world.Find("Screens/Title")->activeSelf());
}

// Each failure logs one error and leaves the stack and the screens as they were.
TEST_F(MenuTest, FailuresChangeNothing) {
  struct Case {
    const char* name;
    std::function<void(MenuManager&)> act;
    const char* error;
  };
  // The cases share one world and run in this order. Once a case has taken the Root tag away it is
  // not given back, so a case that needs the root has to stand before those two.
  const Case cases[] = {
      {"pop with one entry", [](MenuManager& m) { m.PopMenu(); }, "PopMenu"},
      {"pop to a state not on the stack", [](MenuManager& m) { m.PopMenuToState(GameState::MakeUpScene); },
       "MakeUpScene is not on the stack"},
      {"push without a screen", [](MenuManager& m) { m.PushMenu(GameState::PhotoShoot); },
       "no screen is registered for state PhotoShoot"},
      {"push without a root",
       [this](MenuManager& m) {
         world.Find("Canvas")->tag = "Untagged";
         m.PushMenu(GameState::LoadingScene);
       },
       "Root"},
      // The screen on top is hidden first, so even its own state needs a fresh copy.
      {"push the screen on top again without a root",
       [this](MenuManager& m) {
         world.Find("Canvas")->tag = "Untagged";
         m.PushMenu(GameState::StartGameScene);
       },
       "Root"},
  };
  Start(Mode::Blueprints);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // The same copy must still be there afterwards. An equal label would not be enough, since a
    // rebuilt title carries it too.
    game::BaseMenu* before = menus().ShownMenu(GameState::StartGameScene);
    // Run through Guard, an act that fails ends as a logged error, and the checks below still get
    // their turn.
    world.Guard(&menus(), c.name, [&] { c.act(menus()); });
    Frame();
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    // Together with the total of one above, this shows that the expected error is the only one.
    EXPECT_EQ(log.count(LogLevel::Error, c.error), 1);
    EXPECT_EQ(Stack(), std::vector<int>{5});
    EXPECT_EQ(menus().ShownMenu(GameState::StartGameScene), before);
    EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Title"}));
  }
}

TEST_F(MenuTest, DuplicateStateKeepsTheFirstScreen) {
  LogCapture log;
  json scene =
      MainScene(Mode::Objects, {{"Title", "StartGameScene"}, {"Loading", "LoadingScene"}, {"Spare", "LoadingScene"}});
  scene["objects"][1]["children"][2]["active"] = true;  // the scene left the spare one switched on
  AddScene("main", scene.dump());
  ASSERT_TRUE(LoadScene("main"));
  Frame();
  // The screen that loses the state is switched off as well; otherwise it would stay on show with
  // no entry on the stack.
  EXPECT_FALSE(world.Find("Screens/Spare")->activeSelf());
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Title"}));
  EXPECT_EQ(log.count(LogLevel::Error, "'Screens/Spare' has state LoadingScene, already taken by 'Screens/Loading'"),
            1);
  // The state still works and leads to the first screen that claimed it.
  Push({GameState::LoadingScene});
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Loading"}));
}

TEST_F(MenuTest, DefaultBackAloneWithNoExitPanelChangesNothing) {
  // With one screen there is nothing to pop and no exit panel to push, so the back key runs into
  // the missing screen. The title must survive that.
  Start(Mode::Blueprints, {{"Title", "StartGameScene"}});
  LogCapture log;
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_EQ(log.count(LogLevel::Error, "no screen is registered for state ExitPanel"), 1);
  EXPECT_EQ(Stack(), std::vector<int>{5});
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Title"}));
}

// The stack of a scene that is left waits in the game manager until the scene comes back.
TEST_F(MenuTest, LeavingTheSceneKeepsItsStackForItsReturn) {
  // The game manager lives in a scene of its own and is persistent, so it outlasts the scene
  // changes below and can hold the saved stack.
  AddScene("boot", R"({"objects": [{"name": "Game", "persistent": true,
                        "components": [{"class": "GameManager", "initialState": "StartGameScene"}]}]})");
  AddScene("main", MainScene(Mode::Blueprints, kScreens, false).dump());
  AddScene("other", R"({"objects": []})");
  ASSERT_TRUE(LoadScene("boot"));
  ASSERT_TRUE(LoadScene("main"));
  Push({GameState::LoadingScene, GameState::CharacterSelectionScene});

  ASSERT_TRUE(LoadScene("other"));
  auto& saved = manager().navigationManager.navigationStacks;
  // Checked before the index below, which would otherwise add an empty entry under that name.
  ASSERT_TRUE(saved.contains("main"));
  EXPECT_EQ(saved["main"].size(), 3u);

  // MainMenuScene is not on the saved stack, so any push made while restoring would overwrite it
  // and show.
  manager().Stack_Peek = GameState::MainMenuScene;
  Calls().clear();
  ASSERT_TRUE(LoadScene("main"));
  Frame();
  EXPECT_EQ(Stack(), (std::vector<int>{5, 6, 7}));
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Character"}));
  // Only the top screen is built again; the two entries below it return as states alone.
  EXPECT_EQ(CallsWith(":Start"), Labels{"Character:Start"});
  // The saved stack is handed back once and then dropped.
  EXPECT_FALSE(saved.contains("main"));
  EXPECT_EQ(manager().Stack_Peek, GameState::MainMenuScene);  // restoring is not a push
}

TEST_F(MenuTest, PurgeEmptiesTheStackOnlyWithoutASavedOne) {
  Start(Mode::Objects);
  Push({GameState::LoadingScene});
  // An entry for the scene now loaded, put in by hand, is enough to make the purge do nothing. Its
  // content is not taken over either.
  manager().navigationManager.navigationStacks["main"] = {GameState::MakeUpScene};
  menus().PurgeNavigationStack();
  EXPECT_EQ(Stack(), (std::vector<int>{5, 6}));

  manager().navigationManager.navigationStacks.clear();
  menus().PurgeNavigationStack();
  EXPECT_TRUE(Stack().empty());
  EXPECT_THAT(Shown(), UnorderedElementsAreArray(Labels{"Loading"}));  // no screen is hidden or shown
}

}  // namespace
