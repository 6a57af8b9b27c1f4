/*
 * Feeds presses, moves and releases at screen points, steps the world and compares the events the
 * objects heard. The object pressed owns the gesture: later moves and the release go to it
 * wherever the pointer is. The release makes a click only if it lands on that object and no drag
 * began. The button tests follow the same path and add the search for a button among the parents
 * of the object hit.
 */
#include <gtest/gtest.h>

#include "engine/physics/button.h"
#include "engine/platform/log.h"
#include "physics_test_scene.h"

using namespace engine;
using physicstest::Heard;
using physicstest::Listener;
using Strings = std::vector<std::string>;

namespace {

// Its press handler throws, to show that the error ends up in the log and the other components
// still hear the press.
class Faulty : public Component {
 public:
  void OnPointerDown(const PointerEvent&) override { throw SceneContentError("nothing to press"); }
};

class PointerEventsTest : public physicstest::PhysicsScene {
 protected:
  PointerEventsTest() {
    Class<Faulty>("Faulty");
    // Two boxes side by side: A around (-2, 0), B around (2, 0).
    Load(
        R"({"name": "A", "position": [-2, 0], "components": [{"class": "BoxCollider2D", "size": [2, 2]}, {"class": "Listener"}]},
            {"name": "B", "position": [2, 0], "components": [{"class": "BoxCollider2D", "size": [2, 2]}, {"class": "Listener"}]})");
  }
};

TEST_F(PointerEventsTest, PressAndReleaseOnOneObjectIsAClick) {
  Input::FeedPointerDown(At(-2, 0));
  EXPECT_TRUE(Heard().empty());  // fed input waits for the next frame
  Frame();
  EXPECT_EQ(Heard(), (Strings{"A:Down"}));
  // 0.02 units are 2 pixels: the pointer goes from (440, 360) to (442, 360).
  Input::FeedPointerMove(At(-1.98f, 0));  // a wobble, not a drag
  Input::FeedPointerUp(At(-1.98f, 0));
  Frame();
  EXPECT_EQ(Heard(), (Strings{"A:Down", "A:Up", "A:Click"}));
}

TEST_F(PointerEventsTest, ReleaseElsewhereIsNoClick) {
  Input::FeedPointerDown(At(-2, 0));
  Input::FeedPointerUp(At(2, 0));
  Frame();
  // The release goes to the object pressed; B hears nothing.
  EXPECT_EQ(Heard(), (Strings{"A:Down", "A:Up"}));
}

TEST_F(PointerEventsTest, MovingWhileHeldDragsThePressedObject) {
  const Vec2 start = At(-2, 0);
  Input::FeedPointerDown(start);
  Input::FeedPointerMove(start + Vec2{3, 0});  // within the threshold
  Frame();
  EXPECT_EQ(Heard(), (Strings{"A:Down"}));
  // One move past the threshold brings both BeginDrag and the first Drag.
  Input::FeedPointerMove(start + Vec2{40, 0});
  Frame();
  EXPECT_EQ(Heard(), (Strings{"A:Down", "A:BeginDrag", "A:Drag"}));
  Input::FeedPointerMove(At(2, 1));  // over B: the drag stays with A
  Frame();
  const PointerEvent& e = world.Find("A")->GetComponent<Listener>()->last;
  EXPECT_TRUE(ApproxEqual(e.position, At(2, 1)));
  // The delta counts from the previous move, not from the press: (840, 260) - (480, 360) = (360,
  // -100).
  EXPECT_TRUE(ApproxEqual(e.delta, At(2, 1) - (start + Vec2{40, 0})));
  EXPECT_TRUE(ApproxEqual(e.pressPosition, start));
  EXPECT_TRUE(ApproxEqual(e.worldPosition.xy(), Vec2{2, 1}));
  EXPECT_TRUE(e.dragging);
  EXPECT_EQ(e.pressed.get(), world.Find("A"));
  Input::FeedPointerUp(At(-2, 0));  // back over A, but a drag is no click
  Frame();
  // The release is heard as Up and then EndDrag, with no further Drag although the pointer has
  // jumped back to A.
  EXPECT_EQ(Heard(), (Strings{"A:Down", "A:BeginDrag", "A:Drag", "A:Drag", "A:Up", "A:EndDrag"}));
}

TEST_F(PointerEventsTest, DisabledComponentsHearNothingAndAFailingHandlerIsLogged) {
  LogCapture log;
  GameObject* a = world.Find("A");
  // Switches off the listener from the scene; the one added below is then the only one to hear the
  // tap, so each event appears once.
  a->GetComponent<Listener>()->SetEnabled(false);
  a->AddComponent<Faulty>();
  a->AddComponent<Listener>();
  Tap(At(-2, 0));
  EXPECT_EQ(Heard(), (Strings{"A:Down", "A:Up", "A:Click"}));
  EXPECT_EQ(log.count(LogLevel::Error, "nothing to press"), 1);
}

class ButtonTest : public physicstest::PhysicsScene {
 protected:
  ButtonTest() {
    // At 100 pixels per unit Play reaches 1 unit to each side and Icon 0.25, so a tap at 0.8 is on
    // Play but beside Icon. Inner lies exactly over Own and comes later in the tree, so it is the
    // one hit at (4, 0).
    Load(R"({"name": "Ui", "components": [{"class": "Canvas"}], "children": [
              {"name": "Play", "components": [{"class": "Image", "size": [200, 100]}, {"class": "Button", "pressScale": 0.5}],
               "children": [{"name": "Icon", "components": [{"class": "Image", "size": [50, 50]}, {"class": "Listener"}]}]},
              {"name": "Own", "position": [4, 0], "components": [{"class": "Image"}, {"class": "Button"}], "children": [
                {"name": "Inner", "components": [{"class": "Image"}, {"class": "Button"}]}]}]})");
    play = world.Find("Ui/Play")->GetComponent<Button>();
    // The click callbacks write to the same list as the Listener, so one comparison also checks
    // their order.
    play->onClick.AddListener([] { Heard().push_back("Play:onClick"); });
    world.Find("Ui/Own")->GetComponent<Button>()->onClick.AddListener([] { Heard().push_back("Own:onClick"); });
    world.Find("Ui/Own/Inner")->GetComponent<Button>()->onClick.AddListener([] { Heard().push_back("Inner:onClick"); });
  }
  Button* play = nullptr;
};

