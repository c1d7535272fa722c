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
  // Its size when fully grown: smaller on a 3:4 screen, where the corner is narrow.
  double full_scale = 1;
  enum class Motion { none, shrink, grow } motion = Motion::none;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
};

inline constexpr double leave_button_right_margin = 100;
// Where the leave button stands and how large it is: at the right edge, clear of the vowel
// button in the same corner and of the wheel's face, also when both bounce past their size
// as they grow. On a tall screen it stands above the buttons' row, just under the board; on a
// 3:4 screen there is no room there and it stands, smaller, below the row, in the corner the
// wheel's face leaves free.
double leave_button_y(const Game& game);
double leave_button_full_scale(const Game& game);

}  // namespace wt
