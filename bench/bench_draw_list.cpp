// Per-frame cost of building the draw list and of hit-testing a tap, for a busy screen: a world
// of sprites with colliders under a canvas of images.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/pointer_events.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

// Fills a world with `count` sprites and as many canvas images, then times two per-frame queries
// on it: building the draw list and hit-testing one point. Both benchmarks populate once before
// their loop and never step the world, so each iteration works on the same unchanged scene.
void Populate(engine::World& world, int count) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rectSize = sprite->pictureSize = {100, 100};
  engine::GameObject* ui = world.CreateObject("Ui");
  ui->AddComponent<engine::Canvas>();
  for (int i = 0; i < count; ++i) {
    // A grid of 40 columns and 20 rows: i = 45 gives column 5, row 1, so (-4.5, -2.7). From i =
    // 800 the rows wrap, so later objects lie on earlier ones.
    const float x = static_cast<float>(i % 40) * 0.3f - 6, y = static_cast<float>(i / 40 % 20) * 0.3f - 3;
    engine::GameObject* o = world.CreateObject("S" + std::to_string(i));
    o->transform().localPosition = {x, y};
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = i % 7;
    o->AddComponent<engine::BoxCollider2D>();
    engine::GameObject* u = world.CreateObject("I" + std::to_string(i), ui);
    u->transform().localPosition = {x, -y};
    u->AddComponent<engine::Image>()->raycastTarget = i % 3 == 0;
  }
}

void BM_BuildDrawList(benchmark::State& state) {
  engine::World world;
  Populate(world, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::BuildDrawList(world));
  // Twice the argument, since Populate makes a sprite and an image for each i.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_BuildDrawList)->Arg(100)->Arg(1000);

void BM_HitTest(benchmark::State& state) {
  engine::World world;
  Populate(world, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::HitTest(world, {640, 360}));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
