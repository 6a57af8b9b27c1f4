/*
 * Drives the tweens through a world advanced by hand and checks where they put an object after a
 * known time. MakeMover gives a switched-off tween whose default curve is straight, so x reads as
 * ten times the seconds played; a test then plays, reverses, resets or toggles it. Load takes the
 * other way in, through scene text, to cover names, bindings and component order. SetUp registers
 * the classes first, since scene text names its components by class. Loops that build a new object
 * for each round destroy it and step a frame before the next.
 */
#include "engine/tween/tweener.h"

#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_file.h"
#include "engine/tween/alpha_probe.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::AlphaProbe;
using enginetest::Recorder;

namespace {

constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTweenClasses();
    enginetest::RegisterTestClasses();
    AlphaProbe::Register();
    enginetest::Calls().clear();
  }
  // A disabled position tween from x 0 to x 10 over one second.
  TweenPosition* MakeMover(float duration = 1, float delay = 0) {
    GameObject* o = world.CreateObject("Mover");
    auto* t = o->AddComponent<TweenPosition>();
    // A tween that is left enabled plays forward by itself, so it is switched off here and each
    // test chooses when and which way to start it.
    t->SetEnabled(false);
    t->to = {10, 0, 0};
    t->duration = duration;
    t->delay = delay;
    return t;
  }
  // Builds the objects from text, then attaches them to the world. A build error is reported as a
  // test failure and gives null, as does a scene without objects, so callers assert the result
  // before using it. Of several roots the first is returned.
  GameObject* Load(const std::string& text) {
    SceneLoadResult r = BuildSceneText(text, "tween.json");
    EXPECT_TRUE(r.ok()) << r.error;
    if (!r.ok()) return nullptr;
    AttachScene(r);
    return r.roots.empty() ? nullptr : r.roots.front();
  }
  static float X(const UITweener* t) { return t->transform().localPosition.x; }
  World world;
};

TEST_F(TweenTest, PlaysForwardOverItsDurationAndStopsAtTheEnd) {
  TweenPosition* t = MakeMover();
  EXPECT_FLOAT_EQ(X(t), 0);
  t->PlayForward();
  world.AdvanceSeconds(0.5);
  EXPECT_NEAR(X(t), 5, 1e-3);
  EXPECT_TRUE(t->enabled());
  world.AdvanceSeconds(0.5);
  EXPECT_EQ(X(t), 10);  // exactly the end value
  EXPECT_FALSE(t->enabled());
  world.AdvanceSeconds(0.5);
  EXPECT_EQ(X(t), 10);
}

TEST_F(TweenTest, PlaysInReverseFromWhereItIs) {
  TweenPosition* t = MakeMover();
  t->PlayForward();
  world.AdvanceSeconds(1);
  t->PlayReverse();
  EXPECT_EQ(t->direction(), -1);
  // A quarter of the second back from 10 gives 7.5. The full second after that is more than the
  // 0.75 s left, so the tween must stop at 0 and not run past it.
  world.AdvanceSeconds(0.25);
  EXPECT_NEAR(X(t), 7.5, 1e-3);
  world.AdvanceSeconds(1);
  EXPECT_EQ(X(t), 0);
  EXPECT_FALSE(t->enabled());
}

TEST_F(TweenTest, ResetMidWayGoesBackToTheBeginningOfItsDirection) {
  TweenPosition* t = MakeMover();
  t->PlayForward();
  world.AdvanceSeconds(0.5);
  t->ResetToBeginning();
  EXPECT_EQ(X(t), 0);  // applied at once
  EXPECT_EQ(t->tweenFactor(), 0);
  world.AdvanceSeconds(0.5);
  EXPECT_NEAR(X(t), 5, 1e-3);  // still running, from the start

  t->PlayReverse();
  t->ResetToBeginning();  // the beginning of a reverse play is the end value
  EXPECT_EQ(X(t), 10);
  EXPECT_EQ(t->tweenFactor(), 1);
}

