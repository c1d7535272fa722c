#pragma once
#include "core/game_object.h"
#include "round/hud_pulse.h"

namespace wt {

// The money won in the round so far, at the top right.
class round_money_display final : public GameObject {
  WT_KIND(round_money_display)
 public:
  HudPulse pulse;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

inline constexpr double round_money_display_x = 1275, round_money_display_y = 125;

}  // namespace wt
