/*
 * Plays the photo shoot on the small test screen, from set-up through choosing a magazine and
 * taking the photo to leaving. Open loads the scene, hands a hidden girl to the game manager and
 * pushes the map and then the shoot; it has to come first, since the other helpers look up parts
 * of the shown screen. The tests then press buttons or call the handlers directly and move time
 * on, checking just before and just after each delay. Waits are measured from a stored moment, so
 * several checks of one sequence share the same zero.
 */
#include "game/minigames/photoshoot/photo_shoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/button.h"
#include "engine/physics/collider.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/minigames/minigames_test.h"
#include "photo_shoot_screen.h"

using game::GameState;
using game::PhotoShoot;

namespace {

// The object and everything below it, active or not.
void ForEachPart(engine::GameObject& object, const std::function<void(engine::GameObject&)>& fn) {
  fn(object);
  for (engine::GameObject* child : object.transform().children()) ForEachPart(*child, fn);
}

// A part's name without the marks that copies add.
std::string Key(const engine::GameObject& o) {
  std::string name = o.name;
  // Removes every mark, 7 characters at a time, because a copy of a copy carries two:
  // "GirlSource(Clone)(Clone)" becomes "GirlSource". Only then do the parts of the master and of
  // her copies share one key.
  for (std::size_t at; (at = name.find("(Clone)")) != std::string::npos;) name.erase(at, 7);
  return name;
}

class PhotoShootTest : public gametest::MiniGamesTest {
 protected:
  // The photo shoot over the map, with the game manager holding a dressed girl as the dress-up
  // leaves her: a hidden copy at the top of the scene.
  void Open(bool withGirl = true) {
    // The scene has to be loaded before the girl can be copied, and she has to be with the game
    // manager before the shoot is pushed, because its set-up looks for her there.
    LoadMain(phototest::Screens(), phototest::Menus());
    if (withGirl) {
      engine::GameObject* girl = engine::Instantiate(*world.Find("Screens/GirlSource"));
      girl->SetActive(false);
      game::GameManager::Instance()->DressUpCharacter = girl;
      master = girl;
    }
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    game::MenuManager::Instance()->PushMenu(GameState::PhotoShoot);
    Frame();
    // Taken after the first frame, when the shoot has been set up; the blink times count from
    // here.
    opened = Now();
  }
  PhotoShoot* Shoot() { return Shown<PhotoShoot>(GameState::PhotoShoot); }
  engine::GameObject& At(const std::string& path) { return In(Shoot(), path); }
  bool On(const std::string& path) { return At(path).activeSelf(); }
  template <class T>
  T& Get(const std::string& path, std::size_t index = 0) {
    // The index counts components of this one type in the order the scene text lists them. A
    // missing one throws from at() and fails the test instead of reading past the end.
    return *At(path).GetComponents<T>().at(index);
  }
  // Two magazines pressed, the light in place, the camera armed.
  void ArmCamera(const char* first = "OnMagzineTwoPress", const char* second = nullptr) {
    // Calls the handlers directly and then MagGotWaySmall, which the light would call at the end
    // of its move, so that a test need not wait the 0.5 s.
    engine::CallOperation(*Shoot(), first, {});
    if (second) engine::CallOperation(*Shoot(), second, {});
    Shoot()->MagGotWaySmall();
  }
  engine::GameObject* CoverGirl(const std::string& cover) { return At(cover).FindChild("GirlSource(Clone)(Clone)"); }
  int GirlsOn(const std::string& cover) {
    int n = 0;
    // Counts by the start of the name, so a copy is found however many clone marks it has, and a
    // second girl on the same cover shows up as 2.
    for (const engine::GameObject* child : At(cover).transform().children()) n += child->name.find("GirlSource") == 0;
    return n;
  }

