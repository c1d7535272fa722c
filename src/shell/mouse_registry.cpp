#include "shell/mouse_control.h"

// Each subsystem's kinds join the registry here in the fixed order of the table; a kind is
// listed once it exists in the game.

namespace wt {

void add_objects_for_mouse_handler(Game& game) {
  (void)game;
}

}  // namespace wt
