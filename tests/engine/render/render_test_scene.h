#pragma once
// A world with the render classes registered and the test sprites as assets.
#include <gtest/gtest.h>

#include <string>

#include "engine/meta/assets.h"
#include "engine/object/world.h"
#include "engine/render/render_classes.h"
#include "engine/scene/scene_file.h"

namespace rendertest {

class RenderScene : public ::testing::Test {
 protected:
  RenderScene() {
    engine::RegisterRenderClasses();
    engine::Assets::SetRoot(DAZZLE_TEST_FIXTURES);
  }
  // Loads {"objects": [objects]} into the world.
  void Load(const std::string& objects) {
    engine::SceneLoadResult r = engine::BuildSceneText(R"({"objects": [)" + objects + "]}", "test.json");
    ASSERT_TRUE(r.ok()) << r.error;
    engine::AttachScene(r);
  }
  engine::World world;
};

}  // namespace rendertest
