#include "round/round_objects.h"

#include "board/tile_scheduler.h"
#include "core/game.h"
#include "guess/turn.h"
#include "round/round_end.h"
#include "round/round_keeper.h"
#include "wheel/wheel.h"

namespace wt {

void create_round_objects(Game& game) {
  game.state.turn = TurnState{};
  // The head-up displays come first (the moves display brings the charges button).
  create_round_hud(game);
  // The wheel moves the solve and vowel buttons when it is created, so they come before it.
  create_round_buttons(game);
  game.room.create<wheel>(game.room_width / 2, game.room_height / 2);
  create_keyboards(game);
  game.room.create<tile_scheduler>(0, 0);
  // The leave button comes last, after every other control of the round.
  create_leave_button(game);
  game.room.create<round_keeper>(0, 0);
}

}  // namespace wt
