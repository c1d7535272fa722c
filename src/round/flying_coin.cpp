/*
 * Moves a coin along a fixed curve and then straight to the count-up, leaving sparks behind. The
 * creator sets the target after on_create and must do so before the first step, since the removal
 * test compares against it. The sparks go to a shared effects layer, not to the coin.
 */
#include "round/flying_coin.h"

#include <cmath>

#include "core/game.h"
#include "core/depths.h"
#include "engine/effects.h"
#include "round/round_end.h"
#include "engine/portable_geometry.h"

namespace wt {

const MotionPath& collect_coin_path(int i) {
  // Three gentle arcs down and to the left: a wide one, a low one, a steep one.
  static const MotionPath paths[coin_path_count] = {
      MotionPath({{0, 0}, {-90, -120}, {-230, -150}, {-360, -60}, {-430, 120}}),
      MotionPath({{0, 0}, {-140, 40}, {-300, 140}, {-420, 300}}),
      MotionPath({{0, 0}, {60, -90}, {30, -200}, {-100, -230}, {-260, -120}, {-330, 60}}),
  };
  return paths[std::clamp(i, 0, coin_path_count - 1)];
}

void flying_coin::on_create() {
  sprite = "coin";
  depth = wheel_screen_depth::coin;
  xscale = yscale = 1.3;
  // The pointer is built on an empty owner, so it refers to the static path without ever deleting
  // it.
  follower = PathFollower(std::shared_ptr<const MotionPath>(std::shared_ptr<void>(), &collect_coin_path(path_index)),
                          coin_speed, x, y);
}

void flying_coin::on_step() {
  if (!follower.ended()) {
    follower.step();
    x = follower.x();
    y = follower.y();
  } else {
    const double dx = target_x - x, dy = target_y - y, d = portable_hypot(dx, dy);
    // Within one step the coin lands exactly on the target, which also keeps the division below
    // away from a distance of 0.
    if (d <= coin_speed) {
      x = target_x;
      y = target_y;
    } else {
      x += dx / d * coin_speed;
      y += dy / d * coin_speed;
    }
  }
  alpha -= 0.01;
  angle += 2;
  Effects& fx = effects(game(), wheel_screen_depth::coin - 0.5);
  const SpriteInfo* info = game().sprites.find(sprite);
  const double r = info ? info->width / 2 : 40;
  // One draw per statement: the order of a call's arguments differs between compilers.
  const double sx = x + fx.random_range(-r, r), sy = y + fx.random_range(-r, r);
  const SparkSize size = fx.random(1) < 0.5 ? SparkSize::small : SparkSize::medium;
  fx.spark(sx, sy, size, mix_color(white, Color{255, 230, 60}, fx.random(1)));
  // Only the height counts, so a coin still on its curve is removed too once it is low enough.
  if (y >= target_y) destroy();
}

}  // namespace wt
