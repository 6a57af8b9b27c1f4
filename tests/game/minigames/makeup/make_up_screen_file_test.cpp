// The shipped make-up screen in the shipped main scene: every grid, sprite list and table row
// agree, the tools and tweens the steps use are where the steps look for them, the start state
// is as the screen expects it, and taps on the real buttons make the girl up.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/object/transform.h"
#include "engine/physics/button.h"
#include "engine/physics/pointer_events.h"
#include "engine/scene/scene_manager.h"
#include "game/game_classes.h"
#include "make_up_fixture.h"

using game::GameState;
using game::MakeUpScene;
using gametest::kCategories;

namespace {

namespace fs = std::filesystem;

// The assets folder comes in as a compile definition, so the tests read the shipped files and not
// copies.
const fs::path kAssets = DAZZLE_ASSETS_DIR;

// Reads in binary, so two files can be compared byte for byte. A file that can't be opened gives
// an empty string and no error.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Loads the shipped main scene and opens the make-up screen in it. Open has to run before the
// helpers that go through screen.
class MakeUpScreenFileTest : public gametest::ScreensTest {
 protected:
  MakeUpScreenFileTest() {
    // The shipped main scene holds every screen of the game.
    game::RegisterGameClasses();
    // Only sets where scenes are looked up. Open does the loading, so a test may still replace
    // this order before calling it.
    engine::SceneManager::SetBuildOrder(kAssets / "scenes", {"consent", "splash", "main"});
  }
  // A failed ASSERT in here only returns from Open, so tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop before they use a null screen.
  void Open(int girl) {
    ASSERT_TRUE(LoadScene("main"));
    Frame();
    // The girl is chosen before the screen is pushed, because the screen dresses itself for the
    // selected character as it opens. With 2 it shows Emma's pictures.
    game::GameManager::Instance()->SelectedCharacter = girl;
    game::MenuManager::Instance()->PushMenu(GameState::MakeUpScene);
    Frame();
    screen = Shown<MakeUpScene>(GameState::MakeUpScene);
    ASSERT_NE(screen, nullptr);
  }
  engine::GameObject& Obj(const std::string& path) { return In(screen, path); }
  static std::string Name(const std::shared_ptr<engine::Sprite>& s) { return s ? s->name : "none"; }
  // An empty renderer reads as "none", which keeps a failed comparison readable. The object itself
  // must have a SpriteRenderer, as that is not checked.
  static std::string Shows(const engine::Ref<engine::GameObject>& o) {
    const auto& s = o->GetComponent<engine::SpriteRenderer>()->sprite;
    return s ? s->name : "none";
  }
  // Press and release get a frame each, so the input is processed as two separate events. The
  // point is worked out once, so both land on the same spot even if the object moves in between.
  void Tap(engine::GameObject& o) {
    const engine::Vec2 at = engine::ScreenCentreOf(o);
    engine::Input::FeedPointerDown(at);
    Frame();
    engine::Input::FeedPointerUp(at);
    Frame();
  }
  // Finds a list by the field name in kCategories. The pointers stand in the same order as the
  // rows there, so a new or moved category has to change both. An unknown name throws and fails
  // the test.
  const MakeUpScene::Sprites& List(const char* field) {
    const MakeUpScene::Sprites* lists[] = {&screen->eyeSprite,  &screen->cheekShadeSprite, &screen->eyeShareSprite,
                                           &screen->lipsSprite, &screen->hairSprite,       &screen->necklaceSprite,
                                           &screen->giftSprite, &screen->earingSprite,     &screen->lasheSprite};
    for (std::size_t i = 0; i < kCategories.size(); ++i)
      if (std::string(kCategories[i].list) == field) return *lists[i];
    throw std::runtime_error(std::string("no list ") + field);
  }
  // Takes the same category order as List: 0 is eyeGrid, 3 is lipStickGrid, 4 is hairGrid. The
  // index is not checked and must be 0 to 8.
  const engine::Ref<engine::GameObject>& Grid(int c) {
    const engine::Ref<engine::GameObject>* grids[] = {
        &screen->eyeGrid,      &screen->cheekShadeGrid, &screen->eyeShadeGrid, &screen->lipStickGrid, &screen->hairGrid,
        &screen->necklaceGrid, &screen->giftGrid,       &screen->earingGrid,   &screen->lasheGrid};
    return *grids[c];
  }

