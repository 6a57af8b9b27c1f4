// dazzle in a browser page: the game with the page's canvas, sound, storage and share sheet.
// The page passes the command line (the data and pictures folders it keeps, and a script to play
// when it is asked for one). The browser calls the game once for each of its animation frames;
// nothing waits in between, so main() returns after the start-up and the page lives on.
#include <emscripten.h>

#include <iostream>

#include "desktop/program.h"
#include "desktop/raster_store.h"
#include "desktop/sdl_mixer.h"
#include "engine/audio/mixer.h"
#include "engine/device/app_services.h"
#include "engine/device/share.h"
#include "engine/platform/log.h"
#include "game/game_classes.h"
#include "runner/app.h"
#include "runner/command_line.h"
#include "web/held_start_mixer.h"
#include "web/web_frontend.h"
#include "web/web_services.h"

namespace {

// What the page's frames play: made in main(), ended with the game.
struct Game {
  desktop::SdlSession sdl{false};
  std::unique_ptr<web::WebFrontend> frontend;
  std::unique_ptr<runner::Session> session;
  web::HeldStartMixer* sound = nullptr;  // the engine's mixer, while the game plays
};
Game* playing = nullptr;

// The game has quit: no more frames, and everything it held goes in the order it was made.
void EndGame() {
  emscripten_cancel_main_loop();
  playing->session.reset();
  engine::SetMixer(nullptr);
  delete playing;
  playing = nullptr;
}

// One frame of the game, for one of the browser's animation frames.
void PlayFrame() {
  if (!playing) return;
  // The first frame is on the screen by now (the browser shows a frame when its call returns):
  // the sounds held until then start.
  if (playing->sound && !playing->sound->released() && playing->frontend->framesShown() > 0) playing->sound->Release();
  if (playing->session->Frame()) EndGame();
}

}  // namespace

int main(int argc, char** argv) {
  runner::SetGameSetup(&game::RegisterGameClasses);
  runner::CommandLine cl = runner::ParseCommandLine(argc, argv, "/assets", std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
  runner::Options options = cl.options;
  if (!runner::ApplyProcessOptions(options)) return 1;
  engine::Application::SetUrlOpener(std::make_unique<web::TabUrlOpener>());
  engine::SetShareBridge(std::make_unique<web::PageShareBridge>());
  desktop::RegisterEngineClasses();
  // The title's pictures come rasterised with the page's files (the same rasteriser made them).
  desktop::SetPackedRasterFolder("/rasters");

  auto made = std::make_unique<Game>();
  if (!made->sdl.ok()) return 1;
  std::string error;
  made->frontend = web::WebFrontend::Open(error);
  if (!made->frontend) {
    engine::Log::Error(error);
    return 1;
  }
  // Browsers start sound with the first tap; until then the mixer plays into a held device.
  if (std::unique_ptr<desktop::SdlMixer> mixer = desktop::SdlMixer::Open()) {
    auto held = std::make_unique<web::HeldStartMixer>(std::move(mixer));
    made->sound = held.get();
    engine::SetMixer(std::move(held));
  }
  int code = 0;
  made->session = runner::Session::Start(options, *made->frontend, code);
  if (!made->session) {
    engine::SetMixer(nullptr);
    return code;
  }
  playing = made.release();
  // 0 frames a second: the browser's own pace (requestAnimationFrame); main() returns at once
  // and the runtime stays for the frames.
  emscripten_set_main_loop(&PlayFrame, 0, 0);
  return 0;
}
