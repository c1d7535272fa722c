/*
 * Runs the pulse of the wheel-money display, either the shared pulsing or a pop that climbs from
 * 0.5 to 1.
 */
#include "city/w_money_footer.h"

#include "city/b_money_footer.h"
#include "platform/easing.h"
#include "platform/game.h"

namespace wt {

void w_money_footer::on_create() { depth = footer_display_depth; }

void w_money_footer::pop() {
  popping = true;
  pulse = 0.5;
  angle = 0;
}

void w_money_footer::on_step() {
  if (popping) {
    pulse += 0.01;
    if (pulse > 1) {
      popping = false;
      pulse = 1;
      rising = false;
      // Both displays leave the pop at 1 and falling, which puts them back in step.
      if (b_money_footer* b = room().find<b_money_footer>()) b->pulse = 1, b->rising = false;
    }
  } else {
    step_footer_pulse(pulse, rising);
  }
  xscale = yscale = ease(ease_sine_inout, pulse);
}

void w_money_footer::on_draw(Canvas& c) {
  draw_footer_display(c, *this, "money_wheel", gs().money_happy_wheel_show);
}

}  // namespace wt
