#pragma once
#include "core/game_object.h"

namespace wt {

// The footer's building-money display: its symbol and building_money beside it in
// menu_orange, pulsing gently in step with the wheel-money display.
class building_money_display final : public GameObject {
  WT_KIND(building_money_display)
 public:
  double pulse = 0.92;
  bool rising = true;
  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

// Shared by both displays: one pulse step between 0.92 and 1, and the symbol-and-figure look.
void step_footer_pulse(double& pulse, bool& rising);
void draw_footer_display(Canvas& c, const GameObject& self, std::string_view symbol, double amount);

// Where a footer figure starts (left of the display's x) and how much room it has at scale 1:
// up to the wheel button on the left side, up to the footer frame on the right side.
inline constexpr double footer_figure_dx = 70, footer_edge_margin = 22, footer_outline = 5;
double footer_figure_room(const GameObject& self);

}  // namespace wt
