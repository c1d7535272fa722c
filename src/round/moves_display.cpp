#include "round/moves_display.h"

#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "engine/text_util.h"
#include "round/charges_button.h"
#include "round/round_end.h"
#include "round/round_money_display.h"

namespace wt {

void moves_display::on_create() {
  depth = wheel_screen_depth::hud;
  sprite = "hud_plate";
  // Beside the plate wherever the head stands (lower under a notch).
  room().create<charges_button>(charges_button_x, y - moves_display_y + charges_button_y);
}

void moves_display::on_step() {
  // A bump ends with both displays pulsing in step.
  if (pulse.step())
    if (round_money_display* other = room().find<round_money_display>()) other->pulse.restart();
  xscale = yscale = pulse.scale();
}

void moves_display::on_draw(Canvas& c) {
  c.sprite(sprite, 0, x, y, xscale, yscale);
  TextStyle st = hud_number_style(xscale);
  // Offsets shrink with the plate, so number and label keep their places on it.
  c.text(number_text(state().moves_left), x, y - 40 * xscale, st);
  st.font = Font::body;
  st.effect_size = 3;
  c.text(text_for(state(), "moves"), x, y + 40 * xscale, st);
}

void bump_moves_display(Game& game) {
  if (moves_display* d = game.room.find<moves_display>()) d->pulse.bump();
}

}  // namespace wt
