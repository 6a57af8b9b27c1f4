#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_file.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;

namespace {

TEST(InstantiateTest, RemapsInsideReferencesAndKeepsOutsideOnes) {
  enginetest::RegisterTestClasses();
  World world;
  auto built = BuildSceneText(R"({"objects": [
      {"name": "Outside", "components": [{"class": "Recorder"}]},
      {"name": "Screen", "position": [1, 0], "components": [{"class": "Recorder", "label": "screen",
         "other": "Outside", "peer": "./Panel", "items": ["./Panel", "Outside"],
         "onPoke": [{"target": "./Panel", "op": "Pick"}, {"target": "Outside", "op": "Tick"}]}],
       "children": [{"name": "Panel", "active": false, "components": [{"class": "Recorder", "label": "panel", "other": ".."}]}]}
    ]})",
                              "copy.json");
  ASSERT_TRUE(built.ok()) << built.error;
  AttachScene(built);
  GameObject* screen = world.Find("Screen");
  Calls().clear();

  GameObject* copy = Instantiate(*screen, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Screen(Clone)");
  EXPECT_NE(copy, screen);
  auto* rec = copy->GetComponent<Recorder>();
  GameObject* panelCopy = copy->FindChild("Panel");
  ASSERT_NE(panelCopy, nullptr);
  EXPECT_FALSE(panelCopy->activeSelf());
  EXPECT_EQ(rec->label, "screen");
  EXPECT_EQ(rec->other.get(), world.Find("Outside"));  // outside: unchanged
  EXPECT_EQ(&rec->peer->gameObject(), panelCopy);      // inside: moved to the copy
  EXPECT_EQ(rec->items[0].get(), panelCopy);
  EXPECT_EQ(rec->items[1].get(), world.Find("Outside"));
  EXPECT_EQ(panelCopy->GetComponent<Recorder>()->other.get(), copy);  // back up to the copy's top
  EXPECT_FLOAT_EQ(copy->transform().localPosition.x, 1.0f);

  // The copy starts its own life-cycle (only its active part).
  EXPECT_EQ(Calls(), (std::vector<std::string>{"screen:Awake", "screen:OnEnable"}));

  // Bindings move too: the copy's event reaches the copy's panel (with the copy as the pressed
  // object) and the original outside object.
  Calls().clear();
  rec->Poke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"panel:Pick:Screen(Clone)", "Outside:Tick"}));
  EXPECT_EQ(panelCopy->GetComponent<Recorder>()->count, 0);

  // The original is untouched.
  EXPECT_EQ(&screen->GetComponent<Recorder>()->peer->gameObject(), screen->FindChild("Panel"));
}

// References to parts copied before the referring one and to parts copied after it, across
// sibling subtrees and within one object, all reach the copy's own parts.
TEST(InstantiateTest, ReferencesBackwardsAndForwardsInTheCopyOrderBothMove) {
  enginetest::RegisterTestClasses();
  World world;
  auto built = BuildSceneText(R"({"objects": [
      {"name": "Box", "components": [{"class": "Recorder", "label": "box", "peer": "./A/Deep"}],
       "children": [
         {"name": "A", "components": [{"class": "Recorder", "label": "a", "other": "../B", "peer": "../B",
                                       "items": [".", "..", "../B"]}],
          "children": [{"name": "Deep", "components": [{"class": "Recorder", "label": "deep", "peer": ".",
                                                          "onPoke": [{"target": "../../B", "op": "Pick"}]}]}]},
         {"name": "B", "components": [{"class": "Recorder", "label": "b", "other": "../A/Deep", "peer": "../A"}]}]}
    ]})",
                              "order.json");
  ASSERT_TRUE(built.ok()) << built.error;
  AttachScene(built);
  GameObject* copy = Instantiate(*world.Find("Box"), nullptr);
  ASSERT_NE(copy, nullptr);
  GameObject* a = copy->FindChild("A");
  ASSERT_NE(a, nullptr);
  GameObject* b = copy->FindChild("B");
  GameObject* deep = a->FindChild("Deep");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(deep, nullptr);
  auto rec = [](GameObject* o) { return o->GetComponent<Recorder>(); };
  EXPECT_EQ(&rec(copy)->peer->gameObject(), deep);  // forwards, two levels down
  EXPECT_EQ(rec(a)->other.get(), b);                // forwards, to a later sibling
  EXPECT_EQ(&rec(a)->peer->gameObject(), b);
  ASSERT_EQ(rec(a)->items.size(), 3u);
  EXPECT_EQ(rec(a)->items[0].get(), a);
  EXPECT_EQ(rec(a)->items[1].get(), copy);
  EXPECT_EQ(rec(a)->items[2].get(), b);
  EXPECT_EQ(rec(deep)->peer.get(), rec(deep));  // itself
  EXPECT_EQ(rec(b)->other.get(), deep);         // backwards, into an earlier sibling's subtree
  EXPECT_EQ(&rec(b)->peer->gameObject(), a);
  Calls().clear();
  rec(deep)->Poke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b:Pick:Deep"}));
}

