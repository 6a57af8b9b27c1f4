// The typical run of the game (assets/scripts/demo.txt: title, play, loading, a girl, the map, the
// make-up with all nine categories, the dress-up, the photo shoot, the store, the checkout and the
// map again), played by the `dazzle` program as a fresh process on a fresh data folder:
//   - headless without its screenshots: how many times faster than real time the script's game
//     time plays (target: at least 1,000 on the wall clock, 700 on processor time), next to a headless run that quits
//     at once; Pictures come from the picture cache a run before left; the first run's figure, with an empty cache, is
//     reported apart;
//   - headless with every screenshot: the peak memory (target: under 100 MB), next to the same
//     quitting run;
//   - headless, the mini-game cycle (make-up to checkout and back to the map) played 30 times
//     against once: the peak memory may grow by at most 1 MB;
//   - in a window (needs a display: run it under xvfb-run), in real time with every screenshot: the
//     peak memory next to a bare SDL2 program that opens a window and draws a second of frames on
//     the same driver (target: at most 50 MB above it).
// Peak memory is the process's largest resident set.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// The bare program: this benchmark started with --bare-sdl-window. About a second of frames.
int BareSdlWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  for (int frame = 0; frame < 60; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 143, 214, static_cast<Uint8>(frame * 4), 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

std::string self;

using bench::Ran;
using bench::Run;

// A folder of its own for each run, gone afterwards.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : path_(fs::temp_directory_path() / ("dazzle-bench-run-" + std::to_string(getpid()) + "-" + name)) {
    fs::remove_all(path_);
    fs::create_directories(path_ / "data");
    fs::create_directories(path_ / "shots");
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The demo script, without its shot lines when `shots` is false; `gameSeconds` is the game time it
// plays, counted from its frames: its waits, two frames of 1/60 s for each tap and one for each back.
fs::path Script(const Folder& folder, bool shots, double& gameSeconds) {
  std::ifstream in(fs::path(DAZZLE_ASSETS_DIR) / "scripts" / "demo.txt");
  const fs::path out = folder.path() / "run.txt";
  std::ofstream script(out);
  gameSeconds = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "shot" && !shots) continue;
    if (command == "wait") {
      double s = 0;
      words >> s;
      gameSeconds += s;
    }
    // A tap takes two frames (the press, then the release), a back one.
    if (command == "press" || command == "press-listed" || command == "tap" || command == "tapxy")
      gameSeconds += 2.0 / 60;
    if (command == "back") gameSeconds += 1.0 / 60;
    script << line << '\n';
  }
  return out;
}

// The demo script without its shots, its mini-game cycle (from the make-up's button on the map to
// the map again after the checkout) written 30 times and played `cycles` times: the script is
// as long either way, so the runs differ only in what they play.
constexpr int kCycles = 30;
fs::path CycleScript(const Folder& folder, int cycles) {
  std::ifstream in(fs::path(DAZZLE_ASSETS_DIR) / "scripts" / "demo.txt");
  std::vector<std::string> before, cycle;
  bool inCycle = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command.empty() || command[0] == '#' || command == "shot" || command == "quit") continue;
    if (line.find("LevelSelectionScene.MakeUpSceneClick") != std::string::npos) inCycle = true;
    (inCycle ? cycle : before).push_back(line);
  }
  const fs::path out = folder.path() / ("cycles-" + std::to_string(cycles) + ".txt");
  std::ofstream script(out);
  for (const std::string& line : before) script << line << '\n';
  for (int c = 0; c < kCycles; ++c) {
    if (c == cycles) script << "quit\n";
    // Every third showing of the map asks for a rating (the third came before the first cycle,
    // each cycle ends with one more): the answer is no.
    if (c > 0 && c % 3 == 0) script << "press LevelSelectionScene.No\n";
    for (const std::string& line : cycle)
      // Settings and pop-ups expected on a fresh install's first round are not asked again.
      if (c == 0 || line.rfind("expect-", 0) != 0 || line.rfind("expect-screen", 0) == 0) script << line << '\n';
  }
  script << "quit\n";
  return out;
}

std::vector<std::string> Dazzle(const Folder& folder, const fs::path& script, bool headless) {
  std::vector<std::string> args = {DAZZLE_PROGRAM,
                                   "--script",
                                   script.string(),
                                   "--data-dir",
                                   (folder.path() / "data").string(),
                                   "--shots-dir",
                                   (folder.path() / "shots").string(),
                                   "--pictures-dir",
                                   (folder.path() / "pictures").string()};
  if (headless) args.push_back("--headless");
  return args;
}

