/*
 * Follows the make-up scene through time and checks what shows at each step, from the girl's
 * layers at set-up to the finishing buttons and the leave dialog. A typical timed test opens the
 * screen, notes the clock, calls an operation and runs on to just before and just after the moment
 * something should change. Times are mostly counted from the pick or the set-up rather than from
 * the previous check, so frame steps don't add up. The parameterised suites run one body over the
 * categories or a list of cases, with expected names taken from kCategories.
 */
#include "game/minigames/makeup/make_up_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/meta/event.h"
#include "engine/object/transform.h"
#include "engine/physics/button.h"
#include "engine/platform/log.h"
#include "make_up_fixture.h"

using game::GameState;
using gametest::Category;
using gametest::DiskPeek;
using gametest::ItemArgument;
using gametest::kCategories;

namespace {

// Checks come in pairs around a change: a sparkle of 1.5 s is looked at after 1.45 s and again
// after 1.55 s.
constexpr double kSlack = 0.05;  // a few frames either side of a due time

// The values are positions in kCategories, so both must keep the same order.
enum CategoryIndex { EyeLens, CheekShade, EyeShade, Lipstick, Hair, Necklace, Gift, Earring, Lashes };

class MakeUpSceneTest : public gametest::MakeUpTest {
 protected:
  int Count(const std::string& clip) {
    const auto s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), clip));
  }
  // The closed eyes are a layer of their own, and that layer being active is the sign of a blink.
  bool Closed() { return On("Girl/EyeBlink"); }
  float AlphaOf(const std::string& path) { return Obj(path).GetComponent<engine::SpriteRenderer>()->color.a; }
  template <class T>
  T& TweenOf(const std::string& path) {
    return *Obj(path).GetComponent<T>();
  }
  // Gives the whole row in the order of kCategories, so a comparison also catches a tick that came
  // on for the wrong category.
  std::vector<bool> Ticks() {
    std::vector<bool> out;
    for (const Category& c : kCategories) out.push_back(On(std::string("Ticks/") + c.name));
    return out;
  }
  std::vector<GameState> StackNow() { return Stack(); }
};

// ---- set-up --------------------------------------------------------------------------------------

struct GirlCase {
  const char* name;
  int selected;
};

class SetUpTest : public MakeUpSceneTest, public ::testing::WithParamInterface<GirlCase> {};

TEST_P(SetUpTest, TheGirlsOwnLayersAndTheSharedEyes) {
  // Capturing starts before Open, because the line looked for is written during set-up.
  engine::LogCapture log;
  Open(GetParam().selected);
  const std::string g = std::string("girls/") + GetParam().name;
  EXPECT_EQ(SpriteOf("Girl/EyeFront"), g + "_iris");
  EXPECT_EQ(SpriteOf("Girl/Body"), g + "_skin");
  EXPECT_EQ(SpriteOf("Girl/EyeBrows"), g + "_brows");
  EXPECT_EQ(SpriteOf("Girl/Lips"), g + "_lips");
  EXPECT_EQ(SpriteOf("Girl/Cloth"), g + "_outfit");
  EXPECT_EQ(SpriteOf("Girl/EyeBlink"), g + "_eyes_closed");
  EXPECT_EQ(SpriteOf("Girl/Hair"), g + "_hair");
  // The whites and the plain lashes come from the first girl's list for every girl.
  EXPECT_EQ(SpriteOf("Girl/EyeBehind"), "girls/eye_whites");
  EXPECT_EQ(SpriteOf("Girl/EyeLash"), "girls/lashes");
  EXPECT_TRUE(log.contains("Selected Character : " + std::to_string(GetParam().selected)));
  // The whole list is compared, so a click or sparkle played during set-up would fail as well.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"music_game"});
  // Nothing is done yet, nothing ticked, no finishing button.
  EXPECT_EQ(Ticks(), std::vector<bool>(9, false));
  EXPECT_FALSE(On("Next"));
  EXPECT_FALSE(On("DressUp"));
}

