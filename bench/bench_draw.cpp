// Drawing one frame of a busy 1280 x 720 scene in software, as headless runs do: a full-screen
// background and 300 sprites, some scaled, some turned, some faded. Our renderer, on all its
// threads and on one, next to SDL's own software renderer. And the game's busiest screens: the
// make-up with every category's effect running at once, the checkout with its belt moving and
// the photo shoot during the flash, stepped and drawn, with the game's work and the drawing timed
// apart. Targets: work under 1 ms a frame; drawing under 8 ms median and 10.8 ms at the 99th
// percentile. Last, the idle title as a window without a graphics card draws it: only the parts
// of the screen that changed, on one thread and on all.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/game_world.h"
#include "desktop/headless_frontend.h"
#include "desktop/sdl_painter/draw_list_renderer.h"
#include "desktop/soft/soft_renderer.h"
#include "desktop/surface_painter/surface_painter.h"
#include "engine/meta/event.h"
#include "engine/object/transform.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweener.h"
#include "game/minigames/makeup/make_up_scene.h"
#include "game/minigames/photoshoot/photo_shoot.h"
#include "game/minigames/shopping/railer.h"
#include "runner/changed_areas.h"

namespace {

using bench::Sdl;

std::shared_ptr<engine::Sprite> Load(const std::string& name) {
  std::string error;
  auto sprite = engine::Sprite::FromFile(std::string(DAZZLE_ASSETS_DIR) + "/sprites/" + name + ".svg", error);
  if (!sprite) engine::Log::Error(error);
  return sprite;
}

// The quad of a picture of size w x h centred at (x, y), turned by `degrees`.
engine::DrawItem Quad(std::shared_ptr<const engine::Sprite> sprite, float x, float y, float scale, float degrees,
                      float alpha) {
  engine::DrawItem item;
  const float w = sprite->pictureSize.x * scale * 0.5f, h = sprite->pictureSize.y * scale * 0.5f;
  const float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
  const engine::Vec2 local[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
  for (int i = 0; i < 4; ++i)
    item.corners[i] = {x + local[i].x * c - local[i].y * s, y + local[i].x * s + local[i].y * c};
  item.sprite = std::move(sprite);
  item.color = {1, 1, 1, alpha};
  return item;
}

// Every third sprite turned (all of them with `allTurned`), every other one scaled, every
// fourth one faded; positions spread over the screen by a fixed pseudo-random walk.
engine::DrawList BusyScene(bool allTurned) {
  engine::DrawList list;
  auto background = Load("demo/demo_bg");
  if (background) list.items.push_back(Quad(background, 640, 360, 1, 0, 1));
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  for (const char* name : {"ui/star", "ui/heart", "ui/sparkle", "ui/dot_pink", "demo/demo_star", "demo/demo_balloon",
                           "ui/btn_round_pink", "ui/lock"})
    if (auto s = Load(name)) pictures.push_back(s);
  if (pictures.empty()) return list;
  std::uint32_t state = 2024;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 300; ++i) {
    const float scale = i % 2 ? 0.6f + next() : 1.0f;
    const float turn = (allTurned || i % 3 == 0) ? 10 + next() * 340 : 0;
    const float alpha = i % 4 == 0 ? 0.4f + next() * 0.5f : 1.0f;
    list.items.push_back(
        Quad(pictures[static_cast<std::size_t>(i) % pictures.size()], next() * 1280, next() * 720, scale, turn, alpha));
  }
  return list;
}

// Our software renderer, which headless runs draw with; range(0) threads (0: the default).
void DrawFrame(benchmark::State& state, bool allTurned) {
  Sdl sdl;
  engine::Log::SetStderr(false);
  desktop::HeadlessFrontend frontend(1.0f / 60.0f, static_cast<int>(state.range(0)));
  const engine::DrawList list = BusyScene(allTurned);
  if (list.items.size() < 301) {
    state.SkipWithError("the sprites of the assets folder are missing");
    return;
  }
  frontend.Draw(list);  // loads the textures
  for (auto _ : state) frontend.Draw(list);
  state.counters["threads"] = frontend.renderer().threads();
}

// The same frame through SDL's own software renderer, for comparison.
void DrawFrameSdl(benchmark::State& state, bool allTurned) {
  Sdl sdl;
  engine::Log::SetStderr(false);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    desktop::DrawListRenderer draw(renderer);
    const engine::DrawList list = BusyScene(allTurned);
    draw.Draw(list);
    for (auto _ : state) {
      draw.Draw(list);
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The make-up screen with Emma, every category picked at once: the brushes, the eye-shade sponge,
// the mascara and the lipstick at work, every sparkle on, a grid in and the finishing buttons
// shown. Called again every few seconds, so the tools never come to rest.
bool MakeUpEveryEffect(bench::MainScene& scene, bool first) {
  if (first) {
    game::GameManager::Instance()->SelectedCharacter = 2;
    game::MenuManager::Instance()->PushMenu(game::GameState::MakeUpScene);
    scene.Step();
  }
  auto* screen =
      dynamic_cast<game::MakeUpScene*>(game::MenuManager::Instance()->ShownMenu(game::GameState::MakeUpScene));
  if (!screen) return false;
  const char* grids[] = {"EyeGrid",      "CheekShadeGrid", "EyeShadeGrid", "LipStickGrid", "HairGrid",
                         "NecklaceGrid", "GiftGrid",       "EaringGrid",   "LasheGrid"};
  const char* picks[] = {"GridEyeClick",      "GridSheekShadeClick", "GridEyeShadeClick",
                         "GridLipstickClick", "GridHairClick",       "GridNecklaceClick",
                         "GridGiftClick",     "GridEaringClick",     "GridLashesClick"};
  for (int c = 0; c < 9; ++c) {
    engine::Argument item;
    item.kind = engine::ArgKind::Object;
    item.object = screen->gameObject().Find(std::string(grids[c]) + "/" + (first ? "3" : "4"));
    engine::CallOperation(*screen, picks[c], item);
  }
  engine::CallOperation(*screen, "OnLashesPress", {});
  if (first) scene.Step(40);  // the tools are at work, the grid is in
  // Every sparkle at once, also those that come after a tool.
  std::vector<engine::GameObject*> todo = {&screen->gameObject()};
  while (!todo.empty()) {
    engine::GameObject* o = todo.back();
    todo.pop_back();
    if (o->name == "particleOne" || o->name == "particleTwo") o->SetActive(true);
    for (engine::GameObject* child : o->transform().children()) todo.push_back(child);
  }
  return true;
}

// The checkout with the belt and an item always on the move: each time they come to rest the next
// ride starts at once.
bool CheckoutBeltMoving(bench::MainScene& scene, bool first) {
  if (first) {
    game::GameManager::Instance()->itemForCasher = {3, 1, 4, 0, 3, 2, 2, 0, 1, 3};
    game::MenuManager::Instance()->PushMenu(game::GameState::cashCounter);
    scene.Step();
  }
  auto* belt = scene.world().FindObjectOfType<game::Railer>();
  engine::GameObject* item = scene.world().Find("Root/CashCounter(Clone)/Item");
  if (!belt || !item) return false;
  auto* ride = item->GetComponent<engine::TweenPosition>();
  if (ride && belt->t == 0 && !ride->enabled()) {
    belt->Move(570, 4);
    engine::ResetAndPlay(*ride);
  }
  return true;
}

// The photo shoot with magazine one chosen and the camera's flash on, held on: the flash's end is
// put off each time, so every frame is one of the flash.
bool PhotoShootFlash(bench::MainScene& scene, bool first) {
  if (first) {
    game::GameManager::Instance()->SelectedCharacter = 1;
    game::MenuManager::Instance()->PushMenu(game::GameState::PhotoShoot);
    scene.Step();
  }
  auto* screen = dynamic_cast<game::PhotoShoot*>(game::MenuManager::Instance()->ShownMenu(game::GameState::PhotoShoot));
  if (!screen) return false;
  if (first) {
    screen->OnMagzineOnePress();
    scene.Step(60);
    screen->OnViewFinderPress();
    screen->OnCameraClick();
    scene.Step(6);
  }
  screen->CancelInvoke("RemoveLight");
  return screen->light && screen->light->activeInHierarchy();
}

using Setup = bool (*)(bench::MainScene&, bool first);
constexpr Setup kBusyScreens[] = {&MakeUpEveryEffect, &CheckoutBeltMoving, &PhotoShootFlash};
constexpr int kRedoFrames = 180;  // the set-up is repeated every 3 s of game time

// One of the busiest screens (range(0): 0 make-up, 1 checkout, 2 photo shoot), one frame of game
// time stepped and drawn per iteration, in the renderer range(1) names: 0 ours, 1 SDL's software
// renderer, our renderer on range(2) threads (0: the default), as a window without a graphics card
// draws it (range(3) 0: the window's painter, SurfacePainter, on a 1280 x 720 window, redrawing
// only what changed, from the kept bottom where it holds) or as a headless run draws a frame,
// every item of it (1), the frames back to back (range(4) 0) or a sixtieth of a second apart as
// the game's own loop paces them (1: only the step and the drawing are timed, not the rest
// between frames). Reported apart, in milliseconds:
// the game and engine work of a frame (its step and its draw list) and the drawing, each as median
// and 99th percentile; next to them the same machine's baselines in the same run: the title
// screen's work and a full-screen picture drawn alone.
void BM_BusyScreen(benchmark::State& state) {
  bench::Sdl sdl;
  const Setup setup = kBusyScreens[state.range(0)];
  const bool sdlSoftware = state.range(1) == 1;
  const bool whole = state.range(3) == 1;
  const bool paced = state.range(4) == 1;
  bench::MainScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the main scene did not load");
    return;
  }
  desktop::HeadlessFrontend ours(bench::kFrame, static_cast<int>(state.range(2)));
  // The window's painter, as a window without a graphics card draws the screen: into the
  // window's own pixels, only the parts that changed, from the kept bottom where it holds.
  SDL_Window* window = nullptr;
  std::unique_ptr<desktop::SurfacePainter> painter;
  if (!sdlSoftware && !whole) {
    // The window's pixels in memory, as the game's window keeps them: SDL's own framebuffer,
    // not a texture of an OpenGL renderer behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = SDL_CreateWindow("make-up", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    std::string error;
    if (window) painter = desktop::SurfacePainter::Open(window, 1, error, static_cast<int>(state.range(2)));
    if (!painter) {
      state.SkipWithError(("no window to draw into: " + error).c_str());
      if (window) SDL_DestroyWindow(window);
      return;
    }
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    desktop::DrawListRenderer theirs(renderer);
    const auto draw = [&](const engine::DrawList& list) {
      if (!sdlSoftware) return ours.Draw(list);
      theirs.Draw(list);
      SDL_RenderFlush(renderer);
    };
    using Clock = std::chrono::steady_clock;
    std::vector<double> work, drawn;
    // Baselines: the idle title screen's frames, and the title's background picture alone.
    for (int i = 0; i < 120; ++i) {
      const auto t0 = Clock::now();
      scene.Step();
      const engine::DrawList list = engine::BuildDrawList(scene.world());
      work.push_back(bench::Milliseconds(Clock::now() - t0));
      if (i == 0) {
        engine::DrawList alone;
        alone.clear = list.clear;
        for (const engine::DrawItem& item : list.items)
          if (item.sprite && item.sprite->name == "title/title_bg") alone.items.push_back(item);
        draw(alone);  // loads the texture
        for (int k = 0; k < 60; ++k) {
          const auto d0 = Clock::now();
          draw(alone);
          drawn.push_back(bench::Milliseconds(Clock::now() - d0));
        }
      }
    }
    const double baseWork = bench::Percentile(work, 0.5), baseDraw = bench::Percentile(drawn, 0.5);
    work.clear();
    drawn.clear();
    if (!setup(scene, true)) {
      state.SkipWithError("the screen is not on show as it should be");
    } else {
      draw(engine::BuildDrawList(scene.world()));  // loads the textures
      if (painter) painter->Present(engine::BuildDrawList(scene.world()));
      int frame = 0;
      const long long redrawn = ours.renderer().workers().redrawn();
      const long long keptSecond = ours.renderer().workers().keptSecond();
      auto next = Clock::now();
      for (auto _ : state) {
        if (paced) {
          // As the game's loop rests between frames: asleep in whole milliseconds until the next
          // sixtieth of a second is due.
          next += std::chrono::microseconds(16667);
          const double rest = bench::Milliseconds(next - Clock::now());
          if (rest >= 1) SDL_Delay(static_cast<Uint32>(rest));
          if (Clock::now() > next + std::chrono::milliseconds(50)) next = Clock::now();  // fell far behind
        }
        if (++frame % kRedoFrames == 0) setup(scene, false);
        const auto t0 = Clock::now();
        scene.Step();
        const engine::DrawList list = engine::BuildDrawList(scene.world());
        const auto t1 = Clock::now();
        if (painter)
          painter->Present(list);
        else
          draw(list);
        const auto t2 = Clock::now();
        work.push_back(bench::Milliseconds(t1 - t0));
        drawn.push_back(bench::Milliseconds(t2 - t1));
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        state.counters["items"] = static_cast<double>(list.items.size());
      }
      state.counters["work_med_ms"] = bench::Percentile(work, 0.5);
      state.counters["work_p99_ms"] = bench::Percentile(work, 0.99);
      state.counters["draw_med_ms"] = bench::Percentile(drawn, 0.5);
      state.counters["draw_p99_ms"] = bench::Percentile(drawn, 0.99);
      state.counters["base_work_ms"] = baseWork;
      state.counters["base_draw_ms"] = baseDraw;
      state.counters["threads"] = painter ? painter->threads() : ours.renderer().threads();
      // Bands a paused drawing thread held too long, drawn again by the calling thread, and how
      // many of those the second copy was kept of, per frame (frames drawn whole).
      if (!painter) {
        const double frames = static_cast<double>(std::max<std::size_t>(drawn.size(), 1));
        state.counters["redrawn_bands"] = static_cast<double>(ours.renderer().workers().redrawn() - redrawn) / frames;
        state.counters["kept_second"] =
            static_cast<double>(ours.renderer().workers().keptSecond() - keptSecond) / frames;
      }
    }
  }
  painter.reset();
  if (window) SDL_DestroyWindow(window);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

// The idle title screen (its logo and play button pulse, its stars twinkle) redrawn where it
// changed into the picture kept from the frame before, as a window without a graphics card does,
// on range(0) threads (0: the default). The processor time counts every thread's; reported: the
// drawing's milliseconds a frame (median, 99th percentile) and the share of the screen redrawn.
void BM_IdleTitlePatches(benchmark::State& state) {
  bench::Sdl sdl;
  bench::MainScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the main scene did not load");
    return;
  }
  desktop::SoftRenderer soft(engine::kDesignWidth, engine::kDesignHeight, static_cast<int>(state.range(0)));
  engine::DrawList shown = engine::BuildDrawList(scene.world());
  soft.Draw(shown);
  using Clock = std::chrono::steady_clock;
  std::vector<double> drawn;
  double share = 0;
  for (auto _ : state) {
    scene.Step();
    engine::DrawList list = engine::BuildDrawList(scene.world());
    const auto t0 = Clock::now();
    std::vector<desktop::PixelArea> patches;
    for (const runner::Area& a : runner::ChangedAreas(shown, list)) {
      patches.push_back({static_cast<int>(std::floor(a.left)), static_cast<int>(std::floor(a.top)),
                         static_cast<int>(std::ceil(a.right)), static_cast<int>(std::ceil(a.bottom))});
      share += static_cast<double>(patches.back().width()) * patches.back().height() /
               (engine::kDesignWidth * engine::kDesignHeight);
    }
    soft.Draw(list, patches);
    drawn.push_back(bench::Milliseconds(Clock::now() - t0));
    shown = std::move(list);
  }
  state.counters["threads"] = soft.threads();
  state.counters["draw_med_ms"] = bench::Percentile(drawn, 0.5);
  state.counters["draw_p99_ms"] = bench::Percentile(drawn, 0.99);
  state.counters["redrawn"] = share / static_cast<double>(drawn.size());
}

void BM_Frame300Sprites(benchmark::State& state) { DrawFrame(state, false); }
void BM_Frame300SpritesAllTurned(benchmark::State& state) { DrawFrame(state, true); }
void BM_Frame300SpritesSdlSoftware(benchmark::State& state) { DrawFrameSdl(state, false); }

BENCHMARK(BM_Frame300Sprites)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame300SpritesAllTurned)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Screens: make-up, checkout, photo shoot; renderers: ours, SDL's software one; the make-up on
// our renderer also on one thread, with every item drawn every frame and paced. 600 frames are
// 10 s of game time.
BENCHMARK(BM_BusyScreen)
    ->ArgsProduct({{0}, {0}, {0, 1}, {0, 1}, {0, 1}})
    ->Args({0, 1, 0, 0, 0})
    ->ArgsProduct({{1, 2}, {0, 1}, {0}, {0}, {0}})
    ->ArgNames({"screen", "sdl", "threads", "whole", "paced"})
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame300SpritesSdlSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// 600 frames of the idle title: one thread, and the default.
BENCHMARK(BM_IdleTitlePatches)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("threads")
    ->Iterations(600)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
