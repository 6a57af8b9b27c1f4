#include "game/game_classes.h"

#include "game/core/core_classes.h"
#include "game/core/minigames.h"
#include "game/minigames/dressup/dressup_classes.h"
#include "game/minigames/makeup/makeup_classes.h"
#include "game/minigames/photoshoot/photoshoot_classes.h"
#include "game/minigames/shopping/shopping_classes.h"
#include "game/screens/selection/selection_classes.h"
#include "game/screens/startup/startup_classes.h"
#include "game/services/services_classes.h"

namespace game {

void RegisterGameClasses() {
  RegisterCoreClasses();
  RegisterServicesClasses();
  RegisterStartupClasses();
  RegisterSelectionClasses();
  // Each mini-game folder's classes, as the mini-game list names them; a folder with two
  // mini-games registers twice, which changes nothing.
#define DAZZLE_REGISTER(state, key, first, needs, folder) Register##folder##Classes();
  DAZZLE_MINIGAMES(DAZZLE_REGISTER)
#undef DAZZLE_REGISTER
}

}  // namespace game
