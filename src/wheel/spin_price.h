#pragma once

namespace wt {

class Game;

// The price of one round in wheel money at a wheel level: a multiple of 10, 80 at level 1.
double spin_price_for_level(double level);
// Writes the price for `level` into the city's wheel button, when there is one.
void set_value_for_spin(Game& game, double level);

}  // namespace wt
