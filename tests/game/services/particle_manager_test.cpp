#include "game/services/particle_manager.h"

#include <gtest/gtest.h>

#include "engine/meta/class_builder.h"
#include "game/services/services_test.h"

using engine::GameObject;
using game::ParticleManager;

namespace {

// A screen that asks for an effect and may be gone before the effect ends.
class Asker : public engine::Component {
 public:
  void Ask() {
    ParticleManager::Instance()->ShowParticle(ParticleManager::Instance()->Appreciation, 5, {1, 2, 0}, false);
  }
};

class ParticleTest : public gametest::ServicesTest {
 protected:
  ParticleTest() {
    engine::Class<Asker>("Asker").method("Ask", &Asker::Ask);
    AddScene("main", R"({"objects": [
        {"name": "Effects", "components": [{"class": "ParticleManager", "Appreciation": "Effects/Praise"}],
         "children": [{"name": "Praise", "active": false, "rotation": 30, "children": [{"name": "Spark"}]}]},
        {"name": "Screen", "components": [{"class": "Asker"}]}]})");
    EXPECT_TRUE(LoadScene("main"));
    Frame();
    praise = world.Find("Effects/Praise");
  }
  ParticleManager& manager() { return *ParticleManager::Instance(); }
  int LiveCopies() {
    int n = 0;
    for (GameObject* o : world.roots()) n += o->name == "Praise(Clone)" && o->activeInHierarchy();
    return n;
  }
  GameObject* praise = nullptr;
};

TEST_F(ParticleTest, CopiesAreIndependentAndEachEndsAfterItsOwnLifetime) {
  manager().ShowParticle(praise, 2, {1, 2, 0}, true);
  world.AdvanceSeconds(1);
  manager().ShowParticle(praise, 2, {1, 2, 0}, true);
  EXPECT_EQ(LiveCopies(), 2);
  GameObject* copy = world.roots().back();
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_FLOAT_EQ(copy->transform().position().y, 2);
  EXPECT_FLOAT_EQ(copy->transform().rotationZ(), 0);
  EXPECT_NE(copy->FindChild("Spark"), nullptr);
  EXPECT_FALSE(praise->activeSelf());  // the original stays as it was

  world.AdvanceSeconds(1.1);
  EXPECT_EQ(LiveCopies(), 1);
  world.AdvanceSeconds(1);
  EXPECT_EQ(LiveCopies(), 0);
}

// The first showing's end is not cancelled by a second one: it cuts the second short. The
// screen that asked is gone by then, but the end belongs to the manager.
TEST_F(ParticleTest, TheFirstEndCutsASecondShowingShortEvenWithTheCallerGone) {
  world.Find("Screen")->GetComponent<Asker>()->Ask();
  world.Destroy(world.Find("Screen"));
  EXPECT_TRUE(praise->activeSelf());
  EXPECT_FLOAT_EQ(praise->transform().position().x, 1);
  world.AdvanceSeconds(1);
  manager().ShowParticle(praise, 5, {3, 0, 0}, false);
  world.AdvanceSeconds(3.9);
  EXPECT_TRUE(praise->activeSelf());
  world.AdvanceSeconds(0.2);
  EXPECT_FALSE(praise->activeSelf());
}

TEST_F(ParticleTest, EndsAreDroppedWhenTheManagerIsSwitchedOff) {
  manager().ShowParticle(praise, 1, {0, 0, 0}, false);
  manager().ShowParticle(praise, 1, {0, 0, 0}, true);
  world.Find("Effects")->SetActive(false);
  world.AdvanceSeconds(2);
  EXPECT_TRUE(praise->activeSelf());
  EXPECT_EQ(LiveCopies(), 1);
}

}  // namespace
