/*
 * Grows the price with the level's square: level 2 gives 65.61 + 50 = 115.61, rounded to 120.
 */
#include "core/round_price.h"

#include <cmath>

namespace wt {

double round_price_for_level(double level) {
  const double a = (level + 1) * 2.7;
  return std::round((a * a + 50) / 10) * 10;
}

}  // namespace wt
