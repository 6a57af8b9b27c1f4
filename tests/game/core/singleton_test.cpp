/*
 * Checks how a class derived from game::Singleton finds, makes, keeps and loses its one instance
 * through Instance(). The tests put components into a world, access the instance, and compare the
 * returned pointer, the number of root objects and the captured log. What one access finds is
 * remembered for the next, so the order of creating, accessing and destroying decides each
 * outcome.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/meta/class_builder.h"
#include "engine/platform/log.h"
#include "game/core/game_manager.h"
#include "game/core/game_test.h"
#include "game/core/menu_manager.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using enginetest::Calls;

namespace {

class Probe : public game::Singleton<Probe> {};

// A singleton whose creation step asks for its own instance, as a manager's set-up may.
class EagerProbe : public game::Singleton<EagerProbe> {
 public:
  // Runs inside the first Instance() call, before that call has returned. The nested access must
  // already see this object; otherwise it could go on to create another one.
  void Awake() override { Calls().push_back(Instance().get() == this ? "Awake:self" : "Awake:other"); }
};

class SingletonTest : public gametest::GameTest {
 protected:
  SingletonTest() {
    engine::Class<Probe>("Probe");
    engine::Class<EagerProbe>("EagerProbe");
  }
  Probe* AddProbe(const char* name, bool active = true) {
    GameObject* o = world.CreateObject(name);
    // Set before the component is added, so an inactive probe is at no moment on an active object.
    o->SetActive(active);
    return o->AddComponent<Probe>();
  }
};

// The two spaces before the dash belong to the text being matched.
const char* kTwoFound = "[Singleton] Something went really wrong  - there should never be more than 1 singleton!";

TEST_F(SingletonTest, FindsTheSceneObjectWithoutMakingOne) {
  Probe* probe = AddProbe("Managers");
  LogCapture log;
  EXPECT_EQ(Probe::Instance().get(), probe);
  EXPECT_EQ(Probe::Instance().get(), probe);
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SingletonTest, MakesOneBareObjectThatSurvivesSceneLoads) {
  AddScene("other", R"({"objects": [{"name": "Floor"}]})");
  LogCapture log;
  EagerProbe* made = EagerProbe::Instance().get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name, "(singleton) EagerProbe");
  EXPECT_TRUE(made->gameObject().persistent());
  // The creation step ran inside the access and already found the new object.
  EXPECT_EQ(Calls(), std::vector<std::string>{"Awake:self"});

  ASSERT_TRUE(LoadScene("other"));
  EXPECT_EQ(EagerProbe::Instance().get(), made);
  // Two accesses, one on each side of the scene load, yet one message: the second found the object
  // still alive.
  EXPECT_EQ(log.count(LogLevel::Info,
                      "[Singleton] An instance of EagerProbe is needed in the scene, so '(singleton) EagerProbe'"),
            1);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SingletonTest, TwoActiveObjectsGiveOneErrorAndTheFirstIsKept) {
  Probe* first = AddProbe("A");
  AddProbe("B");
  LogCapture log;
  EXPECT_EQ(Probe::Instance().get(), first);
  EXPECT_EQ(Probe::Instance().get(), first);
  // The second access returns the kept probe without reporting the pair again, so two calls give
  // one error.
  EXPECT_EQ(log.count(LogLevel::Error, kTwoFound), 1);
  EXPECT_EQ(world.roots().size(), 2u);
}

TEST_F(SingletonTest, InactiveObjectIsNotFound) {
  Probe* hidden = AddProbe("Hidden", false);
  Probe* made = Probe::Instance().get();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, hidden);
  EXPECT_EQ(world.roots().size(), 2u);
}

TEST_F(SingletonTest, AfterTheGameManagerIsDestroyedEveryAccessWarnsAndMakesNothing) {
  GameObject* managers = world.CreateObject("Managers");
  managers->AddComponent<game::GameManager>();
  // Accessed once beforehand, so the later null comes from the destruction and not from a manager
  // that was never found.
  ASSERT_TRUE(game::GameManager::Instance());
  world.Destroy(managers);
  Frame();

  LogCapture log;
  EXPECT_FALSE(game::GameManager::Instance());
  EXPECT_FALSE(game::GameManager::Instance());
  // Unlike the duplicate error, this warning repeats: two accesses, two lines.
  EXPECT_EQ(log.count(LogLevel::Warning,
                      "[Singleton] Instance 'GameManager' already destroyed on application quit. Won't create "
                      "again - returning null."),
            2);
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(SingletonTest, DestroyingTheMenuManagerLeavesItFindable) {
  AddScene("main", R"({"objects": [
      {"name": "Game", "components": [{"class": "GameManager", "initialState": "StartGameScene"}]},
      {"name": "Title", "active": false, "components": [{"class": "BaseMenu", "state": "StartGameScene"}]},
      {"name": "Menus", "components": [{"class": "MenuManager", "mode": "Objects", "menus": ["Title"]}]},
      {"name": "NextMenus", "active": false,
       "components": [{"class": "MenuManager", "mode": "Objects", "menus": ["Title"]}]}]})");
  ASSERT_TRUE(LoadScene("main"));
  ASSERT_EQ(game::MenuManager::Instance().get(), world.Find("Menus")->GetComponent<game::MenuManager>());
  world.Destroy(world.Find("Menus"));
  Frame();

  LogCapture log;
  world.Find("NextMenus")->SetActive(true);
  EXPECT_EQ(game::MenuManager::Instance().get(), world.Find("NextMenus")->GetComponent<game::MenuManager>());
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// A plain TEST, because this one must control for itself when each world ends and the next begins.
TEST(SingletonWorldTest, ANewWorldStartsWithNoInstanceAndNotQuitting) {
  engine::Class<Probe>("Probe");
  {
    engine::World world;
    world.CreateObject("A")->AddComponent<Probe>();
    ASSERT_TRUE(Probe::Instance());
  }  // shutting the world down destroys the probe and sets the flag
  engine::World world;
  // The new world is empty, so the access has to create. A flag left over from the first world
  // would give null here, and a leftover pointer would refer to the destroyed probe.
  Probe* made = Probe::Instance().get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name, "(singleton) Probe");
}

}  // namespace
