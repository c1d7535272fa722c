/*
 * Draws the money won in the round on its plate, scaling plate, building picture and number
 * together by one pulse. When a step of that pulse returns true, the moves display's pulse is
 * restarted, if the room holds such a display.
 */
#include "round/round_money_display.h"

#include "core/palette.h"
#include "core/depths.h"
#include "engine/text_util.h"
#include "round/moves_display.h"
#include "round/round_end.h"

namespace wt {

void round_money_display::on_create() {
  depth = wheel_screen_depth::hud;
  sprite = "hud_plate";
}

void round_money_display::on_step() {
  if (pulse.step())
    if (moves_display* other = room().find<moves_display>()) other->pulse.restart();
  xscale = yscale = pulse.scale();
}

void round_money_display::on_draw(Canvas& c) {
  c.sprite(sprite, 0, x, y, xscale, yscale);
  // Offsets grow with the scale too: at 1.1 this sits 63.8 below the centre.
  c.sprite("money_building_small", 0, x, y + 58 * xscale, xscale, xscale);
  TextStyle st = hud_number_style(xscale);
  c.text(number_text(state().round_money), x, y - 25 * xscale, st);
}

void bump_round_money_display(Game& game) {
  if (round_money_display* d = game.room.find<round_money_display>()) d->pulse.bump();
}

}  // namespace wt
