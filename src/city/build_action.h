#pragma once
#include "platform/instance.h"

namespace wt {

class build_details;

// The detail panel's buy/upgrade button (act on release). It follows the panel's bottom edge.
//   timer 0: prices from the panel, timer 1: becomes active after creation,
//   timer 2: active again after a refused or finished press.
class build_action final : public Instance {
  WT_KIND(build_action)
 public:
  build_action(InstanceId panel, int upgrade_mode) : panel_id(panel), buy_status_button(upgrade_mode) {}

  InstanceId panel_id;
  int buy_status_button = 0;  // 1 upgrade, 0 buy
  double pay_for_next_lvl = 100;
  double pay_for_buy = 100;
  bool active = false;
  int pressed = 0;

  build_details* panel() const;
  void recompute_prices();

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
};

// Raises the panel's building by one level, and buys it; both run for the button `self`.
void upgrade_button(build_action& self);
void buy_button(build_action& self);

}  // namespace wt
