#pragma once
#include "core/game_object.h"
#include "engine/tap_dispatcher.h"

namespace wt {

// The leave button at the right edge below the board (acts on release): asks whether to give
// the round up. It shrinks away during a vowel purchase and a solve and grows back after them.
class leave_button final : public GameObject {
  WT_KIND(leave_button)
 public:
  release_button press;
  double easing = 1;
  enum class Motion { none, shrink, grow } motion = Motion::none;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
};

inline constexpr double leave_button_right_margin = 100, leave_button_y = 960;

}  // namespace wt
