#pragma once
#include <vector>

#include "core/game_object.h"

namespace wt {

class Game;

// Collected wheel money on its way to the footer: it grows at the building, then flies
// straight at the wheel-money figure, spinning and throwing sparkles, with four sparks that
// fan out beside it and follow it down. Below the figure it hands its amount to the wheel
// button's count-up and goes.
class flying_money final : public GameObject {
  WT_KIND(flying_money)
 public:
  explicit flying_money(double amount) : money(amount) {}

  double money = 0;
  double target_x = 0, target_y = 0;
  bool flying = false;  // growth done, heading for the target
  bool popped = false;  // the wheel-money display has popped for this coin
  int flight_frames = 0;
  std::vector<InstanceId> sparks;

  static constexpr double grow_step = 0.05, grown_scale = 2;
  static constexpr double speed = 25, turn_per_frame = 15;
  static constexpr int sparkle_every = 7;
  static constexpr double target_below_display = 17;
  static constexpr double pop_distance = 25;

  void on_create() override;
  void on_step() override;

 private:
  double dx_ = 0, dy_ = 0;
};

// A burst of 33 short-lived sparkles at a point (also the round result's celebration look).
void sparkle_burst(Game& game, double x, double y, double depth);

}  // namespace wt