INSTANTIATE_TEST_SUITE_P(Girls, SetUpTest,
                         ::testing::Values(GirlCase{"sophia", 1}, GirlCase{"emma", 2}, GirlCase{"olivia", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeUpSceneTest, WithNoGirlPickedTheScenesOwnLayersStay) {
  engine::LogCapture log;
  Open(0);
  for (const char* layer : {"EyeFront", "Body", "EyeBrows", "Lips", "Cloth", "EyeBlink", "Hair"})
    EXPECT_EQ(SpriteOf(std::string("Girl/") + layer), "ui/star") << layer;
  EXPECT_EQ(SpriteOf("Girl/EyeBehind"), "girls/eye_whites");
  EXPECT_EQ(SpriteOf("Girl/EyeLash"), "girls/lashes");
  EXPECT_FALSE(log.contains("Selected Character"));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The eyes close at 0.5 s, open at 1.0 s and stay open for 2.5 s, so a round takes 3 s and the
// second blink runs from 3.5 s to 4.0 s. The table samples 0.05 s to either side of these four
// changes.
TEST_F(MakeUpSceneTest, SheBlinksHalfASecondAfterEveryTwoAndAHalf) {
  Open();
  const struct {
    double at;
    bool closed;
  } timeline[] = {{0.45, false}, {0.55, true}, {0.95, true}, {1.05, false},
                  {3.45, false}, {3.55, true}, {3.95, true}, {4.05, false}};
  for (const auto& t : timeline) {
    RunTo(opened, t.at);
    EXPECT_EQ(Closed(), t.closed) << "at " << t.at << " s";
  }
}

// ---- category buttons ------------------------------------------------------------------------------

TEST_F(MakeUpSceneTest, ACategoryButtonSlidesItsGridInAndEveryOtherOut) {
  Open();
  const auto gridX = [&](const Category& c) { return Obj(std::string(c.name) + "Grid").transform().localPosition.x; };
  Call("EyeShadesClick");
  // The slide takes 0.3 s, so after half a second the grids have come to rest.
  RunTo(Now(), 0.5);
  // The names are compared as pointers, which is enough here because both sides read the same
  // array entry.
  for (const Category& c : kCategories)
    EXPECT_FLOAT_EQ(gridX(c), c.name == kCategories[EyeShade].name ? 4 : 12) << c.name;
  Call("OnGiftPress");
  RunTo(Now(), 0.5);
  for (const Category& c : kCategories) EXPECT_FLOAT_EQ(gridX(c), c.name == kCategories[Gift].name ? 4 : 12) << c.name;
  // Pressed again while its grid is in, the grid stays in.
  Call("OnGiftPress");
  RunTo(Now(), 0.5);
  EXPECT_FLOAT_EQ(gridX(kCategories[Gift]), 4);
  EXPECT_EQ(Count("click"), 3);
}

// ---- item picks ---------------------------------------------------------------------------------

class ItemTest : public MakeUpSceneTest, public ::testing::WithParamInterface<int> {};

// Picture, stored number, tick and sound are checked with no frame in between, so the pick has to
// do them within the call. The button named "3" shows picture 3 and stores 2.
TEST_P(ItemTest, AnItemPutsItsLayerOnRecordsItAndTicksTheCategory) {
  const Category& c = kCategories[GetParam()];
  Open();
  auto manager = game::GameManager::Instance();
  Pick(c, "3");
  EXPECT_EQ(SpriteOf(std::string("Girl/") + c.target), std::string("makeup/") + c.prefix + "_3");
  EXPECT_EQ((*manager).*(c.field), 2);
  std::vector<bool> ticks(9, false);
  ticks[GetParam()] = true;
  EXPECT_EQ(Ticks(), ticks);
  EXPECT_EQ(Count("sparkle"), 1);
  if (GetParam() == Lipstick) {
    EXPECT_EQ(SpriteOf("Girl/LipstickTool"), "makeup/lipstick_3");
  }
  // The item named "1" is the first of the list and writes 0.
  RunTo(Now(), 4.5);
  // The 4.5 s before this pick outlast the longest sequence, the eye shade's 4.05 s, so the second
  // pick starts from rest.
  Pick(c, "1");
  EXPECT_EQ(SpriteOf(std::string("Girl/") + c.target), std::string("makeup/") + c.prefix + "_1");
  EXPECT_EQ((*manager).*(c.field), 0);
  EXPECT_EQ(Ticks(), ticks);
}

TEST_P(ItemTest, TheItemButtonsOfTheGridCallTheItemOperationWithThemselves) {
  const Category& c = kCategories[GetParam()];
  Open();
  // Takes the last button from the loaded scene, so a wrong target or operation in its binding
  // shows up. Without a binding the loop would do nothing, and the picture check after it would
  // fail.
  engine::GameObject& item = Obj(std::string(c.name) + "Grid/" + std::to_string(gametest::Items(c)));
  // The grid's buttons are bound by the scene; pressing the last one picks the last item.
  for (const auto& binding : item.GetComponent<engine::Button>()->onClick.bindings) {
    EXPECT_EQ(binding.operation, c.item);
    engine::CallOperation(*binding.target.get(), binding.operation, binding.argument);
  }
  EXPECT_EQ(SpriteOf(std::string("Girl/") + c.target),
            std::string("makeup/") + c.prefix + "_" + std::to_string(gametest::Items(c)));
}

INSTANTIATE_TEST_SUITE_P(Categories, ItemTest, ::testing::Range(0, 9),
                         [](const auto& info) { return std::string(kCategories[info.param].name); });

// A category whose sparkle starts with the pick itself: sparkles holds the object paths that
// switch together, and lasts is the time until they go off.
struct SparkleCase {
  const char* name;
  int category;
  std::vector<std::string> sparkles;
  double lasts;
};

class SparkleTest : public MakeUpSceneTest, public ::testing::WithParamInterface<SparkleCase> {
 protected:
  bool Sparkling() {
    // The two flags differ when some sparkles are on and others off: one on and one off gives all
    // = false and any = true, which fails the check below.
    bool all = true, any = false;
    for (const auto& s : GetParam().sparkles) {
      all = all && On(s);
      any = any || On(s);
    }
    EXPECT_EQ(all, any) << "the sparkles of one pick go on and off together";
    return all;
  }
};

TEST_P(SparkleTest, SparklesFromThePickForTheirTime) {
  Open();
  const double picked = Now();
  Pick(GetParam().category, 2);
  EXPECT_TRUE(Sparkling());
  RunTo(picked, GetParam().lasts - kSlack);
  EXPECT_TRUE(Sparkling());
  RunTo(picked, GetParam().lasts + kSlack);
  EXPECT_FALSE(Sparkling());
}

// The second pick comes 0.7 s after the first, whose end at 1.5 s would fall 0.8 s into the new
// sparkle, or 0.3 s for the gift with its 1.0 s. Still sparkling just before the new end means the
// old timer is gone.
TEST_P(SparkleTest, ASecondPickRestartsTheSparkleFromThatPick) {
  Open();
  Pick(GetParam().category, 2);
  RunTo(Now(), 0.7);
  const double again = Now();
  Pick(GetParam().category, 4);
  EXPECT_TRUE(Sparkling());
  RunTo(again, GetParam().lasts - kSlack);
  EXPECT_TRUE(Sparkling()) << "the first pick's end was cancelled";
  RunTo(again, GetParam().lasts + kSlack);
  EXPECT_FALSE(Sparkling());
}

INSTANTIATE_TEST_SUITE_P(
    Categories, SparkleTest,
    ::testing::Values(SparkleCase{"EyeLens", EyeLens, {"Girl/EyeFront/particleOne", "Girl/EyeFront/particleTwo"}, 1.5},
                      SparkleCase{"Hair", Hair, {"Girl/Hair/particleOne"}, 1.5},
                      SparkleCase{"Necklace", Necklace, {"Girl/Necklace/particleOne"}, 1.5},
                      SparkleCase{"Gift", Gift, {"Girl/Gift/particleOne"}, 1.0},
                      SparkleCase{"Earring", Earring, {"Girl/Earing/particleOne", "Girl/Earing/particleTwo"}, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

// A pick runs in two stages, brushes for 1.5 s and then sparkles until 3.0 s. The second pick
// comes at 2.0 s, so on the first pick's clock its stages change at 3.5 s and end at 5.0 s.
TEST_F(MakeUpSceneTest, CheekShadeBrushesFirstThenSparklesAndASecondPickStartsOver) {
  Open();
  const auto brushes = [&] {
    EXPECT_EQ(On("Girl/CheekShade/toolOne"), On("Girl/CheekShade/toolTwo"));
    return On("Girl/CheekShade/toolOne");
  };
  const auto sparkles = [&] {
    EXPECT_EQ(On("Girl/CheekShade/particleOne"), On("Girl/CheekShade/particleTwo"));
    return On("Girl/CheekShade/particleOne");
  };
  const double picked = Now();
  Pick(CheekShade, 2);
  EXPECT_TRUE(brushes());
  EXPECT_FALSE(sparkles());
  RunTo(picked, 1.5 - kSlack);
  EXPECT_TRUE(brushes());
  EXPECT_FALSE(sparkles());
  RunTo(picked, 1.5 + kSlack);
  EXPECT_FALSE(brushes());
  EXPECT_TRUE(sparkles());
  // A second pick while the sparkles show: they go at once, the brushes come back, all from the start.
  RunTo(picked, 2.0);
  const double again = Now();
  Pick(CheekShade, 5);
  EXPECT_TRUE(brushes());
  EXPECT_FALSE(sparkles());
  EXPECT_EQ(SpriteOf("Girl/CheekShade"), "makeup/blush_5");
  // This is about 1.05 s into the second pick, where its brushes still have to be at work.
  RunTo(picked, 3.0 + kSlack);  // the first pick's sparkles would have ended here
  EXPECT_TRUE(brushes());
  EXPECT_FALSE(sparkles());
  RunTo(again, 1.5 + kSlack);
  EXPECT_FALSE(brushes());
  EXPECT_TRUE(sparkles());
  RunTo(again, 3.0 - kSlack);
  EXPECT_TRUE(sparkles());
  RunTo(again, 3.0 + kSlack);
  EXPECT_FALSE(sparkles());
}

TEST_F(MakeUpSceneTest, EyeShadeClosesTheEyesUntilTheShadeIsOnAndTheBlinkingResumes) {
  Open();
  RunTo(opened, 0.2);  // eyes open, the first blink still to come
  ASSERT_FALSE(Closed());
  const double picked = Now();
  Pick(EyeShade, 2);
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(On("Girl/EyeShades/toolShade"));
  EXPECT_TRUE(AnimatorAt("Girl/EyeShades/toolShade").enabled());
  EXPECT_FLOAT_EQ(AlphaOf("Girl/EyeShades"), 0) << "the new shade waits for the tool";
  EXPECT_FALSE(On("Girl/EyeShades/particleOne"));
  // The blink loop is stopped: the scheduled blink would have opened the eyes at 1.0 s.
  RunTo(opened, 1.2);
  EXPECT_TRUE(Closed());
  RunTo(picked, 2.05 - kSlack);
  EXPECT_TRUE(On("Girl/EyeShades/toolShade"));
  EXPECT_NE(Obj("Girl/EyeShades/toolShade").transform().localPosition.x, 0) << "the tool is at work";
  RunTo(picked, 2.05 + kSlack);
  EXPECT_FALSE(On("Girl/EyeShades/toolShade"));
  EXPECT_FALSE(AnimatorAt("Girl/EyeShades/toolShade").enabled());
  EXPECT_FLOAT_EQ(Obj("Girl/EyeShades/toolShade").transform().localPosition.x, 0) << "back to its start pose";
  EXPECT_TRUE(On("Girl/EyeShades/particleOne"));
  EXPECT_TRUE(On("Girl/EyeShades/particleTwo"));
  EXPECT_TRUE(Closed());
  // A half-second fade that starts as the tool goes at 2.05 s is over by 2.55 s, well before this
  // check.
  RunTo(picked, 3.0);
  EXPECT_FLOAT_EQ(AlphaOf("Girl/EyeShades"), 1) << "the shade has faded in";
  RunTo(picked, 3.55 - kSlack);
  EXPECT_TRUE(On("Girl/EyeShades/particleOne"));
  RunTo(picked, 3.55 + kSlack);
  EXPECT_FALSE(On("Girl/EyeShades/particleOne"));
  EXPECT_TRUE(Closed());
  RunTo(picked, 4.05 - kSlack);
  EXPECT_TRUE(Closed());
  RunTo(picked, 4.05 + kSlack);
  EXPECT_FALSE(Closed());
  RunTo(picked, 6.55 - kSlack);
  EXPECT_FALSE(Closed());
  RunTo(picked, 6.55 + kSlack);
  EXPECT_TRUE(Closed());
  RunTo(picked, 7.05 + kSlack);
  EXPECT_FALSE(Closed());
}

// The pick is made in mid-blink to show that the eyes open at once instead of waiting for the
// loop. The tool then works until 1.5 s and the sparkles run until 3.0 s.
TEST_F(MakeUpSceneTest, LashesOpenTheEyesAndTheBlinkingResumesAfterThem) {
  Open();
  RunTo(opened, 0.7);  // in the middle of the first blink
  ASSERT_TRUE(Closed());
  const double picked = Now();
  Pick(Lashes, 4);
  EXPECT_FALSE(Closed());
  EXPECT_TRUE(On("Girl/EyeLash/toolEyeLash"));
  EXPECT_TRUE(AnimatorAt("Girl/EyeLash/toolEyeLash").enabled());
  EXPECT_FLOAT_EQ(AlphaOf("Girl/EyeLash"), 0);
  EXPECT_EQ(SpriteOf("Girl/EyeLash"), "makeup/lashes_4");
  RunTo(picked, 1.5 - kSlack);
  EXPECT_TRUE(On("Girl/EyeLash/toolEyeLash"));
  EXPECT_FALSE(On("Girl/EyeLash/particleOne"));
  RunTo(picked, 1.5 + kSlack);
  EXPECT_FALSE(On("Girl/EyeLash/toolEyeLash"));
  EXPECT_FALSE(AnimatorAt("Girl/EyeLash/toolEyeLash").enabled());
  EXPECT_TRUE(On("Girl/EyeLash/particleOne"));
  EXPECT_TRUE(On("Girl/EyeLash/particleTwo"));
  RunTo(picked, 3.0 - kSlack);
  EXPECT_TRUE(On("Girl/EyeLash/particleOne"));
  EXPECT_FLOAT_EQ(AlphaOf("Girl/EyeLash"), 1);
  RunTo(picked, 3.0 + kSlack);
  EXPECT_FALSE(On("Girl/EyeLash/particleOne"));
  // The old loop would have closed them at 3.5 s after set-up; the next blink is 5.6 s after the pick.
  RunTo(opened, 3.5 + kSlack);
  // The pick came 0.7 s after set-up and the clock has passed 3.05 s after the pick, so it stands
  // near 3.75 s after set-up. That is inside the blink from 3.5 s to 4.0 s which the old loop
  // would have made.
  EXPECT_FALSE(Closed());
  RunTo(picked, 5.6 - kSlack);
  EXPECT_FALSE(Closed());
  RunTo(picked, 5.6 + kSlack);
  EXPECT_TRUE(Closed());
  RunTo(picked, 6.1 + kSlack);
  EXPECT_FALSE(Closed());
}

// The sequence hangs on the tool's position tween: its end calls OnLipstickToolComplete, and from
// there the sparkle shows, the lips fade in and the tool shrinks.
TEST_F(MakeUpSceneTest, TheLipstickGoesOnWhenTheToolHasPassedOverTheLips) {
  Open();
  const double picked = Now();
  Pick(Lipstick, 5);
  EXPECT_EQ(SpriteOf("Girl/Lips"), "makeup/lips_5");
  EXPECT_EQ(SpriteOf("Girl/LipstickTool"), "makeup/lipstick_5");
  // The whole colour is compared, so the layer must be plain white with alpha 0, ready for the
  // fade.
  EXPECT_EQ(Obj("Girl/Lips").GetComponent<engine::SpriteRenderer>()->color, engine::Color(1, 1, 1, 0));
  EXPECT_EQ(TweenOf<engine::TweenScale>("Girl/LipstickTool").direction(), 1) << "the tool grows in";
  EXPECT_TRUE(TweenOf<engine::TweenPosition>("Girl/LipstickTool").enabled()) << "and moves over the lips";
  EXPECT_FALSE(On("Girl/Lips/particleOne"));
  RunTo(picked, 1.2 - kSlack);  // the tool's movement takes 1.2 s
  EXPECT_FALSE(On("Girl/Lips/particleOne")) << "no sparkle before the movement ends";
  EXPECT_FLOAT_EQ(AlphaOf("Girl/Lips"), 0);
  RunTo(picked, 1.2 + kSlack);
  // Taken about 0.05 s after the movement's real end. The 1.5 s sparkle therefore ends near 1.45 s
  // on this clock, which is why the check before its end allows two kSlack and looks at 1.4 s.
  const double done = Now();
  EXPECT_TRUE(On("Girl/Lips/particleOne"));
  EXPECT_EQ(TweenOf<engine::TweenScale>("Girl/LipstickTool").direction(), -1) << "the tool shrinks away";
  RunTo(done, 1.0);
  EXPECT_FLOAT_EQ(AlphaOf("Girl/Lips"), 1) << "the new lips have faded in";
  EXPECT_FLOAT_EQ(Obj("Girl/LipstickTool").transform().localScale.x, 0);
  RunTo(done, 1.5 - 2 * kSlack);
  EXPECT_TRUE(On("Girl/Lips/particleOne"));
  RunTo(done, 1.5 + kSlack);
  EXPECT_FALSE(On("Girl/Lips/particleOne"));
}

// ---- completion ---------------------------------------------------------------------------------

class CompletionTest : public MakeUpSceneTest, public ::testing::WithParamInterface<int> {};

// A scene that counted picks instead of categories would fail here: the first round gives eight,
// and the first repeat would be the ninth. The pauses and the 3 s wait give a wrongly started
// timer time to show the buttons.
TEST_P(CompletionTest, EightCategoriesNeverShowTheFinishingButtonsTheNinthWithinASecond) {
  Open();
  const int last = GetParam();
  // Every category but the last one, each picked twice, a while apart.
  for (int round = 0; round < 2; ++round)
    for (int c = 0; c < 9; ++c) {
      if (c == last) continue;
      Pick(c, 1 + round);
      RunTo(Now(), 0.6);
    }
  RunTo(Now(), 3);
  EXPECT_FALSE(On("Next"));
  EXPECT_FALSE(On("DressUp"));
  const double picked = Now();
  Pick(last, 2);
  // The buttons come after a delay, so they must still be off right after the ninth category.
  EXPECT_FALSE(On("Next"));
  RunTo(picked, 1.0 + kSlack);
  EXPECT_TRUE(On("Next"));
  EXPECT_TRUE(On("DressUp"));
  // Nothing on the screen hides them again.
  Pick(last, 3);
  RunTo(Now(), 4);
  EXPECT_TRUE(On("Next"));
  EXPECT_TRUE(On("DressUp"));
}

INSTANTIATE_TEST_SUITE_P(LastCategory, CompletionTest, ::testing::Range(0, 9),
                         [](const auto& info) { return std::string(kCategories[info.param].name); });

struct FinishCase {
  const char* name;
  const char* button;
  // A negative value leaves the key unset.
  int storedBefore;  // "isMakeUpDone" before the make-up
  int dressUp, isMakeUpDone;
  GameState next;
};

class FinishTest : public MakeUpSceneTest, public ::testing::WithParamInterface<FinishCase> {};

// The order of steps is the point: earlier progress is stored before the screen opens, the button
// is called, and one frame later the next screen has started and read the file. Its note must be
// the sole entry in seen.
TEST_P(FinishTest, StoresTheProgressAndSavesItBeforeTheNextScreen) {
  if (GetParam().storedBefore >= 0) engine::Settings().SetInt("isMakeUpDone", GetParam().storedBefore);
  Open();
  // Nine picks in the same instant, with their sequences still running, are enough to bring the
  // buttons up.
  for (int c = 0; c < 9; ++c) Pick(c, 2);
  RunTo(Now(), 1.1);
  ASSERT_TRUE(On("Next"));
  const int sounds = static_cast<int>(Sounds().size());
  Call(GetParam().button);
  Frame();
  const std::vector<std::pair<int, int>> seen = {{GetParam().dressUp, GetParam().isMakeUpDone}};
  EXPECT_EQ(DiskPeek::seen, seen) << "what the next screen found on disk when it started";
  // The next screen goes on top and the make-up screen stays beneath it, so with Next the map is
  // on the stack twice.
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::StartGameScene, GameState::CharacterSelectionScene,
                                             GameState::LevelSelectionScene, GameState::MakeUpScene, GetParam().next}));
  EXPECT_EQ(static_cast<int>(Sounds().size()), sounds) << "neither button plays a sound";
}

// Next sets dressUp and leaves isMakeUpDone alone: 0 when it was unset, 1 when it was stored
// before. The dress-up button sets both to 1.
INSTANTIATE_TEST_SUITE_P(
    Buttons, FinishTest,
    ::testing::Values(FinishCase{"NextToTheMap", "OnNextButtonPress", -1, 1, 0, GameState::LevelSelectionScene},
                      FinishCase{"NextKeepsAnEarlierMakeUp", "OnNextButtonPress", 1, 1, 1,
                                 GameState::LevelSelectionScene},
                      FinishCase{"StraightToDressUp", "OnDressUpButtonPress", -1, 1, 1, GameState::DressUpScene}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeUpSceneTest, TheChoicesStayInTheGameManagerForTheDressUp) {
  Open();
  // Button numbers in the order of kCategories: the 10 is for hair and is expected back as 9. Each
  // category must have at least as many items as its number here.
  const int picks[9] = {2, 6, 1, 4, 10, 3, 5, 6, 2};
  for (int c = 0; c < 9; ++c) {
    Pick(c, picks[c]);
    RunTo(Now(), 0.2);
  }
  auto manager = game::GameManager::Instance();
  for (int c = 0; c < 9; ++c) EXPECT_EQ((*manager).*(kCategories[c].field), picks[c] - 1) << kCategories[c].name;
  Call("OnDressUpButtonPress");
  Frame();
  // Checked again once the next screen is up, so neither leaving nor that screen's start may reset
  // the choices.
  for (int c = 0; c < 9; ++c) EXPECT_EQ((*manager).*(kCategories[c].field), picks[c] - 1) << kCategories[c].name;
}

// ---- the leave dialog ---------------------------------------------------------------------------------

TEST_F(MakeUpSceneTest, TheBackKeyAsksBeforeLeavingAndNoStaysWithEverythingKept) {
  Open();
  Pick(Hair, 7);
  // Held for the whole test, because the factor, running from 0 to 1 over the 0.4 s slide, tells
  // whether the slide went on or began anew.
  auto& slide = TweenOf<engine::TweenPosition>("Dialog");
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dim"));
  EXPECT_TRUE(On("Dialog"));
  RunTo(Now(), 0.2);
  const float halfway = slide.tweenFactor();
  EXPECT_GT(halfway, 0.2f);
  // A second back key while it shows changes nothing.
  engine::Input::FeedBackKey();
  Frame();
  // A slide restarted by the second key would be near 0 here, below the value noted before.
  EXPECT_GT(slide.tweenFactor(), halfway);
  EXPECT_EQ(Stack().back(), GameState::MakeUpScene);
  Call("No");
  // No frame runs between the call and these checks, so No has to hide the dialog and rewind its
  // slide by itself.
  EXPECT_FALSE(On("Dim"));
  EXPECT_FALSE(On("Dialog"));
  EXPECT_FLOAT_EQ(slide.tweenFactor(), 0);
  EXPECT_FLOAT_EQ(Obj("Dialog").transform().localPosition.y, -8);
  EXPECT_EQ(SpriteOf("Girl/Hair"), "makeup/hair_7");
  EXPECT_TRUE(On("Ticks/Hair"));
  // Asked again, the dialog slides in from its start.
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dialog"));
  EXPECT_LT(slide.tweenFactor(), 0.1f);
}

// Before Yes the stack holds start, selection, map, make-up, dress-up and make-up. Yes has to drop
// the three screens above the map, not just the top one.
TEST_F(MakeUpSceneTest, YesGoesBackToTheMapPastOtherScreensAndStoresNothing) {
  Open();
  Pick(Necklace, 3);
  auto menus = game::MenuManager::Instance();
  // Another screen between the map and this one: a fresh make-up screen over a dress-up.
  menus->PushMenu(GameState::DressUpScene);
  menus->PushMenu(GameState::MakeUpScene);
  Frame();
  engine::Input::FeedBackKey();
  Frame();
  Call("Yes");
  Frame();
  EXPECT_EQ(Stack(), (std::vector<GameState>{GameState::StartGameScene, GameState::CharacterSelectionScene,
                                             GameState::LevelSelectionScene}));
  // Only the game manager's defaults are stored.
  EXPECT_EQ(engine::Settings().GetInt("dressUp"), 0);
  EXPECT_EQ(engine::Settings().GetInt("isMakeUpDone"), 0);
  // Button 3 on the first make-up screen stored 2, and neither the second screen's set-up nor Yes
  // may clear it.
  EXPECT_EQ(game::GameManager::Instance()->necklace, 2) << "the make-up so far stays for the dress-up";
}

// ---- item names that are not one of the grid's --------------------------------------------------------

struct BadName {
  // Names the test, since GoogleTest doesn't accept an empty name or signs such as - and + there.
  const char* label;
  const char* name;
};

class BadItemTest : public MakeUpSceneTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(BadItemTest, IsRefusedWithAnErrorLineAndChangesNothing) {
  Open();
  auto manager = game::GameManager::Instance();
  // Picks in this test should store nothing, so a 4 that changes gives away a refused call that
  // still wrote its number.
  manager->eye = 4;
  manager->lipstick = 4;
  const int sounds = static_cast<int>(Sounds().size());
  engine::GameObject* item = world.CreateObject(GetParam().name);
  engine::LogCapture log;
  engine::CallOperation(*Screen(), "GridEyeClick", ItemArgument(item));
  engine::CallOperation(*Screen(), "GridLipstickClick", ItemArgument(item));
  EXPECT_EQ(log.count(engine::LogLevel::Error, "GridEyeClick"), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "GridLipstickClick"), 1);
  EXPECT_EQ(manager->eye, 4);
  EXPECT_EQ(manager->lipstick, 4);
  EXPECT_EQ(SpriteOf("Girl/EyeFront"), "girls/sophia_iris");
  EXPECT_EQ(SpriteOf("Girl/Lips"), "girls/sophia_lips");
  EXPECT_FLOAT_EQ(AlphaOf("Girl/Lips"), 1);
  EXPECT_EQ(Ticks(), std::vector<bool>(9, false));
  EXPECT_EQ(static_cast<int>(Sounds().size()), sounds);
  // A refusal must leave no timer behind either, or something would change on screen later.
  EXPECT_FALSE(Screen()->IsInvoking("NextScene"));
  EXPECT_FALSE(Screen()->IsInvoking("EyeFrontParticleOff"));
}

// "+1", "1x" and " 1" are forms that std::stoi would read as 1, and the eleven-digit number
// doesn't fit a 32-bit int. "7" is past the end as long as both categories have at most six items.
INSTANTIATE_TEST_SUITE_P(Names, BadItemTest,
                         ::testing::Values(BadName{"Zero", "0"}, BadName{"PastTheEnd", "7"}, BadName{"Negative", "-1"},
                                           BadName{"Word", "abc"}, BadName{"Empty", ""}, BadName{"Plus", "+1"},
                                           BadName{"TrailingLetter", "1x"}, BadName{"LeadingSpace", " 1"},
                                           BadName{"TooBig", "99999999999"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MakeUpSceneTest, AnItemOperationWithoutAnObjectIsRefused) {
  Open();
  engine::LogCapture log;
  // The argument is of kind Object but holds null, so the operation has to test it before reading
  // a name.
  engine::CallOperation(*Screen(), "GridHairClick", ItemArgument(nullptr));
  EXPECT_EQ(log.count(engine::LogLevel::Error, "GridHairClick"), 1);
  EXPECT_EQ(SpriteOf("Girl/Hair"), "girls/sophia_hair");
}

}  // namespace
