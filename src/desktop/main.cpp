// dazzle: the game on a desktop, in a window or headless from a script.
#include "desktop/program.h"
#include "runner/app.h"

#ifdef DAZZLE_HAS_GAME
#include "game/game_classes.h"
#endif

int main(int argc, char** argv) {
#ifdef DAZZLE_HAS_GAME
  runner::SetGameSetup(&game::RegisterGameClasses);
#endif
  return desktop::Main(argc, argv);
}
