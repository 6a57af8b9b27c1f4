// dazzle in a browser page: the game with the page's canvas, sound, storage and share sheet.
// The page passes the command line (the data and pictures folders it keeps, and a script to play
// when it is asked for one).
#include <iostream>

#include "desktop/program.h"
#include "desktop/sdl_mixer.h"
#include "engine/audio/mixer.h"
#include "engine/device/app_services.h"
#include "engine/device/share.h"
#include "engine/platform/log.h"
#include "game/game_classes.h"
#include "runner/app.h"
#include "runner/command_line.h"
#include "web/web_frontend.h"
#include "web/web_services.h"

int main(int argc, char** argv) {
  runner::SetGameSetup(&game::RegisterGameClasses);
  runner::CommandLine cl = runner::ParseCommandLine(argc, argv, "/assets", std::cout, std::cerr);
  if (cl.exitCode) return *cl.exitCode;
  runner::Options options = cl.options;
  if (!runner::ApplyProcessOptions(options)) return 1;
  engine::Application::SetUrlOpener(std::make_unique<web::TabUrlOpener>());
  engine::SetShareBridge(std::make_unique<web::PageShareBridge>());
  desktop::RegisterEngineClasses();

  desktop::SdlSession sdl(false);
  if (!sdl.ok()) return 1;
  std::string error;
  std::unique_ptr<web::WebFrontend> frontend = web::WebFrontend::Open(error);
  if (!frontend) {
    engine::Log::Error(error);
    return 1;
  }
  // Browsers start sound with the first tap; until then the mixer plays into a held device.
  if (std::unique_ptr<desktop::SdlMixer> mixer = desktop::SdlMixer::Open()) engine::SetMixer(std::move(mixer));
  const int code = runner::Run(options, *frontend);
  engine::SetMixer(nullptr);
  return code;
}
