// The dress-up and the photo shoot as the game ships them: the main scene with its screen files,
// tables and pictures. Each girl starts in her own parts and hair, every grid offers exactly its
// list, and the whole way from the dress-up to a shared photo runs without a single error line,
// whichever magazine is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/device/share.h"
#include "engine/physics/button.h"
#include "engine/platform/data_folder.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/game_classes.h"
#include "game/minigames/dressup/dress_up_scene.h"
#include "game/minigames/dressup/dressed_girl.h"
#include "game/minigames/minigames_test.h"
#include "game/minigames/photoshoot/android_native_share.h"
#include "game/minigames/photoshoot/photo_shoot.h"
#include "game/screens/selection/level_selection_scene.h"
#include "support/recording_share.h"

using game::GameState;

namespace {

nlohmann::json Table(const std::string& file) {
  std::ifstream in(std::string(DAZZLE_ASSETS_DIR) + "/scenes/tables/" + file);
  return nlohmann::json::parse(in);
}

class ShippedScreensTest : public gametest::MiniGamesTest {
 protected:
  ShippedScreensTest() {
    game::RegisterGameClasses();
    engine::ScreenCapture::Reset();
    engine::Renderer::SetDrawTarget(nullptr);
    engine::Renderer::Install(world);
    engine::ScreenCapture::SetGrabber([] {
      auto p = std::make_shared<engine::Picture>();
      p->width = 64;
      p->height = 36;
      p->rgb.assign(64 * 36 * 3, 128);
      return p;
    });
    engine::SetPicturesFolder(temp / "pictures");
    engine::SetShareBridge(std::make_unique<enginetest::RecordingShareBridge>(calls));
    engine::SceneManager::Reset();
    EXPECT_TRUE(engine::SceneManager::LoadBuildOrder(std::string(DAZZLE_ASSETS_DIR) + "/scenes"));
  }
  ~ShippedScreensTest() override {
    engine::ScreenCapture::Reset();
    engine::SetShareBridge(nullptr);
    engine::SetPicturesFolder({});
  }

