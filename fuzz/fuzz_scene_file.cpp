// Scene files as the game reads them: any bytes, with every class of the engine and the game
// registered, so the fuzzer reaches real component fields, references and event bindings. A file
// that builds is put into a fresh world and played for a few frames. A bad file gives one error
// line and loads nothing; a file that loads may log, but never crashes the game. The quick reader
// of scene texts is checked against nlohmann's parser on every input.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/device/app_services.h"
#include "engine/input/input.h"
#include "engine/meta/assets.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_classes.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_json.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tweener.h"
#include "fuzz_support.h"
#include "game/game_classes.h"
#include "runner/app.h"

namespace {
const std::filesystem::path kScenes = std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes";

// The same values of the same kinds all the way down (nlohmann's == takes 1, 1u and 1.0 as equal).
bool SameTree(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !SameTree(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!SameTree(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float())
    return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a.get<double>() == b.get<double>();
  return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  // Nothing a scene asks to open may start a program.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  engine::RegisterRenderClasses();
  engine::RegisterPhysicsClasses();
  engine::RegisterTweenClasses();
  engine::RegisterAnimClasses();
  engine::RegisterAudioClasses();
  game::RegisterGameClasses();
  engine::Assets::SetRoot(DAZZLE_ASSETS_DIR);
  engine::SetDataFolder(fuzz::ScratchFolder() / "data");
  engine::SetPicturesFolder(fuzz::ScratchFolder() / "pictures");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Scene texts are read by a quick reader of our own wherever it can: what it takes must be
  // nlohmann's tree exactly (a text nlohmann refuses gives a discarded value here).
  if (const auto quick = engine::ReadPlainJson(text))
    if (!SameTree(*quick, nlohmann::json::parse(text, nullptr, false))) abort();
  engine::Random::Seed(1);
  {
    engine::World world;
    engine::Input::Reset();
    engine::SceneManager::Reset();
    engine::SceneManager::LoadBuildOrder(kScenes);
    engine::Application::ResetQuit();
    runner::InstallEngine(world);
    engine::SceneLoadResult built = engine::BuildSceneText(text, "fuzz.json", {}, kScenes);
    if (!built.ok()) {
      if (!built.roots.empty()) abort();  // a bad file loads nothing
      engine::DiscardScene(built);
    } else {
      engine::AttachScene(built);
      for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60);
    }
  }
  engine::SetSettingsStore(nullptr);
  fuzz::ClearScratchFolder();
  return 0;
}
