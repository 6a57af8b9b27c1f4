#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
  }
  World world;
};

// Root (active) > Mid (inactive) > Leaf: nothing below an inactive parent wakes up until the
// parent is switched on; start runs once before the first frame; destroy goes children first.
TEST_F(LifecycleTest, ThreeLevelTreeWithInactiveParent) {
  GameObject* root = world.CreateObject("Root");
  GameObject* mid = world.CreateObject("Mid", root);
  GameObject* leaf = world.CreateObject("Leaf", mid);
  mid->SetActive(false);
  root->AddComponent<Recorder>();
  mid->AddComponent<Recorder>();
  leaf->AddComponent<Recorder>();
  EXPECT_EQ(Calls(), (Strings{"Root:Awake", "Root:OnEnable"}));

  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"Root:Awake", "Root:OnEnable", "Root:Start", "Root:Update"}));

  Calls().clear();
  mid->SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"Mid:Awake", "Mid:OnEnable", "Leaf:Awake", "Leaf:OnEnable"}));
  Calls().clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"Mid:Start", "Leaf:Start", "Root:Update", "Mid:Update", "Leaf:Update"}));

  // Switching off and on again: disable and enable, never a second creation or start.
  Calls().clear();
  mid->SetActive(false);
  mid->SetActive(false);
  root->SetActive(false);  // Mid is already off: only Root flips
  root->SetActive(true);
  mid->SetActive(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"Mid:OnDisable", "Leaf:OnDisable", "Root:OnDisable", "Root:OnEnable", "Mid:OnEnable",
                              "Leaf:OnEnable", "Root:Update", "Mid:Update", "Leaf:Update"}));

  // Destroy is deferred to the end of the frame and runs children before parents.
  Calls().clear();
  world.Destroy(root);
  EXPECT_NE(world.Find("Root"), nullptr);
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"Root:Update", "Mid:Update", "Leaf:Update", "Leaf:OnDisable", "Leaf:OnDestroy",
                              "Mid:OnDisable", "Mid:OnDestroy", "Root:OnDisable", "Root:OnDestroy"}));
  EXPECT_EQ(world.Find("Root"), nullptr);
}

// Per-frame steps run in the order the components were made, whatever their place in the tree.
// A step that switches others on or off decides whether those later in that order run in this
// frame; components made during the steps wait for the next one.
TEST_F(LifecycleTest, PerFrameStepsRunInCreationOrderWhileStepsSwitchOthers) {
  struct Switcher : Component {
    Recorder* wake = nullptr;
    Recorder* stop = nullptr;
    Recorder* again = nullptr;
    void Update() override {
      Calls().push_back("Switcher:Update");
      if (!wake) return;
      wake->SetEnabled(true);
      stop->SetEnabled(false);
      again->SetEnabled(true);
      wake = nullptr;
      World::Current().CreateObject("New")->AddComponent<Recorder>();
    }
  };
  GameObject* top = world.CreateObject("Top");
  GameObject* bottom = world.CreateObject("Bottom");
  auto* early = bottom->AddComponent<Recorder>();  // made first, last in the tree
  top->AddComponent<Recorder>();
  auto* switcher = top->AddComponent<Switcher>();
  auto* wake = world.CreateObject("Wake")->AddComponent<Recorder>();
  auto* stop = world.CreateObject("Stop")->AddComponent<Recorder>();
  world.Step(1.0f / 60);
  early->SetEnabled(false);
  wake->SetEnabled(false);
  switcher->wake = wake;
  switcher->stop = stop;
  switcher->again = early;
  Calls().clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"Top:Update", "Switcher:Update", "Wake:OnEnable", "Stop:OnDisable", "Bottom:OnEnable",
                              "New:Awake", "New:OnEnable", "Wake:Update"}));
  Calls().clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(),
            (Strings{"New:Start", "Bottom:Update", "Top:Update", "Switcher:Update", "Wake:Update", "New:Update"}));
}