TEST_F(TweenTest, ToggleTurnsARunningTweenAround) {
  TweenPosition* t = MakeMover();
  t->Toggle();  // at the start: plays forward
  world.AdvanceSeconds(0.5);
  t->Toggle();
  // Turned round at x 5, the tween covers 2.5 back towards 0 in this quarter second.
  world.AdvanceSeconds(0.25);
  EXPECT_NEAR(X(t), 2.5, 1e-3);
  EXPECT_EQ(t->direction(), -1);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAndFinishes) {
  TweenPosition* t = MakeMover(0);
  int finished = 0;
  t->onFinished.AddListener([&] { ++finished; });
  t->PlayForward();
  // A single frame has to be enough: the end value, the switch-off and the event all come in the
  // same step.
  world.Step(kFrame);
  EXPECT_EQ(X(t), 10);
  EXPECT_FALSE(t->enabled());
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, DelayHoldsTheObjectUntilItHasPassedAndCountsAgainAfterAReset) {
  TweenPosition* t = MakeMover(1, 0.5f);
  // 3 is neither the start value nor the end value, so a tween that wrote its start value during
  // the delay would show.
  t->transform().localPosition.x = 3;
  t->PlayForward();
  world.AdvanceSeconds(0.4);
  EXPECT_EQ(X(t), 3);  // untouched while waiting
  // One second in all: 0.5 s of delay and 0.5 s of play, which is half way.
  world.AdvanceSeconds(0.6);
  EXPECT_NEAR(X(t), 5, 1e-3);

  UITweener::ResetAndPlay(*t);
  world.AdvanceSeconds(0.4);
  EXPECT_EQ(X(t), 0);  // reset applied the start value; the delay runs again
  // With the 0.4 s before it this makes 1.5 s, exactly the delay plus the duration.
  world.AdvanceSeconds(1.1);
  EXPECT_EQ(X(t), 10);
}

TEST_F(TweenTest, EveryPlayFromRestWaitsOutTheDelayButTurningAroundDoesNot) {
  TweenPosition* t = MakeMover(1, 0.5f);
  t->PlayForward();
  world.AdvanceSeconds(2);
  ASSERT_EQ(X(t), 10);
  t->PlayReverse();  // from rest at the end
  world.AdvanceSeconds(0.4);
  EXPECT_EQ(X(t), 10);
  // 0.75 s since the reverse began: 0.5 s of delay, then 0.25 s of play, from 10 down to 7.5.
  world.AdvanceSeconds(0.35);
  EXPECT_NEAR(X(t), 7.5, 1e-3);
  t->PlayForward();  // under way: turns at once
  // If the delay ran again here, x would still be 7.5 after this quarter second.
  world.AdvanceSeconds(0.25);
  EXPECT_NEAR(X(t), 10, 1e-3);
}

TEST_F(TweenTest, FinishedEventCallsTheSceneBindingOncePerPlayAfterTheEndValue) {
  GameObject* root = Load(R"({"objects": [
    {"name": "Panel", "components": [
      {"class": "Recorder"},
      {"class": "TweenPosition", "enabled": false, "from": [0, 0], "to": [0, 4], "duration": 0.5,
       "method": "easeOutBack", "onFinished": [{"target": ".", "op": "Tick"}]}]}]})");
  ASSERT_NE(root, nullptr);
  auto* tween = root->GetComponent<TweenPosition>();
  auto* rec = root->GetComponent<Recorder>();
  EXPECT_EQ(tween->method, Ease::OutBack);
  float yAtEvent = -1;
  // The listener notes the position at the moment of the event. The chosen curve overshoots its
  // end, so reading exactly 4 shows that the final value was applied before the listeners were
  // called.
  tween->onFinished.AddListener([&] { yAtEvent = tween->transform().localPosition.y; });

  tween->PlayForward();
  world.AdvanceSeconds(2);
  EXPECT_EQ(rec->count, 1);
  EXPECT_EQ(yAtEvent, 4);

  ResetAndPlay(*tween);  // a finished tween plays again from its beginning
  // One frame is about a thirtieth of the 0.5 s, so y must be near the beginning again and not
  // still at 4.
  world.Step(kFrame);
  EXPECT_LT(tween->transform().localPosition.y, 1);
  world.AdvanceSeconds(2);
  EXPECT_EQ(rec->count, 2);
}

