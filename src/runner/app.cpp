#include "runner/app.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>

#include "engine/device/app_services.h"
#include "engine/device/share.h"
#include "engine/image/gallery.h"
#include "engine/input/input.h"
#include "engine/meta/assets.h"
#include "engine/object/world.h"
#include "engine/physics/physics.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_expand.h"
#include "engine/scene/scene_manager.h"
#include "runner/script_runner.h"

namespace runner {
namespace {
GameSetup& gameSetup() {
  static GameSetup setup = nullptr;
  return setup;
}
constexpr const char* kDemoScene = "demo";

// A headless run shows nothing, even where there is a display: pages are named in the log, not
// opened in a browser.
class LoggedUrlOpener : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override {
    engine::Log::Info("Opening " + url + " (not shown: headless)");
    return true;
  }
};
}  // namespace

void SetGameSetup(GameSetup setup) { gameSetup() = setup; }
GameSetup GetGameSetup() { return gameSetup(); }

bool ApplyProcessOptions(const Options& options) {
  bool ok = true;
  if (!options.logFile.empty() && !engine::Log::SetFile(options.logFile)) {
    const int err = errno;
    engine::Log::Error("cannot open the log file " + options.logFile.string() + ": " +
                       (err == ENXIO ? "it is a pipe that nobody reads" : std::strerror(err)));
    ok = false;
  }
  if (!options.dataDir.empty()) engine::SetDataFolder(options.dataDir);
  if (!options.picturesDir.empty()) engine::SetPicturesFolder(options.picturesDir);
  // Headless runs keep the fixed seed so that they repeat; a window plays differently each time.
  if (options.seed) {
    engine::Random::Seed(*options.seed);
  } else if (!options.headless) {
    engine::Random::Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  }
  engine::Assets::SetRoot(options.assets);
  if (options.headless) {
    engine::Application::SetUrlOpener(std::make_unique<LoggedUrlOpener>());
    // Shared pictures are logged with their intent and not opened in a viewer.
    engine::SetShareBridge(
        std::make_unique<engine::DesktopShareBridge>([](const std::filesystem::path&) { return true; }));
  }
  return ok;
}

void PrintSettings(std::ostream& out) {
  // Only reads: a damaged file is reported and left where it is.
  const engine::SettingsStore store(engine::DataFolder() / "prefs.json", engine::ReadRegularFile,
                                    engine::SettingsStore::Access::ReadOnly);
  for (const auto& [key, value] : store.Entries()) out << key << '=' << value << '\n';
}

bool ExpandScene(const Options& options, std::ostream& out, std::ostream& err) {
  // The game's start-up sets the rules its tables' rows keep, which the expansion checks.
  if (GameSetup setup = GetGameSetup()) setup();
  const std::filesystem::path scenes = options.assets / "scenes";
  const engine::ExpandedScene expanded = engine::ExpandSceneFile(scenes / options.expandScene, {}, scenes);
  if (!expanded.ok()) {
    err << expanded.error << '\n';
    return false;
  }
  out << expanded.objects.dump(1) << '\n';
  return true;
}

std::string ChooseStartScene(const Options& options) {
  const auto scenes = options.assets / "scenes";
  std::error_code ec;
  const bool hasBuildOrder = std::filesystem::exists(scenes / "build.json", ec);
  if (!hasBuildOrder || !engine::SceneManager::LoadBuildOrder(scenes)) engine::SceneManager::SetBuildOrder(scenes, {});
  if (!options.scene.empty()) return options.scene;
  const auto& order = engine::SceneManager::BuildOrder();
  return order.empty() ? kDemoScene : order.front();
}

void RemoveKilledSaves(const Options& options) {
  engine::RemoveStaleTempFilesIn(engine::DataFolder());
  engine::RemoveKilledGallerySaves();
  if (options.script.empty()) return;
  // Shots land in the shots folder or a folder below it.
  const std::filesystem::path shots = options.shotsDir.empty() ? std::filesystem::path(".") : options.shotsDir;
  const auto isShot = [](std::string_view name) { return name.ends_with(".png") || name.ends_with(".PNG"); };
  engine::RemoveStaleTempFilesIn(shots, isShot);
  std::error_code ec;
  std::filesystem::directory_iterator it(shots, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (it->is_directory(entryError) && !it->is_symlink(entryError)) engine::RemoveStaleTempFilesIn(it->path(), isShot);
  }
}