// Whether a class has a per-frame step of its own is told from the class; components made from a
// class's entry (as scene files make them) and classes nobody registered run theirs as well.
TEST_F(LifecycleTest, ComponentsMadeAnyWayRunTheirPerFrameSteps) {
  struct NoStep : Component {};
  struct OwnStep : Component {
    void Update() override { Calls().push_back("OwnStep:Update"); }
  };
  struct InheritedStep : OwnStep {};
  static_assert(!detail::HasOwnUpdate<NoStep>());
  static_assert(detail::HasOwnUpdate<OwnStep>());
  static_assert(detail::HasOwnUpdate<InheritedStep>());
  static_assert(detail::HasOwnUpdate<Recorder>());
  const ClassInfo* info = ClassRegistry::Get().Find("Recorder");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->hasUpdate);
  GameObject* o = world.CreateObject("A");
  o->AddComponent(info->create());
  o->AddComponent(std::make_unique<InheritedStep>());
  o->AddComponent<NoStep>();
  Calls().clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"A:Start", "A:Update", "OwnStep:Update"}));
}

TEST_F(LifecycleTest, ComponentSwitchFlipsOnlyWhenStateChanges) {
  GameObject* o = world.CreateObject("A");
  auto* r = o->AddComponent<Recorder>();
  Calls().clear();
  r->SetEnabled(true);
  r->SetEnabled(false);
  r->SetEnabled(false);
  world.Step(1.0f / 60);  // disabled before its first frame: no start, no update
  r->SetEnabled(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(Calls(), (Strings{"A:OnDisable", "A:OnEnable", "A:Start", "A:Update"}));
}

TEST_F(LifecycleTest, ComponentAddedToInactiveObjectWakesOnFirstActivation) {
  GameObject* o = world.CreateObject("A");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  world.Step(1.0f / 60);
  EXPECT_TRUE(Calls().empty());
  o->SetActive(true);
  EXPECT_EQ(Calls(), (Strings{"A:Awake", "A:OnEnable"}));
}

TEST_F(LifecycleTest, HandlesToDestroyedObjectsReadNoneAlsoAfterSlotReuse) {
  GameObject* a = world.CreateObject("A");
  auto* comp = a->AddComponent<Recorder>();
  Ref<GameObject> obj = a;
  Ref<Recorder> rec = comp;
  EXPECT_TRUE(obj);
  EXPECT_EQ(rec.get(), comp);
  world.Destroy(a);
  world.Step(1.0f / 60);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(rec);
  // New objects take the freed slots; the old handles must still read none.
  GameObject* b = world.CreateObject("B");
  b->AddComponent<Recorder>();
  EXPECT_EQ(b->handle().index, obj.handle().index);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(rec);
  EXPECT_THROW((void)obj->name, SceneContentError);
}

TEST_F(LifecycleTest, MissingReferenceInHandlerLogsOneLineAndNextHandlerStillRuns) {
  GameObject* first = world.CreateObject("First");
  first->AddComponent<enginetest::Thrower>();  // target left empty by the "scene"
  GameObject* second = world.CreateObject("Second");
  second->AddComponent<enginetest::Thrower>()->target = first;
  LogCapture log;
  world.Step(1.0f / 60);
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("Thrower.Update on 'First'"));
  EXPECT_TRUE(log.contains("is none"));
  EXPECT_EQ(Calls(), (Strings{"Second:Touch:First"}));
}

TEST_F(LifecycleTest, SearchesFindOnlyActiveObjects) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  GameObject* c = world.CreateObject("C", b);
  a->AddComponent<Recorder>();
  c->AddComponent<Recorder>();
  a->tag = c->tag = "Item";
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 2u);
  b->SetActive(false);
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.FindGameObjectsWithTag("Item"), (std::vector<GameObject*>{a}));
  a->SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(world.FindWithTag("Item"), nullptr);
}

