/*
 * Sells single moves for charges and hints at itself when the moves have run out. The step decides
 * from played_rounds whether the button is visible, opens the one-time explanation and advances
 * the press and arrow motions that the draw then uses. A tap changes the charges and moves in the
 * shared game state, or opens the video offer when no charge is left.
 */
#include "round/charges_button.h"

#include "ads/video_offers.h"
#include "core/game.h"
#include "core/depths.h"
#include "guess/turn.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "round/notice_panel.h"
#include "storage/side_stores.h"

namespace wt {

void charges_button::on_create() {
  sprite = "charges_button";
  depth = wheel_screen_depth::charges_hidden;
  visible = false;
}

bool charges_button::shown() const { return state().played_rounds > charges_shown_after; }

bool charges_button::arrow_shown() const { return shown() && state().moves_left == 0 && state().charges > 0 && show; }

void charges_button::on_step() {
  GameState& g = state();
  if (shown()) {
    visible = true;
    depth = set_depth;
  } else {
    visible = false;
    depth = wheel_screen_depth::charges_hidden;
  }
  // The third solve without moves: the button has just appeared; explain it, once.
  if (g.played_rounds == charges_shown_after + 1) {
    // Moving the count from 3 to 4 and saving it is what keeps the explanation from opening again.
    // The count moves on even when the notice is already open.
    g.played_rounds = charges_shown_after + 2;
    save_played_rounds(game());
    if (!notice_open(game(), notice_purpose::first_charges)) open_first_charges_panel(game());
  }

  if (pressing_) {
    // A tap sends the parameter from 1 down to 0.7 and back in steps of 0.025, about 12 frames
    // each way.
    press_easing += press_falling_ ? -0.025 : 0.025;
    if (press_easing <= 0.7) press_falling_ = false;
    if (!press_falling_ && press_easing >= 1) {
      press_easing = 1;
      pressing_ = false;
    }
  }
  xscale = yscale = ease(ease_sine_inout, press_easing);

  if (arrow_shown()) {
    arrow_easing += arrow_rising_ ? 0.035 : -0.035;
    if (arrow_easing >= 1) arrow_easing = 1, arrow_rising_ = false;
    if (arrow_easing <= 0) arrow_easing = 0, arrow_rising_ = true;
  } else {
    arrow_easing = 0;
    arrow_rising_ = true;
  }
  x_diff = 50 * arrow_easing;
}

void charges_button::on_tap() {
  if (!shown()) return;
  pressing_ = true;
  press_falling_ = true;
  GameState& g = state();
  if (g.charges > 0) {
    // An open solve is broken off before the charge is spent and the move added.
    if (g.turn.solve_keyboard_shown) cancel_solve(game());
    g.charges -= 1;
    save_charges(game());
    g.moves_left += 1;
  } else {
    open_charges_offer(game());
  }
}

void charges_button::on_draw(Canvas& c) {
  if (!visible) return;
  const bool empty = state().charges <= 0;
  c.sprite(sprite, empty ? 1 : 0, x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::body;
  st.color = white;
  st.scale = xscale;
  st.effect = TextEffect::outline;
  st.effect_color = Color{60, 8, 50};
  st.effect_size = 3;
  c.text(number_text(state().charges), x, y + 26 * xscale, st);
  if (arrow_shown()) c.sprite("charges_arrow", 0, x + 110 + x_diff, y, 1, 1);
}

void put_charges_behind_result(Game& game) {
  if (charges_button* b = game.room.find<charges_button>()) {
    // The depth goes through set_depth because on_step copies that into depth on every frame the
    // button is shown; a depth set directly would be lost.
    b->set_depth = wheel_screen_depth::charges_after_answer;
    b->show = false;
  }
}

}  // namespace wt
