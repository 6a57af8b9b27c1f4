// Drawing one frame of a busy 1280 x 720 scene in software, as headless runs do: a full-screen
// background and 300 sprites, some scaled, some turned, some faded. Our renderer, on all its
// threads and on one, next to SDL's own software renderer. And the game's busiest screens: the
// make-up with every category's effect running at once, and the checkout with its belt moving,
// stepped and drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/draw_list_renderer.h"
#include "desktop/headless_frontend.h"
#include "desktop/program.h"
#include "engine/meta/assets.h"
#include "engine/meta/event.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/game_classes.h"
#include "game/minigames/makeup/make_up_scene.h"
#include "game/minigames/shopping/railer.h"
#include "runner/app.h"

namespace {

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
};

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

// The make-up screen of the main scene with Emma, every category picked at once: the brushes, the
// eye-shade sponge, the mascara and the lipstick at work, every sparkle on, a grid in and the
// finishing buttons shown. Null when the scene does not load.
std::unique_ptr<engine::World> MakeUpWithEveryEffect(const std::filesystem::path& data) {
  auto world = std::make_unique<engine::World>();
  runner::InstallEngine(*world);
  desktop::RegisterEngineClasses();
  game::RegisterGameClasses();
  engine::SetDataFolder(data);
  engine::SetSettingsStore(std::make_unique<engine::SettingsStore>(data / "prefs.json"));
  engine::Assets::SetRoot(DAZZLE_ASSETS_DIR);
  const std::filesystem::path scenes = std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes";
  if (!engine::SceneManager::LoadBuildOrder(scenes) || !engine::SceneManager::LoadSceneNow("main")) return nullptr;
  const float frame = 1.0f / 60.0f;
  world->Step(frame);
  game::GameManager::Instance()->SelectedCharacter = 2;
  game::MenuManager::Instance()->PushMenu(game::GameState::MakeUpScene);
  world->Step(frame);
  auto* screen =
      dynamic_cast<game::MakeUpScene*>(game::MenuManager::Instance()->ShownMenu(game::GameState::MakeUpScene));
  if (!screen) return nullptr;
  const char* grids[] = {"EyeGrid",      "CheekShadeGrid", "EyeShadeGrid", "LipStickGrid", "HairGrid",
                         "NecklaceGrid", "GiftGrid",       "EaringGrid",   "LasheGrid"};
  const char* picks[] = {"GridEyeClick",      "GridSheekShadeClick", "GridEyeShadeClick",
                         "GridLipstickClick", "GridHairClick",       "GridNecklaceClick",
                         "GridGiftClick",     "GridEaringClick",     "GridLashesClick"};
  for (int c = 0; c < 9; ++c) {
    engine::Argument item;
    item.kind = engine::ArgKind::Object;
    item.object = screen->gameObject().Find(std::string(grids[c]) + "/3");
    engine::CallOperation(*screen, picks[c], item);
  }
  engine::CallOperation(*screen, "OnLashesPress", {});
  for (int i = 0; i < 40; ++i) world->Step(frame);  // the tools are at work, the grid is in
  // Every sparkle at once, also those that come after a tool.
  std::vector<engine::GameObject*> todo = {&screen->gameObject()};
  while (!todo.empty()) {
    engine::GameObject* o = todo.back();
    todo.pop_back();
    if (o->name == "particleOne" || o->name == "particleTwo") o->SetActive(true);
    for (engine::GameObject* child : o->transform().children()) todo.push_back(child);
  }
  world->Step(frame);
  return world;
}

void BM_MakeUpScreenEveryEffect(benchmark::State& state) {
  Sdl sdl;
  engine::Log::SetStderr(false);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "dazzle-bench-draw";
  std::filesystem::create_directories(data);
  desktop::HeadlessFrontend frontend(1.0f / 60.0f, static_cast<int>(state.range(0)));
  {
    auto world = MakeUpWithEveryEffect(data);
    if (!world) {
      state.SkipWithError("the main scene or its make-up screen did not load");
    } else {
      const engine::DrawList list = engine::BuildDrawList(*world);
      frontend.Draw(list);  // loads the textures
      for (auto _ : state) frontend.Draw(list);
      state.counters["items"] = static_cast<double>(list.items.size());
    }
  }
  engine::SetSettingsStore(nullptr);
  std::filesystem::remove_all(data);
}

// The checkout of the main scene as the game ships it, one frame of game time (1/60 s) stepped
// and drawn per iteration, with the belt and an item always on the move: each time they come to
// rest the next ride starts at once. range(0) threads (0: the default).
void BM_CheckoutBeltMoving(benchmark::State& state) {
  Sdl sdl;
  engine::Log::SetStderr(false);
  desktop::RegisterEngineClasses();
  game::RegisterGameClasses();
  const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "dazzle-bench-draw-prefs.json";
  engine::SetSettingsStore(std::make_unique<engine::SettingsStore>(prefs));
  engine::Assets::SetRoot(DAZZLE_ASSETS_DIR);
  {
    engine::World world;
    runner::InstallEngine(world);
    engine::SceneManager::SetBuildOrder(std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes", {"main"});
    if (!engine::SceneManager::LoadSceneNow("main")) {
      state.SkipWithError("the main scene did not load");
      return;
    }
    const float frame = 1.0f / 60.0f;
    world.Step(frame);
    game::GameManager::Instance()->itemForCasher = {3, 1, 4, 0, 3, 2, 2, 0, 1, 3};
    game::MenuManager::Instance()->PushMenu(game::GameState::cashCounter);
    world.Step(frame);
    auto* belt = world.FindObjectOfType<game::Railer>();
    engine::GameObject* item = world.Find("Root/CashCounter(Clone)/Item");
    if (!belt || !item) {
      state.SkipWithError("the checkout is not on show");
      return;
    }
    auto* ride = item->GetComponent<engine::TweenPosition>();
    desktop::HeadlessFrontend frontend(frame, static_cast<int>(state.range(0)));
    frontend.Draw(engine::BuildDrawList(world));  // loads the textures
    int rides = 0;
    for (auto _ : state) {
      world.Step(frame);
      if (belt->t == 0 && !ride->enabled()) {
        belt->Move(570, 4);
        engine::ResetAndPlay(*ride);
        ++rides;
      }
      frontend.Draw(engine::BuildDrawList(world));
    }
    state.counters["rides"] = rides;
    state.counters["threads"] = frontend.renderer().threads();
  }
  engine::SetSettingsStore(nullptr);
  std::filesystem::remove(prefs);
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
BENCHMARK(BM_MakeUpScreenEveryEffect)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckoutBeltMoving)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Frame300SpritesSdlSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
