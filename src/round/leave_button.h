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
  // Its size when fully grown: smaller than its picture, for the narrow corner.
  double full_scale = 1;
  enum class Motion { none, shrink, grow } motion = Motion::none;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
};

inline constexpr double leave_button_right_margin = 100;
// Where the leave button stands and how large it is: at the right edge below the vowel button,
// in the corner the wheel's face leaves free, clear of both (and of the consonant keys' top
// row) also when it and the vowel button bounce past their size as they grow. Above the row,
// under the board, there is no room for both on a 3:4 screen, so it stands there on none.
double leave_button_y(const Game& game);
double leave_button_full_scale(const Game& game);

}  // namespace wt
