#pragma once
#include "core/game_object.h"
#include "engine/effects.h"

namespace wt {

// One of the four sparks beside a flying coin: it fans out to its own point next to the coin,
// drawing a fading trail, and once the coin flies it heads for the wheel-money display too,
// vanishing when it has passed below it.
class money_spark final : public GameObject {
  WT_KIND(money_spark)
 public:
  money_spark(double to_dx, double to_dy) : goal_dx(to_dx), goal_dy(to_dy) {}

  double goal_dx = 0, goal_dy = 0;  // where it fans out to, from where it was created
  double display_x = 0, display_y = 0;
  bool homing = false;  // heading for the display

  static constexpr double fan_speed = 10, home_speed = 25;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;

 private:
  double goal_x_ = 0, goal_y_ = 0;
  Trail trail_{14};
};

}  // namespace wt
