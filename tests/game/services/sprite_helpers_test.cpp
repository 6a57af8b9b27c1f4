/*
 * Checks how sprite sizes become object scales, how a panel shifts the sorting orders below it,
 * and how the static helpers change transforms and tweens. CustomSprite is the centre of the first
 * part: the ExtensionMethods calls on a SpriteRenderer need one on the same object, and it divides
 * a wanted pixel size by the sprite size it last read. That size is read once a frame, so the
 * tests place Frame() with care between changing a sprite and scaling it. The depth and tween
 * tests likewise depend on how much time has passed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/log.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/services/custom_sprite.h"
#include "game/services/extension_methods.h"
#include "game/services/panel_depth_manager.h"
#include "game/services/services_test.h"

using engine::Canvas;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SpriteRenderer;
using engine::Vec3;
using game::CustomSprite;
using game::ExtensionMethods;
using gametest::SpriteOfSize;

namespace {

using SpriteSizeAndDepthTest = gametest::ServicesTest;

void ExpectScale(const GameObject& o, Vec3 expected) {
  const Vec3 s = o.transform().localScale;
  EXPECT_FLOAT_EQ(s.x, expected.x);
  EXPECT_FLOAT_EQ(s.y, expected.y);
  EXPECT_FLOAT_EQ(s.z, expected.z);
}

class CustomSpriteTest : public gametest::ServicesTest {
 protected:
  // The scale starts at 3 on each axis, a value no successful call in these tests produces, so an
  // untouched scale can be told from a computed one. The closing frame lets the component read the
  // 100 by 50 sprite.
  CustomSpriteTest() {
    object = world.CreateObject("Tool");
    object->transform().localScale = {3, 3, 3};
    renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = SpriteOfSize(100, 50);
    custom = object->AddComponent<CustomSprite>();
    Frame();
  }
  GameObject* object = nullptr;
  SpriteRenderer* renderer = nullptr;
  CustomSprite* custom = nullptr;
};

TEST_F(CustomSpriteTest, PixelPerfectRecordsTheSpriteSizeAndShowsItAtThatSize) {
  ExtensionMethods::MakePixelPerfect(*renderer);
  // The size asked for and the size divided by are both 100 by 50, which gives 1 on both axes; z
  // goes from 3 to 1 as well.
  ExpectScale(*object, {1, 1, 1});
  EXPECT_FLOAT_EQ(custom->customPixelVector.x, 100);
  EXPECT_FLOAT_EQ(custom->customPixelVector.y, 50);
  EXPECT_FLOAT_EQ(custom->width, 100);
  EXPECT_FLOAT_EQ(custom->height, 50);
}

TEST_F(CustomSpriteTest, ANewSpriteKeepsTheRecordedSizeFromTheNextFrameOn) {
  custom->PixelPerfect();
  renderer->sprite = SpriteOfSize(200, 50);
  Frame();
  custom->CustomPixel();
  // The recorded 100 by 50 is divided by the new sprite's 200 by 50: 100/200 is 0.5 and 50/50 is
  // 1.
  ExpectScale(*object, {0.5f, 1, 1});
}

// The size divided by is refreshed once a frame, so in the frame of a change it is the old one.
TEST_F(CustomSpriteTest, InTheFrameOfASpriteChangeThePreviousSizeCounts) {
  renderer->sprite = SpriteOfSize(200, 25);
  custom->PixelPerfect();
  EXPECT_FLOAT_EQ(custom->width, 200);
  EXPECT_FLOAT_EQ(custom->height, 25);
  // The new 200 by 25 is recorded but divided by the old 100 by 50, giving 2 and 0.5. After the
  // next frame the divisor is 200 by 25 too, and the scale becomes 1.
  ExpectScale(*object, {2, 0.5f, 1});
  Frame();
  custom->CustomPixel();
  ExpectScale(*object, {1, 1, 1});
}

TEST_F(CustomSpriteTest, CustomPixelSizeScalesEachAxis) {
  renderer->sprite = SpriteOfSize(128, 32);
  Frame();
  ExtensionMethods::MakeCustomPixel(*renderer, 64, 64);
  // Each axis is worked out alone, so the picture may be stretched: 64/128 is 0.5 and 64/32 is 2.
  ExpectScale(*object, {0.5f, 2, 1});
}

// Each case logs one error and keeps the scale.
TEST_F(CustomSpriteTest, WithoutAUsableSpriteOrComponentNothingChanges) {
  struct Case {
    const char* name;
    // The lambdas capture the fixture and read its pointers when called, so a case still works
    // after an earlier one has replaced the component.
    std::function<void()> breakIt;
    const char* error;
  };
  // A disabled component counts as missing and gives the same error as none at all. For the
  // sprite, one side of zero is enough to make it unusable, as the width is a divisor.
  const Case cases[] = {
      {"component disabled", [this] { custom->SetEnabled(false); }, "No Custom Sprite Component Found.."},
      {"no component", [this] { object->RemoveComponent(custom); }, "No Custom Sprite Component Found.."},
      {"no sprite", [this] { renderer->sprite = nullptr; }, "missing or has no size"},
      {"sprite of no size", [this] { renderer->sprite = SpriteOfSize(0, 50); }, "missing or has no size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.breakIt();
    Frame();
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and could not share one braced list.
    for (auto call : {+[](SpriteRenderer& r) { ExtensionMethods::MakePixelPerfect(r); },
                      +[](SpriteRenderer& r) { ExtensionMethods::MakeCustomPixel(r, 64, 64); }}) {
      LogCapture log;
      call(*renderer);
      // The first count rules out any further error beside the one whose text the next line
      // checks.
      EXPECT_EQ(log.count(LogLevel::Error), 1);
      EXPECT_EQ(log.count(LogLevel::Error, c.error), 1);
      ExpectScale(*object, {3, 3, 3});
    }
    // Put it back for the next case.
    if (!object->GetComponent<CustomSprite>()) custom = object->AddComponent<CustomSprite>();
    // The pointer is valid again here even after the case that removed the component, because the
    // line above has replaced it.
    custom->SetEnabled(true);
    renderer->sprite = SpriteOfSize(100, 50);
    // Lets the component read the restored size before the next case breaks something.
    Frame();
  }
}

// The offsets are multiplied by 100 when inHundreds is set, and the products are written back to
// the offset fields. A sprite order of 5 with offset 2 becomes 205, or 7 without hundreds; a
// canvas order of -1 with offset 3 becomes 299, or 2. Inactive objects are shifted as well.
TEST_F(SpriteSizeAndDepthTest, PanelDepthShiftsEverythingBelowOnce) {
  struct Case {
    bool inHundreds;
    int spriteShift, canvasShift;
  };
  for (const Case c : {Case{true, 200, 300}, Case{false, 2, 3}}) {
    SCOPED_TRACE(c.inHundreds);
    GameObject* panel = world.CreateObject("Panel");
    GameObject* child = world.CreateObject("Child", panel);
    GameObject* hidden = world.CreateObject("Hidden", child);
    hidden->SetActive(false);
    std::vector<SpriteRenderer*> sprites;
    std::vector<Canvas*> canvases;
    for (GameObject* o : {panel, child, hidden}) {
      sprites.push_back(o->AddComponent<SpriteRenderer>());
      sprites.back()->sortingOrder = 5;
      canvases.push_back(o->AddComponent<Canvas>());
      canvases.back()->sortingOrder = -1;
    }
    auto* depth = panel->AddComponent<game::PanelDepthManager>();
    depth->Sprite_Depth_Offset = 2;
    depth->Canvas_Depth_Offset = 3;
    depth->inHundreds = c.inHundreds;
    // The fields are set before the first frame, in time for the shift. A second frame shows that
    // neither the orders nor the offsets are changed again.
    world.AdvanceFrames(2);
    for (SpriteRenderer* s : sprites) EXPECT_EQ(s->sortingOrder, 5 + c.spriteShift);
    for (Canvas* k : canvases) EXPECT_EQ(k->sortingOrder, -1 + c.canvasShift);
    EXPECT_EQ(depth->Sprite_Depth_Offset, c.spriteShift);
    EXPECT_EQ(depth->Canvas_Depth_Offset, c.canvasShift);
    // Objects added later are not shifted.
    auto* late = world.CreateObject("Late", panel)->AddComponent<SpriteRenderer>();
    Frame();
    EXPECT_EQ(late->sortingOrder, 0);
  }
}

TEST_F(SpriteSizeAndDepthTest, ScaleAxesAreReadAndReplacedOneAtATime) {
  engine::Transform& t = world.CreateObject("A")->transform();
  t.localScale = {2, 3, 4};
  ExtensionMethods::XScaleSetter(t, 5);
  EXPECT_FLOAT_EQ(ExtensionMethods::XScaleGetter(t), 5);
  EXPECT_FLOAT_EQ(ExtensionMethods::YScaleGetter(t), 3);
  ExtensionMethods::YScaleSetter(t, 6);
  EXPECT_FLOAT_EQ(t.localScale.x, 5);
  EXPECT_FLOAT_EQ(t.localScale.y, 6);
  EXPECT_FLOAT_EQ(t.localScale.z, 4);
}

TEST_F(SpriteSizeAndDepthTest, ResetAndPlayRestartsAFinishedTweenFromItsStart) {
  GameObject* o = world.CreateObject("Slider");
  auto* tween = o->AddComponent<engine::TweenPosition>();
  tween->from = {0, 0, 0};
  tween->to = {4, 0, 0};
  tween->duration = 1;
  // The second pass starts with the object at 4 and plays it back to 0, so the restart must also
  // turn the direction round to forward.
  for (bool reverseFirst : {false, true}) {
    SCOPED_TRACE(reverseFirst);
    tween->Play(!reverseFirst);
    world.AdvanceSeconds(1.2);
    // A finished tween has switched itself off, so restarting it has to enable it as well as
    // rewind it.
    EXPECT_FALSE(tween->enabled());
    ExtensionMethods::ResetAndPlay(*tween);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 0);
    world.AdvanceSeconds(0.5);
    EXPECT_NEAR(o->transform().localPosition.x, 2, 0.2);
    world.AdvanceSeconds(0.7);
    EXPECT_FLOAT_EQ(o->transform().localPosition.x, 4);
  }
}

TEST_F(SpriteSizeAndDepthTest, ResetAndPlayRestartsARunningTween) {
  GameObject* o = world.CreateObject("Slider");
  auto* tween = o->AddComponent<engine::TweenPosition>();
  tween->from = {0, 0, 0};
  tween->to = {4, 0, 0};
  tween->duration = 1;
  tween->PlayForward();
  world.AdvanceSeconds(0.6);
  EXPECT_GT(o->transform().localPosition.x, 1);
  ExtensionMethods::ResetAndPlay(*tween);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 0);
  world.AdvanceSeconds(0.9);
  // With the 0.6 s from before still counted, 1.5 s would have passed and the tween would be at
  // its end.
  EXPECT_LT(o->transform().localPosition.x, 4);  // a whole second again, not what was left
  world.AdvanceSeconds(0.2);
  EXPECT_FLOAT_EQ(o->transform().localPosition.x, 4);
}

}  // namespace