TEST_F(TweenTest, LoopAndPingPongKeepRunningWithoutFinishing) {
  struct Case {
    UITweener::Style style;
    double seconds;
    float factor;
    int direction;
  };
  // The factor is the place between start and end. After 1.25 s a loop is 0.25 into its second
  // round, while a ping-pong is 0.25 into its way back, so 1 - 0.25 = 0.75 with direction -1.
  // After 2.5 s both are half way through a third leg, which runs forward.
  const Case cases[] = {
      {UITweener::Style::Loop, 1.25, 0.25f, 1},
      {UITweener::Style::Loop, 2.5, 0.5f, 1},
      {UITweener::Style::PingPong, 1.25, 0.75f, -1},
      {UITweener::Style::PingPong, 2.5, 0.5f, 1},
  };
  for (const Case& c : cases) {
    TweenPosition* t = MakeMover();
    int finished = 0;
    t->onFinished.AddListener([&] { ++finished; });
    t->style = c.style;
    t->PlayForward();
    world.AdvanceSeconds(c.seconds);
    EXPECT_NEAR(t->tweenFactor(), c.factor, 1e-3) << c.seconds;
    EXPECT_NEAR(X(t), 10 * c.factor, 1e-2);
    EXPECT_EQ(t->direction(), c.direction);
    EXPECT_TRUE(t->enabled());
    EXPECT_EQ(finished, 0);
    // The listener holds a reference to this round's counter, so the mover must be gone before the
    // round ends. The step that follows lets the destruction take effect.
    world.Destroy(&t->gameObject());
    world.Step(kFrame);
  }
}

TEST_F(TweenTest, RunsOnGameTimeUnlessToldToIgnoreTheTimeScale) {
  for (bool ignore : {false, true}) {
    TweenPosition* t = MakeMover();
    t->ignoreTimeScale = ignore;
    // The scale is shared by everything that reads Time, so it is put back to 1 before the checks.
    // At half scale 0.5 s of advance is 0.25 s of game time, hence x 2.5, or 5 for the tween that
    // ignores the scale.
    Time::SetTimeScale(0.5f);
    t->PlayForward();
    world.AdvanceSeconds(0.5);
    Time::SetTimeScale(1);
    EXPECT_NEAR(X(t), ignore ? 5 : 2.5, 1e-3) << ignore;
    world.Destroy(&t->gameObject());
    world.Step(kFrame);
  }
}

TEST_F(TweenTest, SeveralTweensOfOneKindAreToldApartByTheirOrder) {
  GameObject* card = Load(R"({"objects": [
    {"name": "Card", "components": [
      {"class": "TweenScale", "enabled": false, "to": [2, 2, 1], "duration": 0.1},
      {"class": "TweenScale", "enabled": false, "to": [3, 3, 1], "duration": 0.1},
      {"class": "TweenScale", "enabled": false, "to": [4, 4, 1], "duration": 0.1}]}]})");
  ASSERT_NE(card, nullptr);
  // The copy must hold the three tweens in the same order as the original, because order is the
  // one thing that tells them apart.
  GameObject* copy = Instantiate(*card, nullptr);
  for (GameObject* o : {card, copy}) {
    auto tweens = o->GetComponents<TweenScale>();
    ASSERT_EQ(tweens.size(), 3u);
    // The neighbours aim for 2 and 4, so a scale of 3 proves that the middle one ran, and ran
    // alone.
    tweens[1]->PlayForward();
    world.AdvanceSeconds(0.2);
    EXPECT_EQ(o->transform().localScale.x, 3);
    EXPECT_FALSE(tweens[0]->enabled() || tweens[2]->enabled());
  }
}

