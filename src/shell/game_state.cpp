/*
 * Gives a player the starting values and leaves the other fields, such as vocal_cost, untouched.
 */
#include "shell/game_state.h"

namespace wt {

void init_player_data(GameState& gs) {
  gs.money_buildings = 0;
  gs.money_buildings_tmp = 0;
  gs.money_happy_wheel = 300;
  gs.money_happy_wheel_show = gs.money_happy_wheel;
  gs.ask_times = 10;
  gs.happy_wheel_lvl = 1;
  gs.played_games = 0;
  gs.Power_Up = 10;
}

}  // namespace wt