// A headless run that quits at once: the program's fixed cost, in time and memory.
Ran QuitAtOnce() {
  Folder folder("quit");
  std::ofstream(folder.path() / "quit.txt") << "quit\n";
  return Run(Dazzle(folder, folder.path() / "quit.txt", true));
}

// The picture cache the runs share, in a folder of this benchmark's own.
fs::path sharedCache;

void Counters(benchmark::State& state, const Ran& bare, const Ran& run, double game) {
  state.SetIterationTime(run.seconds);
  state.counters["game_s"] = game;
  state.counters["wall_s"] = run.seconds;
  state.counters["times_real_time"] = game / run.seconds;
  state.counters["quit_at_once_s"] = bare.seconds;
  state.counters["times_real_time_after_start"] = game / std::max(1e-6, run.seconds - bare.seconds);
  // On a busy machine the wall clock also counts the time spent waiting for a processor.
  state.counters["cpu_s"] = run.cpuSeconds;
  state.counters["times_cpu_time"] = game / std::max(1e-6, run.cpuSeconds);
}

// The first run on a machine: the picture cache is empty.
void BM_TypicalRunHeadlessEmptyCache(benchmark::State& state) {
  for (auto _ : state) {
    const Ran bare = QuitAtOnce();
    Folder folder("emptycache");
    setenv("DAZZLE_CACHE_DIR", (folder.path() / "cache").c_str(), 1);
    double game = 0;
    const Ran run = Run(Dazzle(folder, Script(folder, false, game), true));
    setenv("DAZZLE_CACHE_DIR", sharedCache.c_str(), 1);
    if (!bare.ok || !run.ok) {
      state.SkipWithError("a run failed");
      return;
    }
    Counters(state, bare, run, game);
  }
}

void BM_TypicalRunHeadlessNoShots(benchmark::State& state) {
  if (!fs::exists(sharedCache / "pictures")) {
    Folder folder("warm");
    double game = 0;
    Run(Dazzle(folder, Script(folder, false, game), true));  // fills the picture cache
  }
  for (auto _ : state) {
    const Ran bare = QuitAtOnce();
    Folder folder("noshots");
    double game = 0;
    const Ran run = Run(Dazzle(folder, Script(folder, false, game), true));
    if (!bare.ok || !run.ok) {
      state.SkipWithError("a run failed");
      return;
    }
    Counters(state, bare, run, game);
  }
}

void BM_TypicalRunHeadlessPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    const Ran bare = QuitAtOnce();
    Folder folder("shots");
    double game = 0;
    const Ran run = Run(Dazzle(folder, Script(folder, true, game), true));
    if (!bare.ok || !run.ok) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["peak_mb"] = run.peakMb;
    state.counters["quit_at_once_peak_mb"] = bare.peakMb;
    state.counters["shots"] =
        static_cast<double>(std::distance(fs::directory_iterator(folder.path() / "shots"), fs::directory_iterator()));
  }
}

void BM_TypicalCycleRepeatedPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    Folder once("cycle1"), many("cycles");
    const Ran one = Run(Dazzle(once, CycleScript(once, 1), true));
    const Ran thirty = Run(Dazzle(many, CycleScript(many, kCycles), true));
    if (!one.ok || !thirty.ok) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(thirty.seconds);
    state.counters["one_cycle_peak_mb"] = one.peakMb;
    state.counters["cycles_peak_mb"] = thirty.peakMb;
    state.counters["growth_mb"] = thirty.peakMb - one.peakMb;
  }
}

void BM_TypicalRunWindowPeakMemory(benchmark::State& state) {
  const char* display = getenv("DISPLAY");
  if (!display || !*display || getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("needs a display and no SDL_VIDEODRIVER (run under xvfb-run)");
    return;
  }
  for (auto _ : state) {
    const Ran bare = Run({self, "--bare-sdl-window"});
    Folder folder("window");
    double game = 0;
    const Ran run = Run(Dazzle(folder, Script(folder, true, game), false));
    if (!bare.ok || !run.ok) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    state.counters["peak_mb"] = run.peakMb;
    state.counters["bare_window_peak_mb"] = bare.peakMb;
    state.counters["above_bare_mb"] = run.peakMb - bare.peakMb;
  }
}

BENCHMARK(BM_TypicalRunHeadlessEmptyCache)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TypicalRunHeadlessNoShots)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_TypicalRunHeadlessPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TypicalCycleRepeatedPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TypicalRunWindowPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--bare-sdl-window") return BareSdlWindow();
  self = fs::read_symlink("/proc/self/exe").string();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  sharedCache = fs::temp_directory_path() / ("dazzle-bench-run-" + std::to_string(getpid()) + "-cache");
  setenv("DAZZLE_CACHE_DIR", sharedCache.c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(sharedCache, ec);
  return 0;
}
