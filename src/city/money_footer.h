#pragma once
#include "platform/instance.h"

namespace wt {

// The footer's two money displays: a symbol and the figure beside it in col_m_orange, pulsing
// gently in step with each other.
class b_money_footer final : public Instance {
  WT_KIND(b_money_footer)
 public:
  double pulse = 0.92;
  bool rising = true;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

class w_money_footer final : public Instance {
  WT_KIND(w_money_footer)
 public:
  double pulse = 0.92;
  bool rising = true;
  bool popping = false;
  // Arriving money: the display pops from half size and then pulses in step with the other.
  void pop();
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

inline constexpr double footer_display_depth = -51;

}  // namespace wt
