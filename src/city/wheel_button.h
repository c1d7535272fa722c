#pragma once
#include "city/refusal_shake.h"
#include "core/game_object.h"

namespace wt {

// The footer's wheel button (act on release): charges the round price in wheel money, picks
// the round's building type, saves and goes to the wheel screen. It draws the footer bar
// behind itself and counts collected wheel money into the displayed amount.
class wheel_button final : public GameObject {
  WT_KIND(wheel_button)
 public:
  double value = 0;      // price of one round in wheel money
  int bought_type = -1;  // type bought last during this visit, used once; -1 for none
  int pressed = 0;
  double money_to_count_in = 0;  // collected wheel money not yet counted into the display

  static constexpr double creation_scale = 2;

  // One step of the count-up of the displayed wheel money.
  void count_up();
  // Whether the wheel money covers a round; without it the button looks disabled and a tap
  // is refused with a shake.
  bool can_act() const;
  bool shaking() const { return shake_.active(); }

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override;
  void on_global_release(double px, double py) override;
  void on_draw(Canvas& c) override;

 private:
  double pulse_ = 0.9;
  bool rising_ = true;
  refusal_shake shake_;
};

// The type of one owned building of the city, drawn uniformly; -1 when none is owned.
int random_owned_building(Game& game);
// Writes the round price of `level` into the city's wheel button, when there is one.
void set_round_price(Game& game, double level);

}  // namespace wt
