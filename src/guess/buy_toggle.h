#pragma once
#include "city/refusal_shake.h"
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

// The solve mode's Buy toggle: switches the vowel keyboard between typing and buying while
// the countdown stands still. Follows the right end of the vowel keyboard's top edge.
enum class buy_toggle_timer {
  price_tag = 0,  // the price tag grows in or shrinks away, one frame after a switch
};

class buy_toggle final : public GameObject {
  WT_KIND(buy_toggle)
 public:
  bool buy_mode = false;
  bool active = true;  // off from a switch until the consonant keyboard ends its next motion
  press_look look;
  refusal_shake shake;  // a tap while it is pale

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_release() override { look.release(*this); }
  void on_draw(Canvas& c) override;
  // The buy mode ends with the toggle (the solve is broken off or over): the vowel keys go back
  // to plain purchases and the price tag goes.
  void on_destroy() override;

  // Off → on is refused with too little round money and once the countdown has run out.
  bool may_switch_on() const;
  void switch_on();
  void switch_off();
};

}  // namespace wt
