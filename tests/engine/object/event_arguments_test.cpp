// Scene bindings that pass two numbers to an operation, as a tween's end starting a belt move
// (distance and speed) does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_file.h"
#include "support/recorder.h"

namespace {

using enginetest::Calls;
using enginetest::Recorder;

// Binds one operation to a Recorder's onPoke through scene text, then checks either the call it
// makes or the load error it gives.
class EventArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::RegisterTestClasses();
    Calls().clear();
  }
  engine::SceneLoadResult Load(const std::string& binding) {
    // The binding becomes the only onPoke entry of a Recorder on object A. The name pair.json is
    // what the error check later looks for at the front of the message.
    engine::SceneLoadResult r = engine::BuildSceneText(
        R"({"objects": [{"name": "A", "components": [{"class": "Recorder", "onPoke": [)" + binding + "]}]}]}",
        "pair.json");
    // A failed load is handed back unattached, so the caller can still read its error.
    if (r.ok()) engine::AttachScene(r);
    return r;
  }
  engine::World world;
};

TEST_F(EventArgumentsTest, TwoNumbersReachTheOperationInOrder) {
  auto r = Load(R"({"op": "Pair", "arg": [496, 4.5]})");
  ASSERT_TRUE(r.ok()) << r.error;
  // Attaching can already make the Recorder record calls, and the comparison below wants only what
  // Poke causes.
  Calls().clear();
  world.Find("A")->GetComponent<Recorder>()->Poke();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"A:Pair:496.000000,4.500000"}));
}

TEST_F(EventArgumentsTest, AnythingButTwoNumbersIsALoadError) {
  for (const char* arg : {"3", "[1]", "[1, 2, 3]", R"(["a", 2])", "null"}) {
    SCOPED_TRACE(arg);
    auto r = Load(std::string(R"({"op": "Pair", "arg": )") + arg + "}");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("pair.json: A: Recorder.onPoke:"), std::string::npos) << r.error;
  }
}

}  // namespace
