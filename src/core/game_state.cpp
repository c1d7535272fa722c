/*
 * Resets the player values listed here; other fields, such as vowel_price, keep what they hold.
 */
#include "core/game_state.h"

namespace wt {

void set_new_player_values(GameState& state) {
  state.building_money = 0;
  state.round_money = 0;
  state.wheel_money = 300;
  state.wheel_money_shown = state.wheel_money;
  state.moves_left = 10;
  state.wheel_level = 1;
  state.played_rounds = 0;
  state.charges = 10;
}

}  // namespace wt
