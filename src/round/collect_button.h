#pragma once
#include "core/game_object.h"

namespace wt {

// The result panel's collect button. It shows the total still to be counted and acts on the
// first release over it (no press on it needed): a win starts the count-up into the
// building-money counter and the coin shower, which show a pay credited at the verdict; a loss
// tips the panel over. Removing it removes the panel, the
// balloons and the result blocker.
enum class collect_button_timer {
  next_coin = 0,  // the next coin of the shower
};

class collect_button final : public GameObject {
  WT_KIND(collect_button)
 public:
  explicit collect_button(bool won) : win(won) {}
  bool win = false;
  double bonus_sum = 0;
  double sum_total = 0;     // still to be counted
  double money_before = 0;  // the building money before the verdict's pay, where the count starts
  double easing = 0;
  bool acted = false;
  InstanceId count_up = no_instance;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override {}
  void on_release() override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;
};

// Where the coins leave the button, from its middle.
inline constexpr double coin_start_dx = -129, coin_start_dy = 20;

}  // namespace wt
