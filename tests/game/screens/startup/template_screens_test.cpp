/*
 * Checks four simple template screens: a main menu, a selection, a game-play screen and a dummy.
 * Each test picks the screen to start on, then moves by calling the screens' button handlers or
 * feeding the back key, running frames so that the menu stack and the newly shown screen catch up.
 * The effects under Managers are observed from outside: praise as short-lived copies among the
 * root objects, level-completed as an object switched on and off.
 */
#include "game/screens/startup/template_screens.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "screens_test.h"
#include "support/test_names.h"

using game::GameState;
using Stack_ = game::NavigationStack;

namespace {

constexpr const char* kTemplates = R"(
  {"name": "Menu", "components": [{"class": "MainMenuScene", "state": "MainMenuScene"}]},
  {"name": "Selection", "components": [{"class": "SelectionScene", "state": "SelectionScene"}]},
  {"name": "Play", "components": [{"class": "Gameplay", "state": "GamePlayScene"}]},
  {"name": "Dummy", "components": [{"class": "DummyScene", "state": "DummyScene"}]})";
const std::vector<std::string> kMenus = {"Screens/Menu", "Screens/Selection", "Screens/Play", "Screens/Dummy"};

class TemplateScreensTest : public gametest::ScreensTest {
 protected:
  // The initial state decides which screen lies at the bottom of the stack, so it has to name one
  // of the states in kTemplates.
  void Start(const std::string& initialState) {
    LoadMain(kTemplates, kMenus, initialState);
    Frame();  // the first screen's start step
  }
  void Back() {
    engine::Input::FeedBackKey();
    Frame();
    Frame();  // the screen shown by the back key starts
  }
  // Throws instead of returning null, so a test that expects the wrong screen fails with a message
  // and does not crash on the reference.
  template <class T>
  T& Screen(GameState state) {
    T* screen = Shown<T>(state);
    if (!screen) throw std::runtime_error("screen not on show");
    return *screen;
  }
  bool LevelCompletedOn() { return world.Find("Managers/Done")->activeSelf(); }
  // Counts active copies at the root of the world. The original lies under Managers and has no
  // "(Clone)" suffix, so it is not included.
  std::vector<engine::GameObject*> PraiseCopies() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* o : world.roots())
      if (o->name == "Praise(Clone)" && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
};

TEST_F(TemplateScreensTest, MainMenuShowsThePraiseAtTheOriginForFiveSeconds) {
  Start("MainMenuScene");
  const double started = engine::Clock().time;
  const auto copies = PraiseCopies();
  ASSERT_EQ(copies.size(), 1u);
  const engine::Vec3 at = copies[0]->transform().position();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_FLOAT_EQ(at.z, 0);
  EXPECT_FALSE(world.Find("Managers/Praise")->activeSelf());  // a copy, not the effect itself
  // The copy is sampled 0.1 s either side of its five-second life.
  RunUntil(started + 4.9);
  EXPECT_EQ(PraiseCopies().size(), 1u);
  RunUntil(started + 5.1);
  EXPECT_TRUE(PraiseCopies().empty());
}

// Both keep the back key to themselves: a log line and no navigation.
class CustomBackTest : public TemplateScreensTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CustomBackTest, BackOnlyWritesItsLogLine) {
  Start(GetParam());
  // The stack is copied before the key press, so the comparison works for either starting screen.
  const Stack_ before = Stack();
  engine::LogCapture log;
  Back();
  EXPECT_EQ(log.count(engine::LogLevel::Info, "Custom Back Button Implementation"), 1);
  EXPECT_EQ(Stack(), before);
  // With one screen on the stack an ordinary back key might open the exit panel instead of
  // popping, which the unchanged stack alone would not reveal.
  EXPECT_EQ(game::MenuManager::Instance()->ShownMenu(GameState::ExitPanel), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, CustomBackTest, ::testing::Values("MainMenuScene", "DummyScene"),
                         [](const auto& info) { return testnames::Identifier(info.param); });

TEST_F(TemplateScreensTest, SelectionKeepsLevelCompletedOnWhileItShows) {
  Start("MainMenuScene");
  Screen<game::MainMenuScene>(GameState::MainMenuScene).Play();
  Frame();
  EXPECT_EQ(Stack(), (Stack_{GameState::MainMenuScene, GameState::SelectionScene}));
  EXPECT_TRUE(LevelCompletedOn());

  Back();  // pops, then switches the effect off
  EXPECT_EQ(Stack(), (Stack_{GameState::MainMenuScene}));
  EXPECT_FALSE(LevelCompletedOn());

  Screen<game::MainMenuScene>(GameState::MainMenuScene).Play();
  Frame();
  EXPECT_TRUE(LevelCompletedOn());
  // The effect is checked before the next frame, which shows that GoAhead switches it off itself
  // and does not leave it to the screen change. The stack is compared after the frame, when the
  // push has been carried out.
  Screen<game::SelectionScene>(GameState::SelectionScene).GoAhead();
  EXPECT_FALSE(LevelCompletedOn());
  Frame();
  EXPECT_EQ(Stack(), (Stack_{GameState::MainMenuScene, GameState::SelectionScene, GameState::GamePlayScene}));

  Back();  // the game-play screen has the ordinary back: one screen down
  EXPECT_EQ(Stack(), (Stack_{GameState::MainMenuScene, GameState::SelectionScene}));
  EXPECT_TRUE(LevelCompletedOn());  // the selection started again

  Screen<game::SelectionScene>(GameState::SelectionScene).GoAhead();
  Frame();
  Screen<game::Gameplay>(GameState::GamePlayScene).Play();
  Frame();
  // Looks at just the top of the stack, since what matters here is that Play on the game-play
  // screen leads to the selection.
  EXPECT_EQ(Stack().back(), GameState::SelectionScene);
}

TEST_F(TemplateScreensTest, FinishedTestLogsTheTextTheNumberAndTheObjectName) {
  Start("MainMenuScene");
  engine::GameObject& hello = *world.Find("Root");
  engine::LogCapture log;
  Screen<game::MainMenuScene>(GameState::MainMenuScene).OnFinishedTest("tween", 42, &hello);
  Screen<game::MainMenuScene>(GameState::MainMenuScene).OnFinishedTest(&hello);
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) lines.push_back(line.text);
  // The two calls together must give these three lines in this order. Comparing the whole list
  // also rules out extra log lines.
  EXPECT_EQ(lines, (std::vector<std::string>{"tween and 42", "Root", "Root"}));
}

}  // namespace
