/*
 * Moves a coin along one of four prebuilt arcs while it fades, and destroys it when the arc ends
 * or its alpha runs out. The arcs are built once, on first use. Coins share them, each with its
 * own follower for its position.
 */
#include "city/thrown_coin.h"

#include <array>

#include "core/game.h"

namespace wt {

namespace {

std::shared_ptr<const MotionPath> shared_path(int n) {
  // Up and over to one side, landing on the pavement: 0 and 2 to the right, 1 and 3 to the
  // left; 2 and 3 fly higher and further.
  static const std::array<std::shared_ptr<const MotionPath>, 4> paths = [] {
    // Negative y is up: arc(1, 90, 110) has its top point at (55, -90) and its last at (110, 150),
    // below the start.
    auto arc = [](double dir, double height, double reach) {
      return std::make_shared<const MotionPath>(std::vector<PathPoint>{{0, 0},
                                                                       {dir * reach * 0.25, -height * 0.8},
                                                                       {dir * reach * 0.5, -height},
                                                                       {dir * reach * 0.75, -height * 0.7},
                                                                       {dir * reach, 150}});
    };
    return std::array<std::shared_ptr<const MotionPath>, 4>{arc(1, 90, 110), arc(-1, 90, 110), arc(1, 140, 170),
                                                            arc(-1, 140, 170)};
  }();
  // Numbers outside 0..3 fall back to path 0 and cannot index past the array.
  return paths[static_cast<std::size_t>(n < 0 || n > 3 ? 0 : n)];
}

}  // namespace

const MotionPath& coin_path(int n) { return *shared_path(n); }

void thrown_coin::on_create() {
  sprite = "walker_coin";
  follower = PathFollower(shared_path(path), speed, x, y);
}

void thrown_coin::on_step() {
  alpha -= fade;
  const bool ended = follower.step();
  x = follower.x(), y = follower.y();
  if (ended || alpha <= 0) destroy();
}

}  // namespace wt
