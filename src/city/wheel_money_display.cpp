/*
 * Draws the wheel-money counter and scales it with a pulse; pop() interrupts the steady pulse with
 * one growth from half size, after which on_step returns to it.
 */
#include "city/wheel_money_display.h"

#include "city/building_money_display.h"
#include "engine/easing.h"
#include "core/game.h"
#include "core/depths.h"

namespace wt {

void wheel_money_display::on_create() { depth = city_depth::footer_display; }

void wheel_money_display::pop() {
  popping = true;
  pulse = 0.5;
  angle = 0;
}

void wheel_money_display::on_step() {
  if (popping) {
    pulse += 0.01;
    if (pulse > 1) {
      popping = false;
      pulse = 1;
      rising = false;
      // Both displays restart from the peak, shrinking, so their pulses stay in step.
      if (building_money_display* b = room().find<building_money_display>()) b->pulse = 1, b->rising = false;
    }
  } else {
    step_footer_pulse(pulse, rising);
  }
  xscale = yscale = ease(ease_sine_inout, pulse);
}

void wheel_money_display::on_draw(Canvas& c) {
  draw_footer_display(c, *this, "money_wheel", state().wheel_money_shown);
}

}  // namespace wt
