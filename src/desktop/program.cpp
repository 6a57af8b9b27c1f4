#include "desktop/program.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>

#include "desktop/headless_frontend.h"
#include "desktop/sdl_memory.h"
#include "desktop/sdl_mixer.h"
#include "desktop/window_frontend.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/render/render_classes.h"
#include "engine/tween/tweener.h"
#include "runner/app.h"
#include "runner/assets_folder.h"
#include "runner/command_line.h"

namespace desktop {
namespace {

// Builds with the address sanitizer free everything before the end, so its leak check sees only
// real leaks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeEverythingAtExit = true;
#else
constexpr bool kFreeEverythingAtExit = false;
#endif

}  // namespace

void RegisterEngineClasses() {
  engine::RegisterRenderClasses();
  engine::RegisterPhysicsClasses();
  engine::RegisterTweenClasses();
  engine::RegisterAnimClasses();
  engine::RegisterAudioClasses();
}

SdlSession::SdlSession(bool headless) {
  UseZeroedSdlMemory();
  if (headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // On Android SDL passes the back key on to the activity, which closes the game, unless it is
  // trapped; trapped, it arrives as SDLK_AC_BACK and is the game's back key, as Escape is here.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(std::string("cannot start SDL: ") + SDL_GetError());
    return;
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) engine::Log::Error(std::string("cannot start the text library: ") + TTF_GetError());
  ok_ = true;
}

SdlSession::~SdlSession() {
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  if (leaveSound_ && SDL_WasInit(SDL_INIT_AUDIO)) {
    // SDL_Quit would close the sound device too.
    SDL_QuitSubSystem(SDL_WasInit(0) & ~SDL_INIT_AUDIO);
    return;
  }
  SDL_Quit();
}

int Main(int argc, char** argv) {
  KeepHeapCompact();
  const runner::AssetsSearch assets = runner::FindAssets(runner::ProgramFile(), std::getenv(runner::kAssetsVariable));
  runner::CommandLine cl = runner::ParseCommandLine(argc, argv, assets.found, std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
  const runner::Options& options = cl.options;
  if (!runner::ApplyProcessOptions(options)) return 1;
  // A log file that could not be written to is a failure of the run, whatever else went well.
  const auto ended = [](int code) { return engine::Log::FileFailed() && code == 0 ? 1 : code; };
  if (options.printSettings) {
    runner::PrintSettings(std::cout);
    return ended(0);
  }
  if (const std::string problem = runner::AssetsProblem(options.assets, assets); !problem.empty()) {
    std::cerr << "dazzle: " << problem << "\n";
    return 1;
  }
  if (!options.expandScene.empty()) return runner::ExpandScene(options, std::cout, std::cerr) ? 0 : 1;
  RegisterEngineClasses();

  SdlSession sdl(options.headless);
  if (!sdl.ok()) return 1;
  std::string error;
  std::unique_ptr<runner::Frontend> frontend;
  WindowFrontend* window = nullptr;
  if (options.headless) {
    frontend = std::make_unique<HeadlessFrontend>();
  } else {
    std::unique_ptr<WindowFrontend> opened =
        WindowFrontend::Open(options.assets / "sprites" / "ui" / "app_icon.svg", error);
    window = opened.get();
    frontend = std::move(opened);
    if (!frontend) error += " (--headless plays without a window)";
  }
  if (!frontend) {
    engine::Log::Error(error);
    return 1;
  }
  // Headless runs keep the engine's silent mixer, which still times every sound.
  SdlMixer* sound = nullptr;
  if (!options.headless)
    if (std::unique_ptr<SdlMixer> mixer = SdlMixer::Open()) {
      sound = mixer.get();
      engine::SetMixer(std::move(mixer));
    }

  int code = runner::Run(options, *frontend);
  // A window that could not be drawn in ends the game as soon as it finds out.
  if (window && window->failed()) code = 1;
#ifndef __ANDROID__
  // Everything is saved by now, and the process ends when this returns (an Android app's lives
  // on after the game, so there the device is closed as usual).
  if (sound) sound->LeaveDeviceToExit();
  sdl.LeaveSoundToExit();
#endif
  engine::SetMixer(nullptr);
  if (options.headless && !kFreeEverythingAtExit) {
    // The world has been torn down and everything the player keeps (settings, saved and shared
    // pictures, the log) is written by now. What is left of a headless run is its drawing: the
    // pictures kept, the frames and the drawing threads, some tens of megabytes in many blocks,
    // which the process's exit hands back at once rather than one by one.
    static_cast<void>(frontend.release());
  }
  frontend.reset();
  return ended(code);
}

}  // namespace desktop
