// Copying a screen-sized subtree, and one frame of many trivial components.
#include <benchmark/benchmark.h>

#include "engine/meta/class_builder.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"

using namespace engine;

namespace {

// Times two things: copying a whole subtree with Instantiate, and stepping a world of 1000
// components whose Update only adds one. Label gives the copy varied fields to carry over (text,
// number, reference, event), which Register names one by one; Counter is registered without
// fields.
struct Label : Component {
  std::string text = "hello";
  int value = 3;
  Ref<GameObject> target;
  Event onTap;
};
struct Counter : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

void Register() {
  Class<Label>("BenchLabel")
      .field("text", &Label::text)
      .field("value", &Label::value)
      .field("target", &Label::target)
      .field("onTap", &Label::onTap);
  Class<Counter>("BenchCounter");
}

// 300 objects: a root, 20 rows of 14 items, each with two components and a reference inside.
GameObject* BuildScreen(World& world) {
  GameObject* root = world.CreateObject("Screen");
  root->SetActive(false);
  for (int r = 0; r < 20; ++r) {
    GameObject* row = world.CreateObject("Row", root);
    for (int i = 0; i < 14; ++i) {
      GameObject* item = world.CreateObject(std::to_string(i + 1), row);
      auto* label = item->AddComponent<Label>();
      // The target is the item's parent, so the reference points to another object of the same
      // copied subtree.
      label->target = row;
      item->AddComponent<Counter>();
    }
  }
  // Bare objects without components: with the root, 20 rows and 280 items they make 320.
  for (int i = 0; i < 19; ++i) world.CreateObject("Extra", root);
  return root;
}

void BM_CopySubtree300(benchmark::State& state) {
  Register();
  Log::SetStderr(false);
  World world;
  GameObject* screen = BuildScreen(world);
  int objects = 0;
  world.WalkAll([&](GameObject&) { ++objects; });
  for (auto _ : state) {
    GameObject* copy = Instantiate(*screen);
    benchmark::DoNotOptimize(copy);
    // Destroying the copy is left out of the time, but must happen each round or the world would
    // keep growing.
    state.PauseTiming();
    world.DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = objects;
  // Rate and invert together give seconds per object: time / (objects x iterations).
  state.counters["per_object"] = benchmark::Counter(static_cast<double>(objects) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopySubtree300)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Components(benchmark::State& state) {
  Register();
  World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("C")->AddComponent<Counter>();
  // One step ahead of the loop keeps the first frame out of the measurement.
  world.Step(1.0f / 60);
  for (auto _ : state) world.Step(1.0f / 60);
}
BENCHMARK(BM_Frame1000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
