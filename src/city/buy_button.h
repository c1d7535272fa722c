#pragma once
#include "city/refusal_shake.h"
#include "core/game_object.h"

namespace wt {

class detail_panel;

// The detail panel's buy/upgrade button (act on release). It follows the panel's bottom edge.
enum class buy_button_timer {
  prices = 0,        // the prices from the panel
  first_active = 1,  // becomes active after creation
  active_again = 2,  // after a refused or finished press
};

class buy_button final : public GameObject {
  WT_KIND(buy_button)
 public:
  buy_button(InstanceId panel, bool upgrading) : panel_id(panel), upgrade_mode(upgrading) {}

  InstanceId panel_id;
  bool upgrade_mode = false;  // an upgrade, else a purchase
  double upgrade_price = 100;
  double purchase_price = 100;
  bool active = false;
  int pressed = 0;

  detail_panel* panel() const;
  void recompute_prices();
  // Whether a press could act now: enough building money, and for a purchase every
  // requirement met. A button that cannot act looks disabled and refuses a tap.
  bool can_act() const;
  bool shaking() const { return shake_.active(); }

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_release() override;
  void on_draw(Canvas& c) override;

 private:
  double pulse_ = 1;
  bool pulse_falling_ = true;
  double press_ = 1;  // > 1: no press animation running
  bool pressing_ = false;
  refusal_shake shake_;
};

// Raises the panel's building by one level, and buys it; both run for the button `self`.
void upgrade_building(buy_button& self);
void buy_building(buy_button& self);

}  // namespace wt