TEST_F(LifecycleTest, ChildListChangesDuringActivationAreSafe) {
  // A creation step that adds and removes siblings while the parent's children are being walked.
  struct Spawner : Component {
    void Awake() override {
      GameObject* parent = gameObject().parent();
      World::Current().CreateObject("Late", parent);
      transform().SetParent(nullptr);
    }
  };
  GameObject* root = world.CreateObject("Root");
  root->SetActive(false);
  for (int i = 0; i < 3; ++i) world.CreateObject("Child" + std::to_string(i), root)->AddComponent<Spawner>();
  root->SetActive(true);
  EXPECT_EQ(root->transform().childCount(), 3);  // three "Late" children; the spawners moved to the top
  EXPECT_EQ(world.roots().size(), 4u);
}

// Objects keep their answer to "active in the hierarchy" until something above them changes:
// over a long run of switches, moves, sibling shuffles, objects made and destroyed, some of them
// under a staging object that is not part of the scene, every object's answer stays the one
// found by climbing to the top.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEverySwitchAndMove) {
  const auto climbed = [this](const GameObject* o) {
    const GameObject* top = o;
    for (; o; o = o->parent()) {
      if (!o->activeSelf()) return false;
      top = o;
    }
    const auto& roots = world.roots();
    return std::find(roots.begin(), roots.end(), top) != roots.end();
  };
  GameObject* staging = world.CreateDetached("(staging)");
  std::vector<Handle> made;
  for (int i = 0; i < 8; ++i) made.push_back(world.CreateObject("O" + std::to_string(i))->handle());
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  const auto pick = [&]() -> GameObject* {
    for (int tries = 0; tries < 8; ++tries)
      if (GameObject* o = world.LookupObject(made[next(static_cast<std::uint32_t>(made.size()))])) return o;
    return nullptr;
  };
  for (int step = 0; step < 3000; ++step) {
    GameObject* o = pick();
    GameObject* other = pick();
    if (!o) {
      made.push_back(world.CreateObject("Late")->handle());
      continue;
    }
    switch (next(7)) {
      case 0:
      case 1:
        o->SetActive(!o->activeSelf());
        break;
      case 2:
        o->transform().SetParent(other && other != o ? &other->transform() : nullptr);
        break;
      case 3:
        o->transform().SetParent(next(2) ? &staging->transform() : nullptr, false);
        break;
      case 4:
        made.push_back(world.CreateObject("New", next(3) ? o : nullptr)->handle());
        break;
      case 5:
        o->transform().SetAsFirstSibling();
        break;
      case 6:
        if (next(4) == 0) world.DestroyImmediate(o);
        break;
    }
    for (Handle h : made) {
      if (const GameObject* live = world.LookupObject(h)) {
        ASSERT_EQ(live->activeInHierarchy(), climbed(live)) << "step " << step << ", " << live->Path();
      }
    }
  }
}

TEST_F(LifecycleTest, TransformKeepsWorldPlaceWhenReparented) {
  GameObject* parent = world.CreateObject("P");
  parent->transform().localPosition = {2, 1, 0};
  parent->transform().localScale = {2, 2, 1};
  parent->transform().localEulerAngles = {0, 0, 90};
  GameObject* child = world.CreateObject("C");
  child->transform().localPosition = {3, 3, 0};
  child->transform().SetParent(&parent->transform(), true);
  EXPECT_TRUE(ApproxEqual(child->transform().position(), {3, 3, 0}));
  EXPECT_NEAR(child->transform().localScale.x, 0.5f, 1e-6);
  EXPECT_NEAR(child->transform().rotationZ(), 0.0f, 1e-6);
  child->transform().SetParent(nullptr, false);
  EXPECT_FALSE(ApproxEqual(child->transform().position(), {3, 3, 0}));
  EXPECT_THROW(parent->transform().GetChild(0), SceneContentError);
}

}  // namespace
