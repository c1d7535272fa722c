#include "app/round_objects.h"

#include "board/tile_scheduler.h"
#include "core/game.h"
#include "guess/turn.h"

namespace wt {

void create_round_objects(Game& game) {
  game.state.turn = TurnState{};
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  create_round_buttons(game);
  // (the wheel)
  create_keyboards(game);
  game.room.create<tile_scheduler>(0, 0);
  hook_tiles_to_turn(game);
}

}  // namespace wt
