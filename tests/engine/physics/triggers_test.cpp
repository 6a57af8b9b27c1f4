#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "physics_test_scene.h"

using namespace engine;
using physicstest::Heard;
using Strings = std::vector<std::string>;

namespace {

class TriggersTest : public physicstest::PhysicsScene {
 protected:
  TriggersTest() {
    Load(
        R"({"name": "Scanner", "components": [{"class": "BoxCollider2D", "isTrigger": true}, {"class": "Listener"}, {"class": "Listener"}]},
            {"name": "Item", "position": [5, 0], "components": [{"class": "BoxCollider2D"}, {"class": "Listener"}]})");
    item = world.Find("Item");
  }
  void MoveItemTo(float x) {
    item->transform().localPosition.x = x;
    Frame();
  }
  GameObject* item = nullptr;
};

TEST_F(TriggersTest, EnterOncePerMeetingAndAgainAfterParting) {
  Frame();
  EXPECT_TRUE(Heard().empty());
  MoveItemTo(0.9f);
  // Every component of both objects hears it.
  const Strings meeting{"Scanner:Enter:Item", "Scanner:Enter:Item", "Item:Enter:Scanner"};
  EXPECT_EQ(Heard(), meeting);
  MoveItemTo(0.5f);
  MoveItemTo(0.0f);
  EXPECT_EQ(Heard(), meeting);  // still overlapping: nothing new
  MoveItemTo(1.0f);             // edges touching only: parted
  MoveItemTo(0.2f);
  EXPECT_EQ(Heard().size(), 6u);
}

TEST_F(TriggersTest, ChangingPlacesInTheTreeWhileOverlappingIsNoNewMeeting) {
  MoveItemTo(0);
  ASSERT_EQ(Heard().size(), 3u);
  // The item now comes before the scanner in tree order, then goes under a parent of its own.
  item->transform().SetAsFirstSibling();
  Frame();
  GameObject* bag = world.CreateObject("Bag");
  item->transform().SetParent(&bag->transform(), true);
  Frame();
  EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(TriggersTest, ASwitchedOffColliderPartsAndMeetsAgainWhenSwitchedOn) {
  MoveItemTo(0);
  Heard().clear();
  auto* scanner = world.Find("Scanner")->GetComponent<Collider2D>();
  scanner->SetEnabled(false);
  Frame();
  EXPECT_TRUE(Heard().empty());
  scanner->SetEnabled(true);
  Frame();
  EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(TriggersTest, NoContactWithoutATriggerOrWithAnInactiveObject) {
  world.Find("Scanner")->GetComponent<Collider2D>()->isTrigger = false;
  MoveItemTo(0);
  EXPECT_TRUE(Heard().empty());
  world.Find("Scanner")->GetComponent<Collider2D>()->isTrigger = true;
  item->SetActive(false);
  Frame();
  EXPECT_TRUE(Heard().empty());
  item->SetActive(true);
  Frame();
  EXPECT_EQ(Heard().size(), 3u);
}

// Meetings that begin in one frame are told pair by pair in tree order, whatever order the
// colliders were made in; an object waiting to be destroyed, or one outside the scene, meets
// nothing.
TEST_F(TriggersTest, MeetingsOfOneFrameAreToldInTreeOrder) {
  Load(
      R"({"name": "Bag", "position": [5, 0], "children": [{"name": "Coin", "components": [{"class": "BoxCollider2D"}, {"class": "Listener"}]}]},
          {"name": "Pin", "position": [5, 0], "components": [{"class": "BoxCollider2D"}, {"class": "Listener"}]},
          {"name": "Gone", "position": [5, 0], "components": [{"class": "BoxCollider2D"}, {"class": "Listener"}]})");
  GameObject* pin = world.Find("Pin");
  GameObject* bag = world.Find("Bag");
  GameObject* gone = world.Find("Gone");
  GameObject* staging = world.CreateDetached("Staging");
  GameObject* loose = world.CreateObject("Loose");
  loose->AddComponent<BoxCollider2D>();
  loose->AddComponent<physicstest::Listener>();
  loose->transform().SetParent(&staging->transform(), false);
  pin->transform().SetAsFirstSibling();  // Pin, Scanner, Item, Bag > Coin, Gone
  for (GameObject* o : {pin, bag, gone}) o->transform().localPosition.x = 0;
  world.Destroy(gone);
  MoveItemTo(0);
  EXPECT_EQ(Heard(), (Strings{"Pin:Enter:Scanner", "Scanner:Enter:Pin", "Scanner:Enter:Pin", "Scanner:Enter:Item",
                              "Scanner:Enter:Item", "Item:Enter:Scanner", "Scanner:Enter:Coin", "Scanner:Enter:Coin",
                              "Coin:Enter:Scanner"}));
}

TEST_F(TriggersTest, ATurnedBoxMeetsByTheBoxAroundIt) {
  GameObject* scanner = world.Find("Scanner");
  scanner->GetComponent<BoxCollider2D>()->size = {3, 0.2f};
  scanner->transform().localEulerAngles.z = 90;  // now 0.2 wide and 3 high
  item->transform().localScale = {0.2f, 0.2f, 1};
  item->transform().localPosition = {0.5f, 0};
  Frame();
  EXPECT_TRUE(Heard().empty());
  item->transform().localPosition = {0, 1.4f};
  Frame();
  EXPECT_EQ(Heard().size(), 3u);
}

}  // namespace
