#pragma once
#include "core/game_object.h"

namespace wt {

// The footer's wheel-money display: shows GameState::wheel_money_shown, which the wheel button
// counts up towards wheel_money as collected money arrives.
class wheel_money_display final : public GameObject {
  WT_KIND(wheel_money_display)
 public:
  double pulse = 0.92;
  bool rising = true;
  bool popping = false;
  // Arriving money: the display pops from half size, then pulses in step with the other one.
  void pop();
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
