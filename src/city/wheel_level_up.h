#pragma once
#include "core/game_object.h"

namespace wt {

class Game;

// The total of building levels at which the wheel reaches level n: ceil((4.1 n^1.5 - 4.1) / 5) * 5.
double wheel_level_threshold(double level);
// The levels of the city's owned buildings added up.
int owned_level_total(const Game& game);

// The level test after a purchase or an upgrade, before the player save: when the owned levels
// add up to exactly the next level's threshold, the wheel rises one level, the round price and
// (on the next frame) the vowel price follow, and the level-up popup opens over the city.
// True when the wheel rose.
bool check_wheel_level_up(Game& game);

// The level-up popup: grows in with a bounce, turns its rays, and shows the new round price.
// It creates its OK button; the OK button's removal closes the popup and its blocker.
class wheel_level_popup final : public GameObject {
  WT_KIND(wheel_level_popup)
 public:
  double new_price = 0;    // the round price just set
  std::string price_line;  // "WheelUp3" text, a blank and the price
  double easing = 0;       // growth, 0 to past 1
  double rays_angle = 0;   // turns by a degree a frame
  InstanceId ok_button = no_instance;

  static constexpr double grow_step = 0.02, full_scale = 2;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
  // Where its OK button sits for the popup's current scale.
  double ok_y() const;

 private:
  bool opened_frame_passed_ = false;
};

}  // namespace wt
