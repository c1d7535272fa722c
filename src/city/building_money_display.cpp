/*
 * Turns a pulse counter into the display's scale on each step, then draws symbol and amount at
 * that scale. The amount is first fitted to the room its x leaves beside the wheel button or the
 * footer's edge. The helpers keep no state of their own, so both footer displays can share them.
 */
#include "city/building_money_display.h"

#include <algorithm>

#include "city/wheel_button.h"
#include "core/game.h"
#include "core/money_text.h"
#include "core/palette.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "core/game_settings.h"
#include "core/depths.h"

namespace wt {

// The direction turns only once a limit is reached; at 0.001 a step, 0.92 to 1 takes about 80
// steps.
void step_footer_pulse(double& p, bool& rising) {
  if (rising) {
    p += 0.001;
    if (p >= 1) rising = false;
  } else {
    p -= 0.001;
    if (p <= 0.92) rising = true;
  }
}

double footer_figure_room(const GameObject& self) {
  const Game& game = self.game();
  const double left = self.x - footer_figure_dx;
  double right = game.room_width - footer_edge_margin;  // the footer frame's inner edge
  if (self.x < game.room_width / 2) {
    // Left of the wheel button, at its largest pulse.
    const SpriteInfo* b = game.sprites.find("wheel_button");
    const double half = (b ? b->width : 240) * wheel_button::creation_scale / 2;
    right = game.room_width / 2 - half - footer_edge_margin;
  }
  // The outline takes 2 * 5 = 10 off the room, and a display too close to the edge gets 0, not a
  // negative width.
  return std::max(0.0, right - left - 2 * footer_outline);
}

void draw_footer_display(Canvas& c, const GameObject& self, std::string_view symbol, double amount) {
  const double s = self.xscale;
  // Offsets shrink with the scale too, so symbol and figure keep their proportions around x.
  c.sprite(symbol, 0, self.x - 130 * s, self.y, s, s, self.angle);
  TextStyle st;
  st.font = Font::value;
  st.align = Align::left;
  st.color = palette::menu_orange;
  st.scale = s;
  st.effect = TextEffect::outline;
  st.effect_color = white;
  st.effect_size = footer_outline;
  // Measured at full size, so the pulse never switches the figure between two forms.
  const std::string figure =
      fitted_money_text(c, amount, self.state().language, footer_figure_room(self), Font::value, 1);
  c.text(figure, self.x - footer_figure_dx * s, self.y, st);
}

void building_money_display::on_create() { depth = city_depth::footer_display; }

void building_money_display::on_step() {
  step_footer_pulse(pulse, rising);
  xscale = yscale = ease(ease_sine_inout, pulse);
}

void building_money_display::on_draw(Canvas& c) {
  draw_footer_display(c, *this, "money_building", state().building_money);
}

}  // namespace wt
