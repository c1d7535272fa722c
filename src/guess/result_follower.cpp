/*
 * Keeps the won amount at a fixed height above the consonant keyboard by copying the keyboard's
 * position every frame. The amount itself is read from the turn state when drawing, so a result of
 * zero or less hides it.
 */
#include "guess/result_follower.h"

#include <cmath>

#include "core/palette.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "guess/consonant_keyboard.h"
#include "guess/shared.h"

namespace wt {

namespace {
constexpr double above = 440, above_4_3 = 420;
constexpr double fade_step = 0.01;
}  // namespace

void result_follower::on_create() { depth = wheel_screen_depth::result_follower; }

void result_follower::on_step() {
  if (const consonant_keyboard* board = room().find<consonant_keyboard>()) {
    x = board->x;
    y = board->y - (four_by_three(game()) ? above_4_3 : above);
  }
  if (fading) fade = std::min(1.0, fade + fade_step);
  // Tested after the copy, so the amount goes once the leaving keyboard has carried it 200 below
  // the screen.
  if (y > game().room_height + 200) destroy();
}

void result_follower::on_draw(Canvas& c) {
  const double amount = state().turn.result;
  if (amount <= 0) return;
  TextStyle st;
  st.font = Font::heading;
  st.color = mix_color(colour, palette::menu_orange, ease(ease_sine_inout, fade));
  st.effect = TextEffect::outline;
  st.effect_color = white;
  st.effect_size = 6;
  c.text(number_text(std::round(amount)), x, y, st);
}

}  // namespace wt