void InstallEngine(engine::World& world) {
  engine::Input::Install(world);
  engine::InstallPhysics(world);
  engine::Renderer::Install(world);
}

std::optional<int> FrameLoop::Frame() {
  if (!frontend_.PollEvents()) return kExitOk;
  const float dt = frontend_.NextFrameSeconds();
  world_.Step(dt);
  if (playing_) script_->AfterFrame(dt);
  // The scene's parts still to be built, one after each frame drawn (a screen asked for sooner is
  // built then); the last ones before the game ends, so a bad file is never passed over.
  if (std::optional<int> refused = BuildSceneParts(false)) return refused;
  if (engine::Application::QuitRequested()) return Ended(script_ ? script_->exitCode() : kExitOk);
  if (!playing_) {
    if (frontend_.headless()) return Ended(kExitOk);
    return std::nullopt;
  }
  switch (script_->BeforeFrame()) {
    case ScriptRunner::State::Running:
      break;
    case ScriptRunner::State::Stopped:
      return Ended(script_->exitCode());
    case ScriptRunner::State::Finished:
      // A window stays open for the player after the last line.
      if (frontend_.headless() || script_->quitLine()) return Ended(script_->exitCode());
      playing_ = false;
      break;
  }
  return std::nullopt;
}

std::optional<int> FrameLoop::BuildSceneParts(bool all) {
  const bool built = all ? engine::SceneManager::BuildAllParts()
                         : engine::SceneManager::PendingParts() == 0 || engine::SceneManager::BuildNextPart();
  if (built && !engine::SceneManager::PartFailed()) return std::nullopt;
  // What would have refused the scene at its load: the game cannot go on with it.
  engine::Log::Error("cannot start: the scene '" + engine::SceneManager::ActiveSceneName() + "' did not load");
  return 1;
}

int FrameLoop::Ended(int code) {
  if (std::optional<int> refused = BuildSceneParts(true)) return *refused;
  return code;
}

int RunLoop(engine::World& world, Frontend& frontend, ScriptRunner* script) {
  FrameLoop loop(world, frontend, script);
  for (;;)
    if (const std::optional<int> code = loop.Frame()) return *code;
}

struct Session::Parts {
  struct ReleaseGrabber {
    ~ReleaseGrabber() { engine::ScreenCapture::SetGrabber(nullptr); }
  };
  // Gone in the reverse order: the script, the screen grabber, the world.
  engine::World world;
  ReleaseGrabber releaseGrabber;
  std::optional<ScriptRunner> script;
};

Session::Session() : parts_(std::make_unique<Parts>()) {}

Session::~Session() {
  // Only a game that started has played.
  if (loop_) engine::ReportFailedSettingsSavesAtQuit();
  loop_.reset();
  parts_.reset();
}

std::unique_ptr<Session> Session::Start(const Options& options, Frontend& frontend, int& code) {
  std::unique_ptr<Session> session(new Session());
  Parts& parts = *session->parts_;
  engine::Input::Reset();
  engine::SceneManager::Reset();
  engine::Application::ResetQuit();
  InstallEngine(parts.world);
  engine::ScreenCapture::SetGrabber([&frontend]() -> std::shared_ptr<engine::Picture> {
    auto picture = std::make_shared<engine::Picture>();
    std::string error;
    if (!frontend.Capture(*picture, error)) {
      engine::Log::Error(error);
      return nullptr;
    }
    return picture;
  });

  RemoveKilledSaves(options);
  if (GameSetup setup = GetGameSetup()) setup();

  if (!options.script.empty()) {
    std::string error;
    std::optional<Script> parsed = LoadScript(options.script, error);
    if (!parsed) {
      engine::Log::Error(error);
      code = kExitLineError;
      return nullptr;
    }
    parts.script.emplace(std::move(*parsed), frontend, options.shotsDir);
    if (options.keepGoing) parts.script->KeepGoing();
  }

  const std::string scene = ChooseStartScene(options);
  if (!engine::SceneManager::LoadSceneNow(scene)) {
    engine::Log::Error("cannot start: the scene '" + scene + "' did not load");
    code = 1;
    return nullptr;
  }
  session->loop_.emplace(parts.world, frontend, parts.script ? &*parts.script : nullptr);
  return session;
}

int Run(const Options& options, Frontend& frontend) {
  int code = 0;
  std::unique_ptr<Session> session = Session::Start(options, frontend, code);
  if (!session) return code;
  for (;;)
    if (const std::optional<int> ended = session->Frame()) return *ended;
}

}  // namespace runner
