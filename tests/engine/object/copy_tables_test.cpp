// The tables behind copies and per-frame steps: the map from originals to copies, the block pool
// objects and components live in, and the per-frame list with the gaps left by components gone.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/meta/remap.h"
#include "engine/object/block_pool.h"
#include "engine/object/world.h"
#include "engine/scene/instantiate.h"
#include "support/recorder.h"

using namespace engine;
using enginetest::Calls;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

TEST(RemapTest, HandlesInsideTheCopyMoveAndAllOthersStay) {
  Remap remap;
  remap.AddObject({10, 1}, {100, 1});
  remap.AddObject({14, 3}, {101, 2});
  remap.AddObject({3, 5}, {102, 1});   // below the slots added so far
  remap.AddObject({40, 1}, {103, 1});  // above them
  struct Case {
    const char* what;
    Handle from;
    Handle expected;
  };
  const Case cases[] = {
      {"first added", {10, 1}, {100, 1}},
      {"second added", {14, 3}, {101, 2}},
      {"added below them", {3, 5}, {102, 1}},
      {"added above them", {40, 1}, {103, 1}},
      {"a slot between them never added", {12, 1}, {12, 1}},
      {"a slot added, an older generation", {14, 2}, {14, 2}},
      {"a slot added, a newer generation", {10, 2}, {10, 2}},
      {"below everything", {1, 1}, {1, 1}},
      {"far above everything", {100000, 1}, {100000, 1}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(remap.Object(c.from), c.expected) << c.what;
  EXPECT_EQ(remap.Component({10, 1}), (Handle{10, 1})) << "objects and components are apart";
}

TEST(RemapTest, GrowsWhicheverWayTheSlotsGo) {
  Remap remap;
  for (std::uint32_t i = 500; i >= 1; --i) remap.AddComponent({i, 7}, {i + 1000, 1});
  for (std::uint32_t i = 501; i <= 900; ++i) remap.AddComponent({i, 7}, {i + 1000, 1});
  for (std::uint32_t i = 1; i <= 900; ++i) ASSERT_EQ(remap.Component({i, 7}), (Handle{i + 1000, 1})) << i;
  EXPECT_EQ(remap.Component({901, 7}), (Handle{901, 7}));
}

// A map used again for the next copy: sized from the spans of the last one, it keeps nothing
// of it, and handles outside the spans given still go in.
TEST(RemapTest, ClearedAndSizedAgainItKeepsNothingOfTheLastCopy) {
  Remap remap;
  for (std::uint32_t i = 20; i <= 30; ++i) remap.AddObject({i, 1}, {i + 100, 1});
  remap.AddComponent({7, 2}, {70, 1});
  EXPECT_EQ(remap.objectSpan().lo, 20u);
  EXPECT_EQ(remap.objectSpan().hi, 30u);
  EXPECT_EQ(remap.componentSpan().lo, 7u);
  EXPECT_EQ(remap.componentSpan().hi, 7u);
  const Remap::Span objects = remap.objectSpan(), components = remap.componentSpan();
  remap.Object({5, 5});
  remap.Clear();
  EXPECT_EQ(remap.unmapped(), 0u);
  EXPECT_TRUE(remap.objectSpan().empty());
  remap.Reserve(objects, components);
  EXPECT_TRUE(remap.objectSpan().empty()) << "a size is not an entry";
  remap.AddObject({25, 1}, {200, 1});
  remap.AddObject({10, 1}, {201, 1});  // below the spans given
  remap.AddObject({60, 1}, {202, 1});  // above them
  struct Case {
    const char* what;
    Handle from;
    Handle expected;
  };
  const Case cases[] = {
      {"added again", {25, 1}, {200, 1}},
      {"added below the span", {10, 1}, {201, 1}},
      {"added above the span", {60, 1}, {202, 1}},
      {"in the last copy only", {20, 1}, {20, 1}},
      {"the last copy's highest", {30, 1}, {30, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(remap.Object(c.from), c.expected) << c.what;
  EXPECT_EQ(remap.Component({7, 2}), (Handle{7, 2})) << "a component of the last copy only";
  EXPECT_EQ(remap.objectSpan().lo, 10u);
  EXPECT_EQ(remap.objectSpan().hi, 60u);
}

// Blocks of live objects never overlap, whatever their sizes, and what is given back is used
// again: copies made and dropped over and over take no more memory than the first one did.
TEST(BlockPoolTest, LiveBlocksApartAndGivenBackBlocksReused) {
  std::vector<std::pair<char*, std::size_t>> live;
  for (std::size_t bytes : {1u, 15u, 16u, 17u, 100u, 1024u, 1025u, 5000u})
    for (int i = 0; i < 300; ++i) {
      auto* p = static_cast<char*>(PoolAllocate(bytes));
      std::fill(p, p + bytes, static_cast<char>(i));
      live.emplace_back(p, bytes);
    }
  std::sort(live.begin(), live.end());
  for (std::size_t i = 1; i < live.size(); ++i)
    ASSERT_LE(live[i - 1].first + live[i - 1].second, live[i].first) << "blocks overlap";
  for (auto& [p, bytes] : live) PoolFree(p, bytes);

  enginetest::RegisterTestClasses();
  World world;
  GameObject* screen = world.CreateObject("Screen");
  screen->SetActive(false);
  for (int i = 0; i < 500; ++i) world.CreateObject("Item", screen)->AddComponent<Recorder>();
  const auto round = [&] {
    GameObject* copy = Instantiate(*screen);
    world.DestroyImmediate(copy);
  };
  round();
  const PoolFigures first = PoolNow();
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(PoolNow().slabBytes, first.slabBytes);
  EXPECT_EQ(PoolNow().blocksInUse, first.blocksInUse);
}

// Components that stop being live leave gaps in the per-frame list: the others still run in
// creation order, and one switched on again takes its old place, before and after the gaps are
// closed up.
TEST(PerFrameListTest, GapsKeepCreationOrder) {
  enginetest::RegisterTestClasses();
  Calls().clear();
  World world;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 100; ++i) objects.push_back(world.CreateObject("R" + std::to_string(i)));
  std::vector<Recorder*> recorders;
  for (GameObject* o : objects) recorders.push_back(o->AddComponent<Recorder>());
  world.Step(1.0f / 60);
  const auto updates = [&] {
    Calls().clear();
    world.Step(1.0f / 60);
    Strings out;
    for (const std::string& c : Calls())
      if (c.ends_with(":Update")) out.push_back(c.substr(0, c.size() - 7));
    return out;
  };
  const auto expected = [&](const std::set<int>& off) {
    Strings out;
    for (int i = 0; i < 100; ++i)
      if (!off.contains(i)) out.push_back("R" + std::to_string(i));
    return out;
  };
  std::set<int> off;
  for (int i = 10; i < 30; ++i) {  // a few gaps: not yet closed up
    recorders[i]->SetEnabled(false);
    off.insert(i);
  }
  EXPECT_EQ(updates(), expected(off));
  recorders[20]->SetEnabled(true);
  off.erase(20);
  EXPECT_EQ(updates(), expected(off));
  for (int i = 40; i < 90; ++i) {  // more than half the list: closed up
    world.DestroyImmediate(objects[i]);
    off.insert(i);
  }
  EXPECT_EQ(updates(), expected(off));
  recorders[15]->SetEnabled(true);
  off.erase(15);
  EXPECT_EQ(updates(), expected(off));
}

}  // namespace
