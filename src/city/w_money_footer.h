#pragma once
#include "platform/instance.h"

namespace wt {

// The footer's wheel-money display: shows money_happy_wheel_show, which the wheel button
// counts up towards money_happy_wheel as collected money arrives.
class w_money_footer final : public Instance {
  WT_KIND(w_money_footer)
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
