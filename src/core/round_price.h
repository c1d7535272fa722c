#pragma once

namespace wt {

// The price of one round in wheel money at a wheel level: a multiple of 10, 80 at level 1.
double round_price_for_level(double level);

}  // namespace wt
