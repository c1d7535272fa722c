#pragma once
#include "core/game_object.h"
#include "core/depths.h"
#include "round/round_end.h"

namespace wt {

// The charges button beside the moves display (acts at once on a tap). Shown once the player
// has run out of moves three times; a charge buys one move and breaks off an open solve; with
// no charges left it opens the video offer for charges.
class charges_button final : public GameObject {
  WT_KIND(charges_button)
 public:
  double set_depth = wheel_screen_depth::charges_button;  // its depth while shown
  bool show = true;                                       // the hint arrow may be shown
  double press_easing = 1;
  double arrow_easing = 0;
  double x_diff = 0;  // the hint arrow's swing

  bool shown() const;
  bool arrow_shown() const;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_draw(Canvas& c) override;

 private:
  bool pressing_ = false, press_falling_ = true;
  bool arrow_rising_ = true;
};

inline constexpr double charges_button_x = 372, charges_button_y = 250;
// Played rounds at which the button appears (and the first-charges panel opens once).
inline constexpr double charges_shown_after = 2;

// The explanation shown once, when the charges button first appears.
void open_first_charges_panel(Game& game);

}  // namespace wt
