// Scene files and the build order that are no regular files (a FIFO, a link to /dev/zero, a
// folder) are refused at once instead of blocking the game or filling its memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::ScopedTempFolder;

// One kind of special file: make creates it at the given path, and name becomes the ending of the
// test's name, so it must be made of letters and digits.
struct SpecialCase {
  const char* name;
  void (*make)(const fs::path& file);
};

class SpecialSceneFileTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialSceneFileTest, IsRefusedWithOneLine) {
  ScopedTempFolder dir;
  engine::World world;
  GetParam().make(dir / "title.json");
  const engine::SceneLoadResult built = engine::BuildSceneFile(dir / "title.json");
  EXPECT_FALSE(built.ok());
  // Searching backwards from position 0 can match at the start alone, so this checks the prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(built.error.rfind("title.json:1:1: cannot open ", 0), 0u) << built.error;

  // The same kind of file now stands in for the build order, which must be refused with one error
  // line too.
  GetParam().make(dir / "build.json");
  engine::LogCapture log;
  EXPECT_FALSE(engine::SceneManager::LoadBuildOrder(dir.path()));
  EXPECT_EQ(log.count(engine::LogLevel::Error, "build.json"), 1);
}

TEST(SpecialSceneFileTest, ASceneFileOverTheLimitIsNotReadAtAll) {
  ScopedTempFolder dir;
  engine::World world;
  // The text is valid JSON of 15 characters followed by 2000 spaces, 2015 bytes in all, so nothing
  // but its size can refuse it under the limit of 1000.
  std::ofstream(dir / "big.json") << "{\"objects\": []}" << std::string(2000, ' ');
  engine::SceneLimits limits;
  limits.maxBytes = 1000;
  const engine::SceneLoadResult built = engine::BuildSceneFile(dir / "big.json", limits);
  EXPECT_EQ(built.error, "big.json:1:1: file larger than 1000 bytes");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialSceneFileTest,
    ::testing::Values(SpecialCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }},
                      SpecialCase{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
                      SpecialCase{"Folder", [](const fs::path& f) { fs::create_directory(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