// A screen is copied again and again: each copy's map is sized from the original's last copy.
// When the original has changed since (parts added in slots below and above the ones its last
// copy met, a part gone), every reference of the new copy still moves, and a reference to the
// part gone stays a dead handle instead of reaching the part's earlier copy.
TEST(InstantiateTest, ACopyAgainOfAnOriginalThatChangedMovesEveryReference) {
  enginetest::RegisterTestClasses();
  World world;
  std::vector<GameObject*> spares;
  for (int i = 0; i < 3; ++i) {
    spares.push_back(world.CreateObject("Spare" + std::to_string(i)));
    spares.back()->AddComponent<Recorder>();
  }
  auto built = BuildSceneText(R"({"objects": [
      {"name": "Box", "components": [{"class": "Recorder", "label": "box", "peer": "./A"}],
       "children": [{"name": "A", "components": [{"class": "Recorder", "label": "a"}]}]}
    ]})",
                              "again.json");
  ASSERT_TRUE(built.ok()) << built.error;
  AttachScene(built);
  GameObject* box = world.Find("Box");
  GameObject* first = Instantiate(*box, nullptr);
  ASSERT_NE(first, nullptr);
  Recorder* firstA = first->FindChild("A")->GetComponent<Recorder>();
  ASSERT_EQ(first->GetComponent<Recorder>()->peer.get(), firstA);

  for (;;) {  // a free slot above everything for the next object
    GameObject* filler = world.CreateObject("Filler");
    const bool above = filler->handle().index > first->handle().index;
    if (above) world.DestroyImmediate(filler);
    if (above) break;
  }
  GameObject* high = world.CreateObject("High", box);
  high->AddComponent<Recorder>()->label = "high";
  for (GameObject* spare : spares) world.DestroyImmediate(spare);
  GameObject* low = world.CreateObject("Low", box);  // a spare's slots, below the box's
  low->AddComponent<Recorder>()->label = "low";
  world.DestroyImmediate(box->FindChild("A"));  // the box's peer is now a dead handle
  Recorder* boxRec = box->GetComponent<Recorder>();
  boxRec->other = low;
  boxRec->items = {low, high, box};
  ASSERT_LT(low->handle().index, box->handle().index);
  ASSERT_GT(high->handle().index, first->handle().index);

  GameObject* second = Instantiate(*box, nullptr);
  ASSERT_NE(second, nullptr);
  Recorder* rec = second->GetComponent<Recorder>();
  GameObject* lowCopy = second->FindChild("Low");
  GameObject* highCopy = second->FindChild("High");
  ASSERT_NE(lowCopy, nullptr);
  ASSERT_NE(highCopy, nullptr);
  EXPECT_EQ(second->FindChild("A"), nullptr);
  EXPECT_EQ(rec->other.get(), lowCopy);
  ASSERT_EQ(rec->items.size(), 3u);
  EXPECT_EQ(rec->items[0].get(), lowCopy);
  EXPECT_EQ(rec->items[1].get(), highCopy);
  EXPECT_EQ(rec->items[2].get(), second);
  EXPECT_EQ(rec->peer.get(), nullptr) << "the part gone is not the earlier copy's";
  EXPECT_EQ(first->GetComponent<Recorder>()->peer.get(), firstA) << "the earlier copy is untouched";
}

TEST(InstantiateTest, PlacesTheCopyAtAWorldPositionUnderAParent) {
  enginetest::RegisterTestClasses();
  World world;
  GameObject* original = world.CreateObject("Star");
  GameObject* parent = world.CreateObject("Parent");
  parent->transform().localPosition = {5, 5, 0};
  GameObject* copy = Instantiate(*original, Vec3{1, 2, 0}, Vec3{}, &parent->transform());
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_TRUE(ApproxEqual(copy->transform().position(), {1, 2, 0}));
}

}  // namespace
