#pragma once
#include "core/game_object.h"

namespace wt {

// Development buttons that add 500 of a currency when tapped, without saving. They are placed
// (in the pause popup) only in a build configured with -DWT_DEV_BUTTONS=ON; a player's build
// never shows them.
#ifdef WT_DEV_BUTTONS
inline constexpr bool dev_buttons_placed = true;
#else
inline constexpr bool dev_buttons_placed = false;
#endif

class dev_money_button : public GameObject {
 public:
  static constexpr double amount = 500;
  static constexpr double spread = 190;      // from the popup's centre line
  static constexpr double below_popup = 70;  // under the popup's lower edge, clear of its contents
  void on_draw(Canvas& c) override;

 protected:
  void start(const char* symbol);
  const char* symbol_ = "";
};

class dev_wheel_money_button final : public dev_money_button {
  WT_KIND(dev_wheel_money_button)
 public:
  void on_create() override { start("money_wheel_small"); }
  void on_tap() override;
};

class dev_building_money_button final : public dev_money_button {
  WT_KIND(dev_building_money_button)
 public:
  void on_create() override { start("money_building_small"); }
  void on_tap() override;
};

}  // namespace wt
