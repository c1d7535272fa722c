#include "city/money_spark.h"

#include <cmath>

#include "city/flying_money.h"
#include "engine/portable_geometry.h"
#include "core/depths.h"

namespace wt {

namespace {
constexpr Color trail_colour{255, 226, 120};
constexpr double trail_width = 14;

// Moves (x, y) towards (tx, ty) by at most `step`; true once it is there.
bool move_towards(double& x, double& y, double tx, double ty, double step) {
  const double dx = tx - x, dy = ty - y, d = portable_hypot(dx, dy);
  if (d <= step) {
    x = tx, y = ty;
    return true;
  }
  x += dx / d * step;
  y += dy / d * step;
  return false;
}
}  // namespace

void money_spark::on_create() {
  sprite = "money_spark";
  depth = city_depth::money_spark;
  goal_x_ = x + goal_dx;
  goal_y_ = y + goal_dy;
  trail_.add(x, y);
}

void money_spark::on_step() {
  angle += 9;
  if (!homing) {
    move_towards(x, y, goal_x_, goal_y_, fan_speed);
  } else {
    const double dx = display_x - x, dy = display_y - y, d = portable_hypot(dx, dy);
    // Straight on through the display's centre, so it passes below it and goes.
    if (d > 0) {
      x += dx / d * home_speed;
      y += dy / d * home_speed;
    }
    if (y > display_y || d <= home_speed) {
      destroy();
      return;
    }
  }
  trail_.add(x, y);
}

void money_spark::on_draw(Canvas& c) {
  trail_.draw(c, trail_colour, trail_width, 0.8);
  c.sprite(sprite, 0, x, y, 1, 1, angle);
}

}  // namespace wt
