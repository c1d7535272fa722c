/*
 * Flies the "+2" in a straight line to the moves display, at 25 per frame. On arrival it adds the
 * moves, frees the wheel, bumps the display and destroys itself.
 */
#include "guess/moves_flight.h"

#include "core/screen_cover.h"
#include "core/depths.h"

#include <cmath>

#include "guess/flying_letter.h"
#include "guess/turn.h"
#include "engine/portable_geometry.h"
#include "round/round_end.h"
#include "core/layout.h"

namespace wt {

namespace {
constexpr double target_x = 100, target_y = 64;
constexpr double speed = 25;
constexpr double extra_moves = 2;
}  // namespace

void moves_flight::on_create() { depth = wheel_screen_depth::letter_flight; }

void moves_flight::on_step() {
  if (hold_for_round_clock(*this)) return;
  const double dx = target_x - x, dy = usable_top(game()) + target_y - y;
  const double d = portable_hypot(dx, dy);
  if (d > speed) {
    x += dx / d * speed;
    y += dy / d * speed;
  } else {
    x = target_x;
    // The snap leaves out the usable top, so the arrival test below holds in this same frame.
    y = target_y;
  }
  trail.add(x, y);
  if (y <= target_y) {
    state().moves_left += extra_moves;
    free_wheel(game());
    bump_moves_display(game());
    destroy();
  }
}

void moves_flight::on_draw(Canvas& c) {
  trail.draw(c, white, 40, 0.8);
  draw_flight_text(c, "+2", x, y, flight_letter_scale, 0);
}

}  // namespace wt
