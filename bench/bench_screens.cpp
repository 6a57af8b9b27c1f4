// Showing a screen of the main scene: the menu manager's fresh copy of it and its set-up (its
// components waking, their first start), that is pushing its state and playing the first frame,
// without drawing. Each screen is shown from the level map and left again, over and over; the
// loading screen, the smallest, is measured in the same run as the baseline. Target: under 2 ms
// for the largest screen. Then the store with its shelves' tables 10 and 100 times as long, its
// cost per object against today's store (target: within 1.5 times), and building the main scene
// (every screen's objects) per object (target: at most 10 us).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/game_world.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene_expand.h"

namespace {

using game::GameState;

int ObjectsIn(const engine::GameObject& o) {
  int n = 1;
  for (const engine::GameObject* child : o.transform().children()) n += ObjectsIn(*child);
  return n;
}

// Milliseconds of processor time this thread spent since the start of the process.
double ThreadCpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Milliseconds of each showing of `g` over the map, one per sample; in `cpu`, when given, the
// processor time of each (the showing runs on this thread alone), which leaves out the time a
// busy machine kept the thread waiting for a processor; in `drop`, when given, the milliseconds
// of going back to the map, the copy destroyed at the end of its frame.
std::vector<double> Show(bench::MainScene& scene, GameState g, int samples, int& objects,
                         std::vector<double>* cpu = nullptr, std::vector<double>* drop = nullptr) {
  auto menus = game::MenuManager::Instance();
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ThreadCpuMilliseconds();
    menus->PushMenu(g);
    scene.Step();
    times.push_back(bench::Milliseconds(std::chrono::steady_clock::now() - t0));
    if (cpu) cpu->push_back(ThreadCpuMilliseconds() - c0);
    if (const game::BaseMenu* shown = menus->ShownMenu(g)) objects = ObjectsIn(shown->gameObject());
    const auto d0 = std::chrono::steady_clock::now();
    menus->PopMenu();
    scene.Step(2);  // the copy is gone at the end of the frame
    if (drop) drop->push_back(bench::Milliseconds(std::chrono::steady_clock::now() - d0));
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

namespace fs = std::filesystem;

// A copy of the assets folder (links to its pictures and sounds) whose store shelves hold `times` as many items:
// every shelf table's rows repeated, each repeat with names of its own.
class LargerStore {
 public:
  explicit LargerStore(int times)
      : root_(fs::temp_directory_path() /
              ("dazzle-bench-store-" + std::to_string(getpid()) + "-" + std::to_string(times))) {
    const fs::path assets = DAZZLE_ASSETS_DIR;
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const auto& e : fs::directory_iterator(assets))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), root_ / e.path().filename());
    // Scene files must lie inside the scenes folder: those are copied.
    fs::copy(assets / "scenes", root_ / "scenes", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    nlohmann::json tables;
    std::ifstream(assets / "scenes" / "tables" / "shopping.json") >> tables;
    for (const char* shelf : {"shoes", "makeup", "dresses", "bags", "gifts"}) {
      nlohmann::json rows = nlohmann::json::array();
      const nlohmann::json& today = tables[shelf];
      for (int t = 0; t < times; ++t)
        for (nlohmann::json row : today) {
          row["name"] = std::to_string(rows.size());
          rows.push_back(std::move(row));
        }
      tables[shelf] = std::move(rows);
    }
    std::ofstream(root_ / "scenes" / "tables" / "shopping.json") << tables.dump();
  }
  ~LargerStore() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  LargerStore(const LargerStore&) = delete;
  LargerStore& operator=(const LargerStore&) = delete;
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// range(0): how many times as long the store's shelf tables are. Reported: microseconds of the
// showing per object of the store's copy.
void BM_ShowStoreLarger(benchmark::State& state) {
  bench::Sdl sdl;
  LargerStore assets(static_cast<int>(state.range(0)));
  bench::MainScene scene(assets.root());
  if (!scene.ok()) {
    state.SkipWithError("the main scene did not load");
    return;
  }
  auto menus = game::MenuManager::Instance();
  menus->PurgeNavigationStack();
  menus->PushMenu(GameState::LevelSelectionScene);
  scene.Step(2);
  int objects = 0;
  Show(scene, GameState::ShopingArea, 2, objects);
  std::vector<double> times, cpu, drop;
  for (auto _ : state) {
    const std::vector<double> one = Show(scene, GameState::ShopingArea, 1, objects, &cpu, &drop);
    times.push_back(one.front());
    state.SetIterationTime(one.front() / 1000);
  }
  state.counters["objects"] = objects;
  state.counters["med_ms"] = bench::Percentile(times, 0.5);
  state.counters["us_per_object"] = bench::Percentile(times, 0.5) * 1000 / std::max(1, objects);
  state.counters["cpu_us_per_object"] = bench::Percentile(cpu, 0.5) * 1000 / std::max(1, objects);
  state.counters["drop_us_per_object"] = bench::Percentile(drop, 0.5) * 1000 / std::max(1, objects);
}

// Loading the main scene, every screen's objects, in a fresh world each time; next to it one
// object's copy as the showing of the loading screen costs it. Beside the wall clock, the
// processor time of the loading thread (the load runs on it alone). The scene files' parsed
// trees are kept for the process, so each load after the first reads the files but parses none
// of them again; `cold_us_per_object` is the same load with every file parsed, as a player's
// start-up (a fresh process) loads it.
void BM_BuildMainScene(benchmark::State& state) {
  bench::Sdl sdl;
  std::vector<double> times, cpu, cold, coldCpu;
  int objects = 0;
  double base = 0;
  for (auto _ : state) {
    bench::MainScene scene;
    if (!scene.ok()) {
      state.SkipWithError("the main scene did not load");
      return;
    }
    objects = 0;
    scene.world().WalkAll([&](engine::GameObject&) { ++objects; });
    times.push_back(scene.loadSeconds());
    cpu.push_back(scene.loadCpuSeconds());
    state.SetIterationTime(scene.loadSeconds());
    if (base == 0) {
      int baseObjects = 0;
      const std::vector<double> b = Show(scene, GameState::LoadingScene, 20, baseObjects);
      base = bench::Percentile(b, 0.5) * 1000 / std::max(1, baseObjects);
    }
  }
  for (int i = 0; i < 5; ++i) {
    engine::ForgetParsedScenes();
    bench::MainScene scene;
    cold.push_back(scene.loadSeconds());
    coldCpu.push_back(scene.loadCpuSeconds());
  }
  state.counters["objects"] = objects;
  state.counters["ms"] = bench::Percentile(times, 0.5) * 1000;
  state.counters["cold_us_per_object"] = bench::Percentile(cold, 0.5) * 1e6 / std::max(1, objects);
  state.counters["cold_cpu_us_per_object"] = bench::Percentile(coldCpu, 0.5) * 1e6 / std::max(1, objects);
  state.counters["us_per_object"] = bench::Percentile(times, 0.5) * 1e6 / std::max(1, objects);
  state.counters["cpu_us_per_object"] = bench::Percentile(cpu, 0.5) * 1e6 / std::max(1, objects);
  state.counters["base_us_per_object"] = base;
}

BENCHMARK(BM_ShowStoreLarger)
    ->ArgName("tables")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
// Fifty showings at 100 times (of 10 to 15 ms each): with ten, the median moved by a third from
// run to run as the machine's other work came and went.
BENCHMARK(BM_ShowStoreLarger)
    ->ArgName("tables")
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildMainScene)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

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
