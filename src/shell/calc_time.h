#pragma once
#include "platform/instance.h"

namespace wt {

// Watches the OS pause: writes the no-repeat lists when the game is sent away, and on coming
// back reports a session, reloads the lists and lets the buildings recount their payouts.
// Both the city screen and the wheel screen hold one.
class calc_time final : public Instance {
  WT_KIND(calc_time)
 public:
  double go_to_pause = 0;
  void on_step() override;
  void on_draw(Canvas&) override {}
};

}  // namespace wt
