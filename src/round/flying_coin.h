#pragma once
#include <memory>

#include "core/game_object.h"
#include "engine/motion.h"

namespace wt {

// A coin of the collect shower: follows one of three gentle curves toward the lower left, then
// heads straight for the count-up; it fades, turns and trails sparks, and is removed at the
// count-up's height.
class flying_coin final : public GameObject {
  WT_KIND(flying_coin)
 public:
  explicit flying_coin(int path) : path_index(path) {}
  int path_index = 0;
  double target_x = 0, target_y = 0;
  PathFollower follower;

  void on_create() override;
  void on_step() override;
};

inline constexpr double coin_speed = 25;
inline constexpr int coin_path_count = 3;
// The three curves, relative to where a coin starts.
const MotionPath& collect_coin_path(int i);

}  // namespace wt
