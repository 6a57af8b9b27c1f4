/*
 * Checks how the Animator drives a two-object scene: a card, and a shine below it that clips reach
 * through a key's "path". The fixture builds the scene from JSON text with the Animator disabled,
 * so clip time starts only when a test enables it. Tests then advance the world by fixed times and
 * compare transforms and the shine's colour with values worked out from the keys. The last test
 * needs no fixture: it feeds broken clip lists to the scene builder and looks for the telling word
 * in the error.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_file.h"
#include "engine/tween/alpha_probe.h"

using namespace engine;
using enginetest::AlphaProbe;

namespace {

// A card that slides right and turns while its shine fades; a second clip wobbles it.
constexpr const char* kCard = R"({"objects": [
  {"name": "Card", "position": [3, 3, 5], "components": [
    {"class": "Animator", "enabled": false, "clips": [
      {"name": "swipe", "keys": [
        {"t": 0, "position": [0, 0], "rotation": 0},
        {"t": 1, "position": [2, 0], "rotation": 90},
        {"t": 0, "path": "Shine", "alpha": 1, "scale": 1},
        {"t": 0.5, "path": "Shine", "alpha": 0},
        {"t": 1, "path": "Shine", "scale": [3, 2]}]},
      {"name": "wobble", "loop": true, "keys": [
        {"t": 0, "rotation": -10}, {"t": 0.5, "rotation": 10}, {"t": 1, "rotation": -10}]}]}],
   "children": [{"name": "Shine", "components": [{"class": "AlphaProbe", "color": [1, 1, 1, 0.8]}]}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both registrations come before the build, since the scene text names its components by
    // class. A failed build ends the set-up here, and googletest then skips the test body, so the
    // null pointers below are not used.
    RegisterAnimClasses();
    AlphaProbe::Register();
    SceneLoadResult r = BuildSceneText(kCard, "card.json");
    ASSERT_TRUE(r.ok()) << r.error;
    AttachScene(r);
    card = world.Find("Card");
    shine = world.Find("Card/Shine");
    animator = card->GetComponent<Animator>();
  }
  Transform& T() { return card->transform(); }
  float ShineAlpha() { return shine->GetComponent<AlphaProbe>()->color.a; }
  World world;
  GameObject* card = nullptr;
  GameObject* shine = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, InterpolatesEachPropertyBetweenItsOwnKeys) {
  animator->SetEnabled(true);
  // A quarter of the one-second slide from 0 to 2 gives x 0.5, and a quarter of 90 degrees gives
  // 22.5. The alpha runs over half a second only, so it is already halfway.
  world.AdvanceSeconds(0.25);
  EXPECT_NEAR(T().localPosition.x, 0.5, 1e-3);
  EXPECT_NEAR(T().localEulerAngles.z, 22.5, 1e-2);
  EXPECT_EQ(T().localPosition.z, 5);  // two numbers leave z alone
  EXPECT_NEAR(ShineAlpha(), 0.5, 1e-3);
  EXPECT_NEAR(shine->transform().localScale.x, 1.5, 1e-3);  // scale keys at 0 and 1 only
  world.AdvanceSeconds(1);
  EXPECT_EQ(T().localPosition.x, 2);  // a clip that does not loop holds its last keys
  EXPECT_EQ(ShineAlpha(), 0);
  EXPECT_EQ(shine->transform().localScale.y, 2);
  EXPECT_TRUE(animator->finished());
}

TEST_F(AnimatorTest, RebindRestoresThePoseFromBeforeTheAnimation) {
  animator->SetEnabled(true);
  world.AdvanceSeconds(0.6);
  animator->Rebind();
  // Disabled before time moves on; an enabled Animator would write its keys over the restored
  // pose.
  animator->SetEnabled(false);
  EXPECT_EQ(T().localPosition.x, 3);
  EXPECT_EQ(T().localPosition.y, 3);
  EXPECT_EQ(T().localEulerAngles.z, 0);
  EXPECT_FLOAT_EQ(ShineAlpha(), 0.8f);
  EXPECT_EQ(shine->transform().localScale.x, 1);
  world.AdvanceSeconds(0.5);
  EXPECT_EQ(T().localPosition.x, 3);  // disabled: nothing moves

  // Enabling again plays the default clip from its start; a second rebind still knows the
  // pose from before the first run.
  T().localPosition.x = 7;
  // The 7 set just before is a trap: a pose captured anew on enabling would make the second rebind
  // return 7, not 3.
  animator->SetEnabled(true);
  world.AdvanceSeconds(0.5);
  EXPECT_NEAR(T().localPosition.x, 1, 1e-3);
  animator->Rebind();
  EXPECT_EQ(T().localPosition.x, 3);
}

TEST_F(AnimatorTest, PlayChoosesAClipByNameAndLoopingClipsWrap) {
  animator->SetEnabled(true);
  animator->Play("wobble");
  struct Case {
    double after;
    float rotation;
  };
  // The waits add up: 0.25 s is halfway from -10 to 10, 0.5 s is the middle key, and 0.1 s into
  // the second round is a fifth of the way up, -10 + 4 = -6.
  for (const Case& c : {Case{0.25, 0}, Case{0.25, 10}, Case{0.6, -6}}) {  // 1.1 s wraps to 0.1 s
    world.AdvanceSeconds(c.after);
    EXPECT_NEAR(T().localEulerAngles.z, c.rotation, 1e-2) << animator->time();
  }
  EXPECT_FALSE(animator->finished());

  LogCapture log;
  // An unknown name only logs a warning; the clip that was playing stays current.
  animator->Play("dance");
  EXPECT_EQ(log.count(LogLevel::Warning, "dance"), 1);
  EXPECT_EQ(animator->currentClip()->name, "wobble");
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
  animator->speed = 2;
  animator->SetEnabled(true);
  // At speed 2 a quarter second covers half the clip, so x is 1 instead of 0.5.
  world.AdvanceSeconds(0.25);
  EXPECT_NEAR(T().localPosition.x, 1, 1e-3);
}

TEST(AnimClipLoadTest, BadClipsAreLoadErrors) {
  World world;
  RegisterAnimClasses();
  struct Case {
    const char* clips;
    const char* message;
  };
  const Case cases[] = {
      {R"([{"name": "a", "keys": [{"t": 0, "colour": 1}]}])", "colour"},
      {R"([{"name": "a", "keys": [{"position": [1, 2]}]}])", "\"t\""},
      {R"([{"name": "a", "keys": [{"t": -1}]}])", "negative"},
      {R"([{"name": "a", "keys": [{"t": 0, "scale": [1]}]}])", "scale"},
      {R"([{"name": "a", "speed": 2}])", "speed"},
      {R"({"name": "a"})", "list"},
  };
  for (const Case& c : cases) {
    // Each case is wrapped into an otherwise valid scene, so the clip list alone can make the
    // build fail.
    const std::string text =
        std::string(R"({"objects": [{"name": "A", "components": [{"class": "Animator", "clips": )") + c.clips + "}]}]}";
    SceneLoadResult r = BuildSceneText(text, "anim.json");
    EXPECT_FALSE(r.ok()) << c.clips;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error;
    DiscardScene(r);
  }
}

}  // namespace