TEST_F(TweenTest, OtherKindsSetScaleRotationAndWorldPosition) {
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().localPosition = {5, 0, 0};
  GameObject* o = world.CreateObject("Thing", parent);
  auto* pos = o->AddComponent<TweenPosition>();
  // The values are world positions: the start, world x 5, is local 0 under this parent, and the
  // end, world x 10, is local 5.
  pos->worldSpace = true;
  pos->from = {5, 0, 0};
  pos->to = {10, 1, 0};
  auto* scale = o->AddComponent<TweenScale>();
  scale->to = {2, 3, 1};
  auto* rot = o->AddComponent<TweenRotation>();
  rot->to = {0, 0, 90};
  world.AdvanceSeconds(0.5);  // enabled tweens play forward from the start
  EXPECT_NEAR(o->transform().localEulerAngles.z, 45, 1e-2);
  // 1.1 s in all, just past the default duration of one second, so the three tweens have reached
  // their ends.
  world.AdvanceSeconds(0.6);
  EXPECT_NEAR(o->transform().localPosition.x, 5, 1e-4);  // world 10 under a parent at 5
  EXPECT_NEAR(o->transform().position().y, 1, 1e-4);
  EXPECT_EQ(o->transform().localScale.y, 3);
  EXPECT_EQ(o->transform().localEulerAngles.z, 90);
}

TEST_F(TweenTest, AlphaFadesTheObjectsRenderersAndOnRequestThoseBelow) {
  for (bool includeChildren : {false, true}) {
    GameObject* panel = world.CreateObject("Panel");
    auto* own = panel->AddComponent<AlphaProbe>();
    GameObject* child = world.CreateObject("Child", panel);
    child->SetActive(false);  // hidden children fade too, so they show right later
    auto* below = child->AddComponent<AlphaProbe>();
    auto* fade = panel->AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0.2f;
    fade->includeChildren = includeChildren;
    world.AdvanceSeconds(1.1);
    EXPECT_FLOAT_EQ(own->color.a, 0.2f);
    EXPECT_FLOAT_EQ(below->color.a, includeChildren ? 0.2f : 1.0f);
    EXPECT_EQ(own->color.r, 1);  // only alpha changes
    // Reads the faded alpha back into the start value, so that a later play would set out from
    // what is on screen.
    fade->SetStartToCurrentValue();
    EXPECT_FLOAT_EQ(fade->from, 0.2f);
    world.Destroy(panel);
    world.Step(kFrame);
  }
}

TEST_F(TweenTest, SceneNamesForStylesAndCurvesAreChecked) {
  LogCapture log;
  GameObject* o = Load(R"({"objects": [{"name": "A", "components": [
      {"class": "TweenAlpha", "enabled": false, "style": "PingPong", "method": "EaseInOut", "from": 0, "to": 1,
       "includeChildren": true, "ignoreTimeScale": true, "tweenGroup": 2, "delay": 0.1}]}]})");
  ASSERT_NE(o, nullptr);
  auto* fade = o->GetComponent<TweenAlpha>();
  EXPECT_EQ(fade->style, UITweener::Style::PingPong);
  EXPECT_EQ(fade->method, Ease::EaseInOut);
  EXPECT_EQ(fade->tweenGroup, 2);

  // An unknown curve name fails the build, and the message has to quote the word. The result is
  // never attached to the world; it is handed to DiscardScene instead.
  SceneLoadResult bad = BuildSceneText(R"({"objects": [{"name": "B", "components": [
      {"class": "TweenScale", "method": "wobbly"}]}]})",
                                       "bad.json");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.error.find("wobbly"), std::string::npos) << bad.error;
  DiscardScene(bad);
}

}  // namespace