  // Null until Open succeeds. The scene owns the component.
  MakeUpScene* screen = nullptr;
};

// Ties together four things that are edited separately: the sprite list, the grid's buttons, their
// bindings and their icons.
TEST_F(MakeUpScreenFileTest, EveryGridHoldsOneButtonPerItemOfItsListAndShowsWhatItPutsOn) {
  ASSERT_NO_FATAL_FAILURE(Open(1));
  for (int c = 0; c < 9; ++c) {
    const auto& cat = kCategories[c];
    SCOPED_TRACE(cat.name);
    const MakeUpScene::Sprites& list = List(cat.list);
    EXPECT_EQ(static_cast<int>(list.size()), gametest::Items(cat));
    engine::GameObject& grid = *Grid(c);
    int buttons = 0;
    for (engine::GameObject* item : grid.transform().children()) {
      const auto* button = item->GetComponent<engine::Button>();
      // Children without a Button are not items and do not count.
      if (!button) continue;
      ++buttons;
      // Items are named by number from 1 while lists count from 0, so item "10" stands for
      // list[9]. The range checks below guard that access.
      const int n = std::stoi(item->name);
      ASSERT_GE(n, 1);
      ASSERT_LE(n, static_cast<int>(list.size()));
      ASSERT_EQ(button->onClick.bindings.size(), 1u);
      const engine::Binding& b = button->onClick.bindings[0];
      EXPECT_EQ(b.operation, cat.item);
      EXPECT_EQ(b.target.get(), screen);
      EXPECT_EQ(b.argument.object.get(), item) << "an item button passes itself";
      // The item's tile and the layer it puts on come from the same row.
      const std::string number = std::to_string(n);
      EXPECT_EQ(Name(list[n - 1]), std::string("makeup/") + cat.prefix + "_" + number);
      EXPECT_EQ(item->GetComponent<engine::SpriteRenderer>()->sprite->name,
                std::string("makeup/icon_") + cat.prefix + "_" + number);
    }
    // The checks in the loop would all pass on an empty grid, so the count is compared as well.
    EXPECT_EQ(buttons, gametest::Items(cat));
  }
  // The tool's pictures run parallel to the lip colours: the same index gives the lipstick and the
  // colour it leaves.
  ASSERT_EQ(screen->lipstickToolSprite.size(), screen->lipsSprite.size());
  for (std::size_t i = 0; i < screen->lipstickToolSprite.size(); ++i)
    EXPECT_EQ(Name(screen->lipstickToolSprite[i]), "makeup/lipstick_" + std::to_string(i + 1));
  // Emma's own hair is index 9, so a shorter list would have no entry for her.
  EXPECT_GE(screen->hairSprite.size(), 10u);
}

// The index counts from 0 and the file names from 1: Emma's 9 means hair_10.svg, which must match
// emma_hair.svg byte for byte.
TEST_F(MakeUpScreenFileTest, AGirlsOwnHairIsInTheHairListWhereTheDressUpStartsHer) {
  const struct {
    const char* girl;
    int index;
  } own[] = {{"sophia", 4}, {"olivia", 8}, {"emma", 9}};
  for (const auto& o : own) {
    const std::string listed =
        FileText(kAssets / "sprites" / "makeup" / ("hair_" + std::to_string(o.index + 1) + ".svg"));
    // Two unreadable files would both read as empty and pass as equal.
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(listed, FileText(kAssets / "sprites" / "girls" / (std::string(o.girl) + "_hair.svg"))) << o.girl;
  }
}

TEST_F(MakeUpScreenFileTest, TheScreenStartsAsItsStepsExpect) {
  ASSERT_NO_FATAL_FAILURE(Open(2));
  EXPECT_EQ(Shows(screen->hair), "girls/emma_hair");
  EXPECT_EQ(Shows(screen->character), "girls/emma_skin");
  EXPECT_EQ(Shows(screen->cloth), "girls/emma_outfit");
  ASSERT_EQ(screen->tickArray.size(), 9u);
  for (const auto& tick : screen->tickArray) EXPECT_FALSE(tick->activeSelf());
  for (int c = 0; c < 9; ++c) {
    // Out of view to the right, and slid in by the position tween's end.
    const auto* slide = Grid(c)->GetComponent<engine::TweenPosition>();
    ASSERT_NE(slide, nullptr);
    EXPECT_GT(Grid(c)->transform().localPosition.x, 8.5f);
    // The end position has to stay below 4.3, since 4.3 + 2.1 = 6.4.
    EXPECT_LT(slide->to.x + 2.1f, 6.4f);
  }
  for (const auto* o : {&screen->nextScene, &screen->buttonDressUp, &screen->BG, &screen->backDialog})
    EXPECT_FALSE((*o)->activeSelf()) << (*o)->name;
  EXPECT_FALSE(screen->eyeBlink->activeSelf());
  // The tools wait, each with the animator or tweens its steps drive.
  for (const char* tool : {"Girl/EyeShades/toolShade", "Girl/EyeLash/toolEyeLash"}) {
    const auto* animator = Obj(tool).GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << tool;
    // The animator is off and its object hidden until a step starts them, but the clips must
    // already be there.
    EXPECT_FALSE(animator->enabled());
    EXPECT_FALSE(animator->clips.empty());
    EXPECT_FALSE(Obj(tool).activeSelf());
  }
  for (const char* brush : {"Girl/CheekShade/toolOne", "Girl/CheekShade/toolTwo"})
    EXPECT_FALSE(Obj(brush).activeSelf());
  for (const auto* target : {&screen->eyeShades, &screen->eyeLash, &screen->lips})
    EXPECT_NE((*target)->GetComponent<engine::TweenAlpha>(), nullptr) << (*target)->name;
  EXPECT_EQ(screen->lipstickTool->transform().localScale.x, 0) << "the lipstick grows in when picked";
  const auto moves = screen->lipstickTool->GetComponents<engine::TweenPosition>();
  // Exactly one position tween with one finish binding, so the end of the lipstick's move reports
  // to the screen once.
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(moves[0]->onFinished.bindings.size(), 1u);
  EXPECT_EQ(moves[0]->onFinished.bindings[0].operation, "OnLipstickToolComplete");
  EXPECT_EQ(moves[0]->onFinished.bindings[0].target.get(), screen);
}

TEST_F(MakeUpScreenFileTest, TapsOnTheCategoryAndItemButtonsMakeHerUp) {
  ASSERT_NO_FATAL_FAILURE(Open(3));
  const struct {
    const char* button;
    int category;
    const char* item;
  } taps[] = {{"Categories/Lens", 0, "4"}, {"Categories/Hair", 4, "10"}, {"Categories/Lipstick", 3, "6"}};
  for (const auto& t : taps) {
    Tap(Obj(t.button));
    // The grid starts out of view, and Tap aims at where the item is at that moment, so the slide
    // needs time to bring it in.
    RunUntil(engine::Clock().time + 0.5);
    Tap(*Grid(t.category)->FindChild(t.item));
  }
  // Lets the last pick, the lipstick, finish its move and fade before the lips are checked.
  RunUntil(engine::Clock().time + 2);
  EXPECT_EQ(Shows(screen->eyeFront), "makeup/lens_4");
  EXPECT_EQ(Shows(screen->hair), "makeup/hair_10");
  EXPECT_EQ(Shows(screen->lips), "makeup/lips_6");
  EXPECT_FLOAT_EQ(screen->lips->GetComponent<engine::SpriteRenderer>()->color.a, 1) << "the lipstick went on";
  auto manager = game::GameManager::Instance();
  // The manager keeps indices from 0, so item "4" is stored as 3.
  EXPECT_EQ(manager->eye, 3);
  EXPECT_EQ(manager->hair, 9);
  EXPECT_EQ(manager->lipstick, 5);
  EXPECT_TRUE(screen->tickArray[0]->activeSelf());
  EXPECT_TRUE(screen->tickArray[4]->activeSelf());
  EXPECT_TRUE(screen->tickArray[3]->activeSelf());
  // The back button asks before leaving.
  Tap(Obj("Back"));
  EXPECT_TRUE(screen->backDialog->activeSelf());
}

}  // namespace

