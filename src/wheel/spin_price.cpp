/*
 * Prices a spin by wheel level and hands the price to the city's wheel button.
 */
#include "wheel/spin_price.h"

#include <cmath>

#include "city/goto_wheel.h"
#include "platform/game.h"

namespace wt {

double spin_price_for_level(double level) {
  const double a = (level + 1) * 2.7;
  // Level 2: 8.1 * 8.1 + 50 = 115.61, rounded to 120.
  return std::round((a * a + 50) / 10) * 10;
}

void set_value_for_spin(Game& game, double level) {
  if (goto_wheel* b = game.room.find<goto_wheel>()) b->value = spin_price_for_level(level);
}

}  // namespace wt
