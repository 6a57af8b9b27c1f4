// Showing a screen of the main scene: the menu manager's fresh copy of it and its set-up (its
// components waking, their first start), that is pushing its state and playing the first frame,
// without drawing. Each screen is shown from the level map and left again, over and over; the
// loading screen, the smallest, is measured in the same run as the baseline. Target: under 2 ms
// for the largest screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "bench/game_world.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace {

using game::GameState;

int ObjectsIn(const engine::GameObject& o) {
  int n = 1;
  for (const engine::GameObject* child : o.transform().children()) n += ObjectsIn(*child);
  return n;
}

// Milliseconds of each showing of `g` over the map, one per sample.
std::vector<double> Show(bench::MainScene& scene, GameState g, int samples, int& objects) {
  auto menus = game::MenuManager::Instance();
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    menus->PushMenu(g);
    scene.Step();
    times.push_back(bench::Milliseconds(std::chrono::steady_clock::now() - t0));
    if (const game::BaseMenu* shown = menus->ShownMenu(g)) objects = ObjectsIn(shown->gameObject());
    menus->PopMenu();
    scene.Step(2);  // the copy is gone at the end of the frame
  }
  return times;
}

// range(0): the state of the screen shown.
void BM_ShowScreen(benchmark::State& state) {
  bench::Sdl sdl;
  bench::MainScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the main scene did not load");
    return;
  }
  auto game = game::GameManager::Instance();
  game->SelectedCharacter = 1;
  game->itemForCasher = {3, 1, 4, 0, 3, 2, 2, 0, 1, 3};
  auto menus = game::MenuManager::Instance();
  menus->PurgeNavigationStack();
  menus->PushMenu(GameState::LevelSelectionScene);
  scene.Step(2);
  const auto g = static_cast<GameState>(state.range(0));
  int objects = 0, baseObjects = 0;
  Show(scene, g, 3, objects);  // pictures' sizes and sounds are read once
  const std::vector<double> base = Show(scene, GameState::LoadingScene, 20, baseObjects);
  std::vector<double> times;
  for (auto _ : state) {
    const std::vector<double> one = Show(scene, g, 1, objects);
    times.push_back(one.front());
    state.SetIterationTime(one.front() / 1000);
  }
  state.SetLabel(game::GameStateName(g));
  state.counters["objects"] = objects;
  state.counters["med_ms"] = bench::Percentile(times, 0.5);
  state.counters["p99_ms"] = bench::Percentile(times, 0.99);
  state.counters["base_ms"] = bench::Percentile(base, 0.5);
  state.counters["base_objects"] = baseObjects;
}

BENCHMARK(BM_ShowScreen)
    ->ArgName("state")
    // Every screen of the game from the title on, up to the last state (a new mini-game's state
    // comes last, so it is measured too).
    ->DenseRange(static_cast<int>(GameState::StartGameScene), static_cast<int>(game::kGameStates.back().state))
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