namespace {

// A seventh lens is one row in the make-up table: the grid grows a button, the list a picture,
// and a tap on it puts it on like any other.
TEST_F(MakeUpScreenFileTest, ASeventhLensRowGetsItsButtonAndGoesOn) {
  // Icon and layer use different numbers, and neither is 7, so the test can tell that both
  // pictures come from the row and not from the item's name.
  nlohmann::json lens = {{"name", "7"}, {"item", "amber"}, {"icon", "makeup/icon_lens_2"}, {"layer", "makeup/lens_3"},
                         {"x", -1.22},  {"y", -0.69}};
  // Replaces the order set by the fixture and must come before Open, which loads the main scene
  // from it.
  engine::SceneManager::SetBuildOrder(gametest::ScenesWithRow(temp / "copy", "makeup.json", "eye", lens),
                                      {"consent", "splash", "main"});
  ASSERT_NO_FATAL_FAILURE(Open(2));
  ASSERT_EQ(screen->eyeSprite.size(), 7u);
  EXPECT_EQ(Name(screen->eyeSprite[6]), "makeup/lens_3");
  engine::GameObject* seventh = Grid(0)->FindChild("7");
  ASSERT_NE(seventh, nullptr);
  EXPECT_EQ(seventh->GetComponent<engine::SpriteRenderer>()->sprite->name, "makeup/icon_lens_2");

  // Capturing starts after the screen is open, so only errors from the taps count.
  engine::LogCapture log;
  Tap(Obj("Categories/Lens"));
  RunUntil(engine::Clock().time + 0.5);
  Tap(*seventh);
  EXPECT_EQ(game::GameManager::Instance()->eye, 6);
  EXPECT_EQ(Shows(screen->eyeFront), "makeup/lens_3");
  EXPECT_TRUE(screen->tickArray[0]->activeSelf());
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