  // Stays empty after Open(false). Otherwise it is the girl the copies are compared with.
  engine::Ref<engine::GameObject> master;
  double opened = 0;
};

TEST_F(PhotoShootTest, SetUpPutsACopyOfTheDressedGirlOnTheSet) {
  Open();
  engine::GameObject* girl = Shoot()->childObject.get();
  ASSERT_NE(girl, nullptr);
  // The set must show a copy: the pose, parent and drawing orders are changed on her, and the
  // master has to survive for the next visit.
  EXPECT_NE(girl, master.get());
  EXPECT_EQ(girl->parent(), &At("Set"));
  EXPECT_TRUE(girl->activeSelf());
  EXPECT_TRUE(engine::ApproxEqual(girl->transform().localScale, engine::Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_TRUE(engine::ApproxEqual(girl->transform().localPosition, engine::Vec3{-0.12f, -0.18f, 0}));
  // The blink has to work on the copy's own eyes, not on those of the hidden master.
  EXPECT_EQ(Shoot()->eyeBlinkCopy.get(), girl->FindChild("eyeBlink"));
  EXPECT_EQ(SpriteName(*girl->Find("dress")), SpriteName(*master->Find("dress")));
  // The game manager's girl stays where the dress-up left her.
  EXPECT_EQ(game::GameManager::Instance()->DressUpCharacter.get(), master.get());
  EXPECT_EQ(master->parent(), nullptr);
  EXPECT_FALSE(master->activeSelf());
  EXPECT_EQ(Sounds().front(), "music_menu");
  EXPECT_FALSE(Shoot()->isMagOne || Shoot()->isMagTwo || Shoot()->isMagThree || Shoot()->isMagOneOne ||
               Shoot()->isMagTwoTwo || Shoot()->isMagThreeThree);
}

TEST_F(PhotoShootTest, WithoutADressedGirlSetUpStopsWithAnError) {
  engine::LogCapture log;
  Open(false);
  // Exactly one error, and no blinking left scheduled for a girl who does not exist.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "dressed girl"), 1);
  EXPECT_FALSE(Shoot()->IsInvoking("BlinkOnOne"));
}

TEST_F(PhotoShootTest, TheGirlOnTheSetBlinksAndKeepsBlinkingAfterSheLeft) {
  Open();
  engine::GameObject& eyes = *Shoot()->eyeBlinkCopy;
  // The eyeBlink object shows the closed eyes. The checks lie 0.05 s around the changes: off at
  // 0.45, on at 0.55, off again at 1.05.
  RunFor(opened, 0.45);
  EXPECT_FALSE(eyes.activeSelf());
  RunFor(opened, 0.55);
  EXPECT_TRUE(eyes.activeSelf());
  RunFor(opened, 1.05);
  EXPECT_FALSE(eyes.activeSelf());
  // Hiding the girl must not end the cycle. The check at 3.55 reads activeSelf, the object's own
  // switch, which still changes while its parent is off.
  Shoot()->childObject->SetActive(false);
  RunFor(opened, 3.55);
  EXPECT_TRUE(eyes.activeSelf());
}

// ---- magazines -----------------------------------------------------------------------------

struct MagazineCase {
  const char* name;
  const char* operation;
  const char* magazine;
  std::vector<std::string> moved;  // the other two, whose position tween plays forward
  const char* log;
  const char* cover;
};

class MagazineTest : public PhotoShootTest, public ::testing::WithParamInterface<MagazineCase> {};

// Follows one choice in two steps: first what the press alone does, then what MagGotWaySmall does
// once the light is in place.
TEST_P(MagazineTest, APressMovesTheOthersAndTheLightAndTheChoiceArmsTheCamera) {
  const MagazineCase& c = GetParam();
  Open();
  engine::LogCapture log;
  // Goes through the button, so the operation named in the scene text is tested along with the
  // handler.
  At(c.magazine).GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(log.contains(c.log));
  EXPECT_EQ(Sounds().back(), "click");
  // The pressed magazine stops taking taps, while the other two still accept them; FirstPressTest
  // covers what a second press leads to.
  EXPECT_FALSE(Get<engine::BoxCollider2D>(c.magazine).enabled());
  EXPECT_TRUE(Get<engine::TweenPosition>("StudioLight").enabled());
  for (const char* mag : {"MagOne", "MagTwo", "MagThree"}) {
    // The list holds std::string, so this compares text and not pointers. For MagOne pressed,
    // MagTwo and MagThree give true and MagOne gives false.
    const bool moved = std::find(c.moved.begin(), c.moved.end(), mag) != c.moved.end();
    EXPECT_EQ(Get<engine::TweenPosition>(mag).enabled(), moved) << mag;
    EXPECT_EQ(Get<engine::BoxCollider2D>(mag).enabled(), mag != std::string(c.magazine)) << mag;
  }

  Shoot()->MagGotWaySmall();
  for (const char* mag : {"MagOne", "MagTwo", "MagThree"}) {
    // Index 0 is the idle pulse and index 1 the shrinking. The pulse has to stop, as both tweens
    // drive the same scale.
    EXPECT_FALSE(Get<engine::TweenScale>(mag, 0).enabled()) << mag;
    EXPECT_TRUE(Get<engine::TweenScale>(mag, 1).enabled()) << mag;
    EXPECT_EQ(Get<engine::TweenScale>(mag, 1).direction(), 1) << mag;
  }
  // Only magazine one moves forward when it is chosen.
  EXPECT_EQ(Get<engine::TweenPosition>("MagOne", 1).enabled(), std::string(c.magazine) == "MagOne");
  EXPECT_TRUE(On("Camera"));
  EXPECT_TRUE(On("ViewFinder"));
  // Arming leaves the plain flags down and raises the one doubled flag of the chosen cover: after
  // magazine two, isMagTwo is false and isMagTwoTwo is true.
  EXPECT_FALSE(Shoot()->isMagOne || Shoot()->isMagTwo || Shoot()->isMagThree);
  EXPECT_EQ(Shoot()->isMagOneOne, std::string(c.cover) == "CoverOne");
  EXPECT_EQ(Shoot()->isMagTwoTwo, std::string(c.cover) == "CoverTwo");
  EXPECT_EQ(Shoot()->isMagThreeThree, std::string(c.cover) == "CoverThree");
}

INSTANTIATE_TEST_SUITE_P(
    Three, MagazineTest,
    ::testing::Values(
        MagazineCase{"One", "OnMagzineOnePress", "MagOne", {"MagTwo", "MagThree"}, "One is Press", "CoverOne"},
        MagazineCase{"Two", "OnMagzineTwoPress", "MagTwo", {"MagOne", "MagThree"}, "Two is Press", "CoverTwo"},
        MagazineCase{"Three", "OnMagzineThreePress", "MagThree", {"MagOne", "MagTwo"}, "Three is Press", "CoverThree"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FirstPressCase {
  const char* name;
  const char* first;
  const char* second;
  const char* cover;
};

class FirstPressTest : public PhotoShootTest, public ::testing::WithParamInterface<FirstPressCase> {};

// The order is one, two, three, whatever was pressed first. Both cases press three first, so a
// rule of "first pressed wins" would fail them.
TEST_P(FirstPressTest, OfTwoPressedMagazinesTheFirstInTheirOrderWins) {
  Open();
  ArmCamera(GetParam().first, GetParam().second);
  Shoot()->OnCameraClick();
  // The cover comes 2 s after the camera, so 2.1 is just past it.
  RunFor(Now(), 2.1);
  EXPECT_EQ(GirlsOn(GetParam().cover), 1);
  for (const char* cover : {"CoverOne", "CoverTwo", "CoverThree"})
    EXPECT_EQ(GirlsOn(cover), cover == std::string(GetParam().cover) ? 1 : 0) << cover;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FirstPressTest,
    ::testing::Values(FirstPressCase{"ThreeThenOne", "OnMagzineThreePress", "OnMagzineOnePress", "CoverOne"},
                      FirstPressCase{"ThreeThenTwo", "OnMagzineThreePress", "OnMagzineTwoPress", "CoverTwo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoShootTest, NoMagazinePressedArmsNothingAndNoCoverComes) {
  Open();
  Shoot()->MagGotWaySmall();
  EXPECT_FALSE(On("Camera"));
  EXPECT_FALSE(On("ViewFinder"));
  // Called directly, since the inactive camera offers no button to tap. Without a choice the click
  // must schedule nothing, and the girl is still on the set after 2.5 s, when a cover would long
  // have come.
  Shoot()->OnCameraClick();
  RunFor(Now(), 2.5);
  EXPECT_FALSE(Shoot()->IsInvoking("NextLevel"));
  EXPECT_TRUE(On("Set/GirlSource(Clone)(Clone)"));
}

TEST_F(PhotoShootTest, TheLightArrivingShrinksTheMagazines) {
  Open();
  Shoot()->OnMagzineThreePress();
  // Nothing calls MagGotWaySmall here: the light's own onFinished entry has to do it. The camera
  // is still off at 0.45 s and on at 0.55 s.
  RunFor(Now(), 0.45);
  EXPECT_FALSE(On("Camera"));
  RunFor(Now(), 0.1);  // the light's move (0.5 s) has ended
  EXPECT_TRUE(On("Camera"));
  EXPECT_TRUE(Shoot()->isMagThreeThree);
}

TEST_F(PhotoShootTest, TappingTheViewFinderStopsItAndTheHint) {
  Open();
  ArmCamera();
  At("ViewFinder").GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(On("Hand"));
  // The view finder sways from the start by an enabled tween, so finding it disabled shows that
  // the tap stopped it.
  EXPECT_FALSE(Get<engine::TweenPosition>("ViewFinder").enabled());
}

// ---- the photo -----------------------------------------------------------------------------

TEST_F(PhotoShootTest, CoverTwoSecondsAfterTheCameraAndTheEndButtonsAtThreePointTwo) {
  Open();
  ArmCamera();
  // All later waits count from this tap, so the second tap at 0.3 s does not shift them.
  const double tap = Now();
  At("Camera").GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Sounds().back(), "sparkle");
  EXPECT_TRUE(On("Flash"));
  EXPECT_FALSE(On("ViewFinder"));
  RunFor(tap, 0.3);
  Shoot()->OnCameraClick();  // a second quick tap
  // The flash lasts 1 s, checked at 0.95 and 1.05. When it goes, the camera and the magazines go
  // too and the light plays its move in reverse, but the girl stays on the set until the cover
  // comes.
  RunFor(tap, 0.95);
  EXPECT_TRUE(On("Flash"));
  RunFor(tap, 1.05);
  EXPECT_FALSE(On("Flash"));
  EXPECT_FALSE(On("Camera"));
  EXPECT_FALSE(On("MagOne") || On("MagTwo") || On("MagThree"));
  EXPECT_EQ(Get<engine::TweenPosition>("StudioLight").direction(), -1);
  EXPECT_TRUE(On("Set/GirlSource(Clone)(Clone)"));
  RunFor(tap, 1.95);
  EXPECT_EQ(GirlsOn("CoverTwo"), 0);
  RunFor(tap, 2.05);
  EXPECT_EQ(GirlsOn("CoverTwo"), 1);
  EXPECT_TRUE(Get<engine::TweenScale>("CoverTwo").enabled());
  // The girl on the set goes as the one on the cover appears, so the two are not seen together.
  EXPECT_FALSE(On("Set/GirlSource(Clone)(Clone)"));
  EXPECT_FALSE(On("SetHand"));
  // The end buttons come at 3.2 s, 1.2 s after the cover.
  RunFor(tap, 3.15);
  EXPECT_FALSE(On("Next"));
  EXPECT_FALSE(On("Shop"));
  RunFor(tap, 3.25);
  EXPECT_TRUE(On("Next"));
  EXPECT_TRUE(On("Shop"));
  // Had the second tap run a sequence of its own, another girl would have been added at about 2.3
  // s, well before this check.
  RunFor(tap, 6);
  EXPECT_EQ(GirlsOn("CoverTwo"), 1);  // one flash, one cover
  EXPECT_FALSE(Shoot()->isMagTwoTwo);
}

TEST_F(PhotoShootTest, TheCoverGirlPosesWithOpenEyesAndStillArmsAboveTheCover) {
  Open();
  std::map<std::string, int> before;
  ForEachPart(*master, [&](engine::GameObject& o) {
    // Keyed by name alone, so tagged parts must have different names; with a shared name the later
    // one would overwrite the earlier.
    if (o.tag == "character") before[Key(o)] = Order(o);
  });
  ArmCamera("OnMagzineOnePress");
  RunUntil(opened + 0.6);  // the girl on the set has her eyes closed at the photo
  Shoot()->OnCameraClick();
  RunFor(Now(), 2.05);
  // In spite of its name this field is not tied to magazine one: the tests of the shipped screens
  // read it for the other covers too.
  engine::GameObject* girl = Shoot()->magOneChild.get();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->parent(), &At("CoverOne"));
  EXPECT_TRUE(girl->activeSelf());
  // Large in the middle of the cover, nearly upright.
  EXPECT_TRUE(engine::ApproxEqual(girl->transform().localScale, engine::Vec3{0.95f, 0.95f, 0.95f}));
  EXPECT_TRUE(engine::ApproxEqual(girl->transform().localPosition, engine::Vec3{0.54f, -0.2f, 0}));
  EXPECT_TRUE(engine::ApproxEqual(girl->transform().localEulerAngles, engine::Vec3{0, 0, 3.0f}));
  // Closed eyes would stay on the cover for good if the copy took over the blink as it stood at
  // the photo.
  EXPECT_FALSE(girl->FindChild("eyeBlink")->activeSelf());
  EXPECT_FALSE(girl->FindChild("leftHand")->GetComponent<engine::TweenRotation>()->enabled());
  engine::GameObject& raised = *girl->Find("rightSholder/rightHand");
  EXPECT_TRUE(raised.activeSelf());
  EXPECT_FALSE(raised.GetComponent<engine::TweenRotation>()->enabled());

  // 450 times, once: the cover girl's active parts; the hidden ones and the other girls keep theirs.
  ForEachPart(*girl, [&](engine::GameObject& o) {
    if (o.tag != "character") return;
    // The cover is drawn at order 30, so a part of order 1 ends at 450 and lies above it.
    // Multiplying twice would give 202500, which this check would catch.
    const int expected = o.activeInHierarchy() ? before.at(Key(o)) * 450 : before.at(Key(o));
    EXPECT_EQ(Order(o), expected) << o.name;
  });
  EXPECT_EQ(Order(*girl->FindChild("shadow")), 0);
  ForEachPart(*Shoot()->childObject, [&](engine::GameObject& o) {
    if (o.tag == "character") {
      EXPECT_EQ(Order(o), before.at(Key(o))) << o.name;
    }
  });
  // The master must keep her orders, because the next shoot copies her again and would multiply
  // values that were already raised.
  ForEachPart(*master, [&](engine::GameObject& o) {
    if (o.tag == "character") {
      EXPECT_EQ(Order(o), before.at(Key(o))) << o.name;
    }
  });
}

// ---- leaving -------------------------------------------------------------------------------

struct EndCase {
  const char* name;
  const char* operation;
  // From the bottom of the stack to the top. Next removes the shoot and returns to the map, while
  // shopping opens on top of the shoot.
  game::NavigationStack stack;
};

class EndButtonTest : public PhotoShootTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndButtonTest, StoresTheShootDoneAndTheGirlUsed) {
  // Set to 1 beforehand, so that the 0 found later must have been written by the button.
  engine::Settings().SetInt("isGirlSet", 1);
  Open();
  engine::CallOperation(*Shoot(), GetParam().operation, {});
  Frame();
  // A second store opened on the same file sees only what was saved, so values that had merely
  // changed in memory would fail here.
  engine::SettingsStore disk(settings.file());
  EXPECT_EQ(disk.GetInt("shopingStore"), 1);
  // A key that is missing could also read as 0; HasKey shows that the 0 was really stored.
  EXPECT_TRUE(disk.HasKey("isGirlSet"));
  EXPECT_EQ(disk.GetInt("isGirlSet"), 0);
  EXPECT_EQ(Stack(), GetParam().stack);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EndButtonTest,
    ::testing::Values(EndCase{"Next", "OnNextButtonPress", {GameState::StartGameScene, GameState::LevelSelectionScene}},
                      EndCase{"Shopping",
                              "OnButtonShopintPress",
                              {GameState::StartGameScene, GameState::LevelSelectionScene, GameState::PhotoShoot,
                               GameState::ShopingArea}}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks through the dialog twice, first with No and then with Yes, and then enters the shoot
// again.
TEST_F(PhotoShootTest, LeavingByTheBackDialogStoresNothingAndTheGirlIsThereAgainNextTime) {
  engine::Settings().SetInt("isGirlSet", 1);
  Open();
  engine::Input::FeedBackKey();
  Frame();
  EXPECT_TRUE(On("Dim"));
  EXPECT_TRUE(On("Dialog"));
  engine::Input::FeedBackKey();  // open already
  Frame();
  Shoot()->No();
  EXPECT_FALSE(On("Dialog"));
  // The dialog has to open again after No, not only the first time.
  engine::Input::FeedBackKey();
  Frame();
  Shoot()->Yes();
  Frame();
  EXPECT_EQ(Stack(), (game::NavigationStack{GameState::StartGameScene, GameState::LevelSelectionScene}));
  // Neither end button was used, so the girl still counts as set and the shoot as not done.
  EXPECT_EQ(engine::Settings().GetInt("isGirlSet"), 1);
  EXPECT_EQ(engine::Settings().GetInt("shopingStore"), 0);

  // The map lets the player in again while "isGirlSet" is 1: the girl must still be there.
  game::MenuManager::Instance()->PushMenu(GameState::PhotoShoot);
  Frame();
  // Fetched afresh after the second push. She can be there only because the master sits at the top
  // of the scene, outside the screen that was left.
  engine::GameObject* girl = Shoot()->childObject.get();
  ASSERT_NE(girl, nullptr);
  EXPECT_TRUE(girl->activeInHierarchy());
  EXPECT_EQ(SpriteName(*girl->Find("hair")), SpriteName(*master->Find("hair")));
  // The second visit must work right through to the photo, with one girl on the cover and none
  // left from before.
  ArmCamera();
  Shoot()->OnCameraClick();
  RunFor(Now(), 2.1);
  EXPECT_EQ(GirlsOn("CoverTwo"), 1);
}

}  // namespace
