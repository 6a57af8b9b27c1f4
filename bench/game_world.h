#pragma once
// The game's main scene loaded in a benchmark's own world, as a headless run starts it, with its
// data in a temporary folder; and the figures the screen benchmarks report.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/program.h"
#include "engine/meta/assets.h"
#include "engine/object/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/game_classes.h"
#include "runner/app.h"

namespace bench {

// SDL on the offscreen driver with its picture and text libraries, for one benchmark.
struct Sdl {
  Sdl() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
  }
  ~Sdl() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  Sdl(const Sdl&) = delete;
  Sdl& operator=(const Sdl&) = delete;
};

constexpr float kFrame = 1.0f / 60.0f;

// The main scene on the title screen, one frame played, nothing drawn. ok() is false when the
// scene does not load.
class MainScene {
 public:
  explicit MainScene(const std::filesystem::path& assets = DAZZLE_ASSETS_DIR)
      : data_(std::filesystem::temp_directory_path() / ("dazzle-bench-" + std::to_string(getpid()))),
        world_(std::make_unique<engine::World>()) {
    engine::Log::SetStderr(false);
    std::filesystem::create_directories(data_);
    desktop::RegisterEngineClasses();
    game::RegisterGameClasses();
    engine::SetDataFolder(data_);
    engine::SetSettingsStore(std::make_unique<engine::SettingsStore>(data_ / "prefs.json"));
    engine::Assets::SetRoot(assets);
    engine::Renderer::SetDrawTarget(nullptr);
    runner::InstallEngine(*world_);
    engine::SceneManager::SetBuildOrder(assets / "scenes", {"main"});
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ThreadCpuSeconds();
    // Every screen's objects: the parts the game builds over its first frames too.
    ok_ = engine::SceneManager::LoadSceneNow("main") && engine::SceneManager::BuildAllParts();
    loadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    loadCpuSeconds_ = ThreadCpuSeconds() - c0;
    if (ok_) world_->Step(kFrame);
  }
  ~MainScene() {
    world_.reset();
    engine::SceneManager::Reset();
    engine::SetSettingsStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  MainScene(const MainScene&) = delete;
  MainScene& operator=(const MainScene&) = delete;

  bool ok() const { return ok_; }
  // How long loading the scene took, in seconds; and the processor time of this thread for it,
  // which leaves out the time a busy machine kept the thread waiting for a processor.
  double loadSeconds() const { return loadSeconds_; }
  double loadCpuSeconds() const { return loadCpuSeconds_; }
  engine::World& world() { return *world_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Step(kFrame);
  }

 private:
  std::filesystem::path data_;
  std::unique_ptr<engine::World> world_;
  bool ok_ = false;
  double loadSeconds_ = 0;
  double loadCpuSeconds_ = 0;

  static double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
};

inline double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which `fraction` of the samples lie (0.5: the median).
inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

}  // namespace bench
