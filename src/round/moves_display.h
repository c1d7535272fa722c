#pragma once
#include "core/game_object.h"
#include "round/hud_pulse.h"

namespace wt {

// The moves left of the round at the top left, with the "moves" label; it creates the charges
// button beside itself.
class moves_display final : public GameObject {
  WT_KIND(moves_display)
 public:
  HudPulse pulse;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

inline constexpr double moves_display_x = 165, moves_display_y = 125;

}  // namespace wt
