#include "city/building_money_display.h"

#include "engine/easing.h"
#include "core/palette.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "core/game_settings.h"

namespace wt {

void step_footer_pulse(double& p, bool& rising) {
  if (rising) {
    p += 0.001;
    if (p >= 1) rising = false;
  } else {
    p -= 0.001;
    if (p <= 0.92) rising = true;
  }
}

void draw_footer_display(Canvas& c, const Instance& self, std::string_view symbol, double amount) {
  const double s = self.xscale;
  c.sprite(symbol, 0, self.x - 130 * s, self.y, s, s, self.angle);
  TextStyle st;
  st.font = Font::value;
  st.align = Align::left;
  st.color = palette::menu_orange;
  st.scale = s;
  st.effect = TextEffect::outline;
  st.effect_color = white;
  st.effect_size = 5;
  c.text(number_text(amount), self.x - 70 * s, self.y, st);
}

void building_money_display::on_create() { depth = footer_display_depth; }

void building_money_display::on_step() {
  step_footer_pulse(pulse, rising);
  xscale = yscale = ease(ease_sine_inout, pulse);
}

void building_money_display::on_draw(Canvas& c) { draw_footer_display(c, *this, "money_building", state().building_money); }

}  // namespace wt