TEST_F(ButtonTest, ATapOnAChildWithoutAButtonPressesTheParentButton) {
  Tap(At(0, 0));  // on the icon
  // Icon still gets its own pointer events; the parent's button acts on the same tap after them.
  EXPECT_EQ(Heard(), (Strings{"Icon:Down", "Icon:Up", "Icon:Click", "Play:onClick"}));
  Heard().clear();
  Tap(At(0.8f, 0));  // beside the icon, on the button's own image
  EXPECT_EQ(Heard(), (Strings{"Play:onClick"}));
  Heard().clear();
  Tap(At(4, 0));  // a child with a button of its own keeps the tap
  EXPECT_EQ(Heard(), (Strings{"Inner:onClick"}));
}

TEST_F(ButtonTest, NotInteractableDoesNothing) {
  play->interactable = false;
  // Tapping beside Icon matters here, because its Listener would write to the list even with the
  // button switched off.
  Tap(At(0.8f, 0));
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ButtonTest, ShrinksWhileHeld) {
  Input::FeedPointerDown(At(0.8f, 0));
  Frame();
  // The scale of 1 times the pressScale of 0.5 set in the scene.
  EXPECT_FLOAT_EQ(play->transform().localScale.x, 0.5f);
  Input::FeedPointerUp(At(3, 3));  // released elsewhere: back to size, no click
  Frame();
  EXPECT_FLOAT_EQ(play->transform().localScale.x, 1);
  EXPECT_TRUE(Heard().empty());
}

}  // namespace