  // The main scene as shipped, with the dress-up shown for a girl.
  void OpenDressUp(int girl, int makeUpDone) {
    engine::Settings().SetInt("isMakeUpDone", makeUpDone);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
    Frame();
    game::GameManager::Instance()->SelectedCharacter = girl;
    game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
    game::MenuManager::Instance()->PushMenu(GameState::DressUpScene);
    Frame();
  }
  game::DressUpScene* DressUp() { return Shown<game::DressUpScene>(GameState::DressUpScene); }
  game::PhotoShoot* Shoot() { return Shown<game::PhotoShoot>(GameState::PhotoShoot); }
  void Tap(game::BaseMenu* screen, const std::string& path) {
    In(screen, path).GetComponent<engine::Button>()->Press();
    Frame();
  }
  void Wait(double seconds) { RunUntil(Now() + seconds); }

  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

struct GirlCase {
  const char* name;
  int number;
};

class ShippedGirlTest : public ShippedScreensTest, public ::testing::WithParamInterface<GirlCase> {};

TEST_P(ShippedGirlTest, EachGirlStartsInHerOwnPartsAndEveryGridOffersItsList) {
  const std::string girl = GetParam().name;
  engine::LogCapture log;
  OpenDressUp(GetParam().number, 0);
  game::DressUpScene* screen = DressUp();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(SpriteName(In(screen, "Girl")), "girls/" + girl + "_figure");
  EXPECT_EQ(SpriteName(In(screen, "Girl/dress")), "girls/" + girl + "_outfit");
  EXPECT_EQ(SpriteName(In(screen, "Girl/leftHand")), "girls/" + girl + "_arm_left");
  EXPECT_EQ(SpriteName(In(screen, "Girl/rightSholder")), "girls/" + girl + "_arm_right");
  EXPECT_EQ(In(screen, "Girl/rightSholder/rightHand").GetComponent<engine::Image>()->sprite->name,
            "girls/" + girl + "_hand_glam");
  // Her default hair is the make-up catalogue's entry of her own hair.
  const nlohmann::json hair = Table("makeup.json")["hair"];
  ASSERT_GE(hair.size(), 10u);
  std::string own;
  for (const auto& row : hair)
    if (row["layer"] == SpriteName(In(screen, "Girl/hair"))) own = row["item"];
  EXPECT_EQ(own, girl);

  // Its panel, then one item button per list entry, named "1" to "N" in list order.
  const std::map<std::string, std::size_t> lists = {{"HairGrid", screen->hairSprite.size()},
                                                    {"DressGrid", screen->dressSprite.size()},
                                                    {"ShoeGrid", screen->shoeSprite.size()},
                                                    {"BagGrid", screen->bagSprite.size()},
                                                    {"GiftGrid", screen->giftSprite.size()}};
  for (const auto& [grid, size] : lists) {
    const auto& children = In(screen, grid).transform().children();
    ASSERT_EQ(children.size(), size + 1) << grid;
    EXPECT_EQ(children[0]->name, "Panel") << grid;
    EXPECT_GE(size, 6u) << grid;
    for (std::size_t i = 0; i < size; ++i) EXPECT_EQ(children[i + 1]->name, std::to_string(i + 1)) << grid;
  }
  // The make-up lists follow the make-up screen's lists entry for entry.
  const nlohmann::json makeup = Table("makeup.json");
  ASSERT_EQ(screen->lashesSprite.size(), makeup["lashes"].size());
  for (std::size_t i = 0; i < screen->lashesSprite.size(); ++i)
    EXPECT_EQ(screen->lashesSprite[i]->name, makeup["lashes"][i]["layer"]);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Girls, ShippedGirlTest,
                         ::testing::Values(GirlCase{"sophia", 1}, GirlCase{"emma", 2}, GirlCase{"olivia", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each item panel is as tall as its rows of items: the ten hair styles get a taller panel than a
// category of six, every item lies inside its panel, and all panels of a screen start at one top edge.
struct PanelCase {
  const char* name;
  GameState screen;
  const char* many;  // the grid with the most items
  const char* few;   // a grid with fewer
};

class ShippedPanelTest : public ShippedScreensTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ShippedPanelTest, APanelFitsTheItemsOfItsCategory) {
  OpenDressUp(1, 0);
  game::MenuManager::Instance()->PushMenu(GetParam().screen);
  Frame();
  game::BaseMenu* screen = Shown<game::BaseMenu>(GetParam().screen);
  ASSERT_NE(screen, nullptr);
  auto panel = [&](const std::string& grid) {
    return In(screen, grid + "/Panel").GetComponent<engine::SpriteRenderer>()->bounds();
  };
  const engine::Bounds many = panel(GetParam().many), few = panel(GetParam().few);
  EXPECT_GT(many.size.y, few.size.y + 1.0f);
  EXPECT_NEAR(many.max().y, few.max().y, 0.01f);
  EXPECT_FLOAT_EQ(many.size.x, few.size.x);
  for (const std::string grid : {GetParam().many, GetParam().few}) {
    const engine::Bounds box = panel(grid);
    const auto& children = In(screen, grid).transform().children();
    float lowest = box.max().y;
    for (const engine::GameObject* child : children) {
      if (!child->GetComponent<engine::Button>()) continue;  // the panel itself, its title
      const engine::Bounds item = child->GetComponent<engine::SpriteRenderer>()->bounds();
      EXPECT_GE(item.min().x, box.min().x) << grid << "/" << child->name;
      EXPECT_LE(item.max().x, box.max().x) << grid << "/" << child->name;
      EXPECT_GE(item.min().y, box.min().y) << grid << "/" << child->name;
      lowest = std::min(lowest, item.min().y);
    }
    // No more than a margin below the last row: the panel is not sized for more rows than it has.
    EXPECT_LT(lowest - box.min().y, 0.6f) << grid;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedPanelTest,
                         ::testing::Values(PanelCase{"MakeUp", GameState::MakeUpScene, "HairGrid", "EyeGrid"},
                                           PanelCase{"DressUp", GameState::DressUpScene, "HairGrid", "ShoeGrid"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShippedMagazineCase {
  const char* name;
  const char* magazine;
  const char* cover;
};

class ShippedShootTest : public ShippedScreensTest, public ::testing::WithParamInterface<ShippedMagazineCase> {};

TEST_P(ShippedShootTest, FromTheDressUpToASharedPhotoWithoutAnError) {
  engine::LogCapture log;
  OpenDressUp(2, 1);
  Tap(DressUp(), "HairButton");
  Tap(DressUp(), "HairGrid/3");
  Tap(DressUp(), "DressGrid/4");
  Tap(DressUp(), "ShoeGrid/5");
  Tap(DressUp(), "BagGrid/6");
  Tap(DressUp(), "GiftGrid/1");
  Wait(2.6);
  Tap(DressUp(), "PhotoShootButton");
  ASSERT_NE(Shoot(), nullptr);

  Tap(Shoot(), GetParam().magazine);
  Wait(1.0);
  ASSERT_TRUE(In(Shoot(), "Camera").activeSelf());
  Tap(Shoot(), "ViewFinder");
  Tap(Shoot(), "Camera");
  Wait(3.4);
  engine::GameObject& cover = In(Shoot(), GetParam().cover);
  ASSERT_EQ(cover.transform().children().size(), 5u);  // its four labels and the girl
  engine::GameObject* girl = Shoot()->magOneChild.get();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->parent(), &cover);
  EXPECT_EQ(SpriteName(*girl->Find("dress")), "dressup/dress_4");
  EXPECT_EQ(Order(*girl->Find("hair")), Order(*game::GameManager::Instance()->DressUpCharacter->Find("hair")) * 450);
  ASSERT_TRUE(In(Shoot(), "EndButtons").activeSelf());

  Tap(Shoot(), "EndButtons/Save");
  Wait(1.5);
  Tap(Shoot(), "EndButtons/Share");
  EXPECT_EQ(calls->back(), "StartActivity");
  EXPECT_TRUE(std::filesystem::exists(temp / "data" / "ScreenshotApp.png"));
  Tap(Shoot(), "EndButtons/Next");
  EXPECT_EQ(engine::Settings().GetInt("shopingStore"), 1);
  EXPECT_EQ(Stack().back(), GameState::LevelSelectionScene);
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(Magazines, ShippedShootTest,
                         ::testing::Values(ShippedMagazineCase{"One", "MagOne", "CoverOne"},
                                           ShippedMagazineCase{"Two", "MagTwo", "CoverTwo"},
                                           ShippedMagazineCase{"Three", "MagThree", "CoverThree"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- after a restart ------------------------------------------------------------------------

// Everything a copy of the girl is made of, one line per object: path, tag, whether it is on,
// its sprite and drawing order.
std::vector<std::string> Anatomy(const engine::GameObject& girl) {
  std::vector<std::string> out;
  std::function<void(const engine::GameObject&, const std::string&)> walk = [&](const engine::GameObject& o,
                                                                                const std::string& path) {
    const auto* r = o.GetComponent<engine::SpriteRenderer>();
    const auto* image = o.GetComponent<engine::Image>();
    std::string line = path + " tag=" + o.tag + (o.activeSelf() ? " on" : " off");
    if (r)
      line +=
          " sprite=" + (r->sprite ? r->sprite->name : std::string("-")) + " order=" + std::to_string(r->sortingOrder);
    if (image && image->sprite) line += " image=" + image->sprite->name;
    line += " components=" + std::to_string(o.components().size());
    out.push_back(line);
    for (const engine::GameObject* child : o.transform().children()) walk(*child, path + "/" + child->name);
  };
  walk(girl, girl.name);
  return out;
}

class RestartTest : public ShippedScreensTest {
 protected:
  // A made-up Emma dressed on the shipped screen and handed over by its map button.
  std::vector<std::string> DressAndLeave() {
    OpenDressUp(2, 1);
    auto manager = game::GameManager::Instance();
    manager->eye = 2;
    manager->lashes = 4;
    manager->hair = 7;
    game::MenuManager::Instance()->PopMenu();  // a fresh dress-up that wears this make-up
    game::MenuManager::Instance()->PushMenu(GameState::DressUpScene);
    Frame();
    for (const char* item : {"HairGrid/2", "DressGrid/5", "ShoeGrid/1", "BagGrid/4", "GiftGrid/6"})
      Tap(DressUp(), item);
    Wait(2.6);
    Tap(DressUp(), "NextButton");
    return Anatomy(*manager->DressUpCharacter);
  }
  // As after a restart: the stored progress stays, the girl in memory is gone (a whole new run
  // is played by the end-to-end test), and the map is shown afresh.
  void Restart() {
    auto manager = game::GameManager::Instance();
    world.Destroy(manager->DressUpCharacter.get());
    game::MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
    Frame();
    ASSERT_FALSE(game::GameManager::Instance()->DressUpCharacter);
  }
  game::LevelSelectionScene* Map() { return Shown<game::LevelSelectionScene>(GameState::LevelSelectionScene); }
};

TEST_F(RestartTest, TheStoredLookRebuildsTheVeryCopyTheDressUpMade) {
  const std::vector<std::string> made = DressAndLeave();
  Restart();
  ASSERT_TRUE(game::RestoreDressedGirl());
  auto girl = game::GameManager::Instance()->DressUpCharacter;
  ASSERT_TRUE(girl);
  EXPECT_EQ(girl->parent(), nullptr);
  EXPECT_FALSE(girl->activeSelf());
  EXPECT_EQ(Anatomy(*girl), made);
  EXPECT_TRUE(engine::ApproxEqual(girl->transform().localScale, engine::Vec3{1.05f, 1.05f, 1.05f}));
  Frame();  // the copy of the screen that dressed her is gone again
  for (const engine::GameObject* root : world.roots()) EXPECT_EQ(root->name.find("DressUpScene"), std::string::npos);
}

TEST_F(RestartTest, TheMapLeadsToAShootThatShowsHerOnTheSetAndTheCover) {
  DressAndLeave();
  Restart();
  engine::LogCapture log;
  Map()->PhotoShopSceneClick();
  Frame();
  ASSERT_NE(Shoot(), nullptr);
  engine::GameObject* girl = Shoot()->childObject.get();
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(SpriteName(*girl), "girls/emma_figure");
  EXPECT_EQ(SpriteName(*girl->Find("dress")), "dressup/dress_5");
  EXPECT_EQ(SpriteName(*girl->Find("hair")), "makeup/hair_2");
  EXPECT_EQ(SpriteName(*girl->Find("eyeFront")), "makeup/lens_3");
  EXPECT_EQ(SpriteName(*girl->Find("eyeLash")), "makeup/lashes_5");
  EXPECT_EQ(SpriteName(*girl->Find("rightSholder/gift")), "makeup/gift_6");
  Tap(Shoot(), "MagTwo");
  Wait(1.0);
  Tap(Shoot(), "Camera");
  Wait(2.2);
  ASSERT_TRUE(Shoot()->magOneChild);
  EXPECT_EQ(SpriteName(*Shoot()->magOneChild->Find("leftHand/bag")), "dressup/bag_4");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

struct BadLook {
  const char* name;
  std::map<std::string, int> change;  // -1 removes the key
  const char* named;                  // in the warning
};

class BadLookTest : public RestartTest, public ::testing::WithParamInterface<BadLook> {};

TEST_P(BadLookTest, AnUnusableLookIsLikeNoDressedGirlAtAll) {
  DressAndLeave();
  for (const auto& [key, value] : GetParam().change) {
    if (value == -1) {
      engine::Settings().DeleteKey(key);
    } else {
      engine::Settings().SetInt(key, value);
    }
  }
  Restart();
  engine::LogCapture log;
  Map()->PhotoShopSceneClick();
  Frame();
  EXPECT_EQ(Stack().back(), GameState::LevelSelectionScene);
  EXPECT_TRUE(In(Map(), "PopUp").activeSelf());
  EXPECT_EQ(log.count(engine::LogLevel::Warning, GetParam().named), 1);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  EXPECT_FALSE(game::GameManager::Instance()->DressUpCharacter);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, BadLookTest,
    ::testing::Values(BadLook{"NoLookAtAll",
                              {{"lookGirl", -1}, {"lookMakeUpDone", -1}, {"lookEye", -1}, {"lookDressUpGift", -1}},
                              "lookGirl"},
                      BadLook{"PartOfTheLook", {{"lookDressUpBag", -1}}, "lookDressUpBag"},
                      BadLook{"GirlOutsideTheThree", {{"lookGirl", 7}}, "girl 7"},
                      BadLook{"NoGirl", {{"lookGirl", 0}}, "girl 0"},
                      BadLook{"DressOutsideItsList", {{"lookDressUpDress", 6}}, "dressSprite"},
                      BadLook{"NegativeHair", {{"lookDressUpHair", -3}}, "hairSprite"},
                      BadLook{"MakeUpOutsideItsList", {{"lookLashes", 60}}, "lashesSprite"},
                      BadLook{"MakeUpFlagNotAFlag", {{"lookMakeUpDone", 2}}, "make-up flag"}),
    [](const auto& info) { return std::string(info.param.name); });

// The map and the dialogs as shipped, pressed by their buttons: a locked tile answers with its
// soft sound and a shake and runs no handler; dialog buttons and the pop-up's close play the
// button sound, as their handlers leave it to the scene.
struct SoundCase {
  const char* name;
  GameState screen;
  const char* dialog;  // shown first (none: "")
  const char* button;
  const char* sound;
  GameState topAfter;
};

class ShippedSoundTest : public ShippedScreensTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ShippedSoundTest, ButtonsTheHandlersLeaveSilentPlayTheirSound) {
  const SoundCase& c = GetParam();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
  Frame();
  game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
  if (c.screen != GameState::LevelSelectionScene) game::MenuManager::Instance()->PushMenu(c.screen);
  Frame();
  game::BaseMenu* screen = Shown<game::BaseMenu>(c.screen);
  ASSERT_NE(screen, nullptr);
  if (*c.dialog) In(screen, c.dialog).SetActive(true);
  Frame();
  const std::size_t before = mixer->Started().size();
  In(screen, c.button).GetComponent<engine::Button>()->Press();
  Frame();
  std::vector<std::string> played;
  for (std::size_t i = before; i < mixer->Started().size(); ++i) played.push_back(mixer->Started()[i].clip);
  EXPECT_EQ(played, std::vector<std::string>{c.sound});
  EXPECT_EQ(game::MenuManager::Instance()->NavigationStackPeek(), c.topAfter);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ShippedSoundTest,
                         ::testing::Values(SoundCase{"LockedDressUpTile", GameState::LevelSelectionScene, "",
                                                     "DressUpShutter", "locked", GameState::LevelSelectionScene},
                                           SoundCase{"LockedCheckoutTile", GameState::LevelSelectionScene, "",
                                                     "CashCounterShutter", "locked", GameState::LevelSelectionScene},
                                           SoundCase{"PopUpClose", GameState::LevelSelectionScene, "PopUp",
                                                     "PopUp/Panel/Close", "click", GameState::LevelSelectionScene},
                                           SoundCase{"MakeUpLeaveNo", GameState::MakeUpScene, "BackDialog",
                                                     "BackDialog/No", "click", GameState::MakeUpScene},
                                           SoundCase{"MakeUpLeaveYes", GameState::MakeUpScene, "BackDialog",
                                                     "BackDialog/Yes", "click", GameState::LevelSelectionScene},
                                           SoundCase{"StoreLeaveNo", GameState::ShopingArea, "LeaveDialog",
                                                     "LeaveDialog/No", "click", GameState::ShopingArea},
                                           SoundCase{"CheckoutLeaveYes", GameState::cashCounter, "LeaveDialog",
                                                     "LeaveDialog/Yes", "click", GameState::LevelSelectionScene}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first map with every mini-game open celebrates once: confetti and a banner for a few
// seconds, stored so that no later map repeats it; a map with a game still closed does not.
TEST_F(ShippedScreensTest, TheFirstMapWithEveryGameOpenCelebratesOnce) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
  Frame();
  auto menus = game::MenuManager::Instance();
  engine::Settings().SetInt("shopingStore", 1);
  menus->PushMenu(GameState::LevelSelectionScene);
  Frame();
  game::BaseMenu* map = Shown<game::BaseMenu>(GameState::LevelSelectionScene);
  EXPECT_FALSE(In(map, "Celebration").activeSelf()) << "the checkout is still closed";
  EXPECT_EQ(engine::Settings().GetInt("allOpenCelebrated"), 0);

  engine::Settings().SetInt("cashCounter", 1);
  menus->PushMenu(GameState::CharacterSelectionScene);
  menus->PushMenu(GameState::LevelSelectionScene);
  Frame();
  map = Shown<game::BaseMenu>(GameState::LevelSelectionScene);
  EXPECT_TRUE(In(map, "Celebration").activeSelf());
  EXPECT_EQ(engine::SettingsStore(engine::Settings().path()).GetInt("allOpenCelebrated"), 1) << "saved at once";
  Wait(3.6);
  EXPECT_FALSE(In(map, "Celebration").activeSelf());

  menus->PushMenu(GameState::CharacterSelectionScene);
  menus->PushMenu(GameState::LevelSelectionScene);
  Frame();
  EXPECT_FALSE(In(Shown<game::BaseMenu>(GameState::LevelSelectionScene), "Celebration").activeSelf());
}

// The map's button back to the girls shows the face of the girl picked.
TEST_P(ShippedGirlTest, TheMapShowsTheFaceOfTheGirlPicked) {
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("main"));
  Frame();
  game::GameManager::Instance()->SelectedCharacter = GetParam().number;
  game::MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
  Frame();
  game::BaseMenu* map = Shown<game::BaseMenu>(GameState::LevelSelectionScene);
  EXPECT_EQ(SpriteName(In(map, "CharacterButton")), std::string("ui/btn_character_") + GetParam().name);
}

}  // namespace
