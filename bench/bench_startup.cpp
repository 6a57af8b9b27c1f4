// Start-up to the first drawn frame: the `dazzle` program opening its window on the main scene
// (the title, as a returning player sees it after the splash) and quitting after its first frame,
// next to a bare SDL2 program that opens a window and draws one frame. Both run as fresh
// processes on the offscreen video driver (and the dummy sound driver), one after the other, so
// a busy machine slows both. Target: a ratio of at most 1.5. The bare program starts OpenGL (Mesa's
// llvmpipe where there is no graphics device); the game, on a machine without one, does not.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// The bare program: this benchmark started with --bare-sdl-frame.
int BareSdlFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 143, 214, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

std::string self;

// Seconds a program takes from start to exit; negative when it fails.
double Time(std::vector<std::string> args) {
  const bench::Ran ran = bench::Run(std::move(args));
  return ran.ok ? ran.seconds : -1;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("dazzle-bench-startup-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "first_frame.txt") << "quit\n";
  // A returning player's data: the consent question is answered.
  fs::create_directories(folder / "data");
  std::ofstream(folder / "data" / "prefs.json") << R"({"TermsShown": 1, "userConsent": 1})";
  const std::vector<std::string> dazzle = {DAZZLE_PROGRAM,
                                           "--scene",
                                           "main",
                                           "--script",
                                           (folder / "first_frame.txt").string(),
                                           "--data-dir",
                                           (folder / "data").string()};
  double bare = 0, ours = 0;
  int runs = 0;
  for (auto _ : state) {
    const double b = Time({self, "--bare-sdl-frame"});
    const double d = Time(dazzle);
    if (b < 0 || d < 0) {
      state.SkipWithError("a program failed to start");
      break;
    }
    bare += b;
    ours += d;
    ++runs;
    state.SetIterationTime(d);
  }
  if (runs > 0) {
    state.counters["bare_ms"] = bare / runs * 1000;
    state.counters["dazzle_ms"] = ours / runs * 1000;
    state.counters["ratio"] = ours / bare;
  }
  fs::remove_all(folder);
}

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare-sdl-frame") return BareSdlFrame();
  self = fs::read_symlink("/proc/self/exe").string();
  // Both programs draw offscreen unless told otherwise, and play no sound.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
