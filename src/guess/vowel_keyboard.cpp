/*
 * Drops the vowel keyboard in from above the screen for a purchase or a solve, takes it out below,
 * and creates the buttons each use needs. The request methods only set flags and depths, on the
 * keyboard and its keys together; on_step turns those flags into motion frame by frame. The
 * buttons are created when a fall is accepted, not when it is requested. Once the keyboard is out,
 * end_leave clears the motion and its latches so that a later request starts afresh. The price tag
 * grows and shrinks on its own progress, apart from the motion.
 */
#include "guess/vowel_keyboard.h"

#include <cmath>

#include "core/palette.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "engine/text_util.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_keyboard.h"
#include "guess/delete_button.h"
#include "guess/keyboard_layout.h"
#include "guess/shared.h"
#include "guess/solve_cancel_button.h"
#include "guess/vowel_button.h"
#include "guess/vowel_cancel_button.h"
#include "guess/vowel_key.h"

namespace wt {

namespace {
constexpr double purchase_reach = 1.8, solve_reach = 1.85;
// Progress per frame from 0 to 1: the tag takes about 40 frames to grow and about 67 to shrink.
constexpr double price_grow_step = 0.025, price_shrink_step = 0.015;
}  // namespace

void vowel_keyboard::on_create() {
  depth = wheel_screen_depth::keyboard;
  xscale = yscale = scale();
}

double vowel_keyboard::scale() const { return vowel_keyboard_scale(four_by_three(game())); }

double vowel_keyboard::half_width() const {
  const panel_extent e = panel_size(game(), panel);
  return (e.left + e.right) * xscale / 2;
}

// y grows downwards, so the panel's upper extent is subtracted.
double vowel_keyboard::top_edge() const { return y - panel_size(game(), panel).top * yscale; }

void vowel_keyboard::request_purchase() {
  depth = wheel_screen_depth::vowel_keyboard_for_purchase;
  show_for_purchase = true;
  state().turn.vowel_keyboard_open = true;
  for (vowel_key* k : room().all<vowel_key>()) {
    k->depth = wheel_screen_depth::vowel_key_for_purchase;
    k->show_for_purchase = true;
  }
}

void vowel_keyboard::request_solve() {
  depth = wheel_screen_depth::vowel_keyboard_for_solve;
  show_for_solve = true;
  for (vowel_key* k : room().all<vowel_key>()) {
    k->depth = wheel_screen_depth::vowel_key_for_solve;
    k->show_for_solve = true;
  }
}

// A completed purchase passes true: the keys then keep show_for_purchase until their own leave
// ends, while the keyboard's flag drops at once either way.
void vowel_keyboard::request_leave(bool keep_key_purchase_flags) {
  show_for_purchase = false;
  state().turn.vowel_keyboard_open = false;
  show_for_solve = false;
  leave_requested = true;
  // Lets the next opening create its buttons; open_purchase and open_solve do nothing while this
  // is set.
  buttons_created = false;
  for (vowel_key* k : room().all<vowel_key>()) {
    k->show_for_solve = false;
    if (!keep_key_purchase_flags) k->show_for_purchase = false;
    k->leave_requested = true;
  }
}

void vowel_keyboard::on_step() {
  const double h = game().room_height;
  // The shared flag is rewritten from show_for_purchase each frame, so a value set elsewhere lasts
  // only until the next step.
  state().turn.vowel_keyboard_open = show_for_purchase;
  if (show_for_purchase &&
      motion.request_fall(keyboard_motion::fall_for_guess, motion_state::guess_latch, leave_requested))
    open_purchase();
  if (show_for_solve &&
      motion.request_fall(keyboard_motion::fall_for_solve, motion_state::solve_latch, leave_requested))
    open_solve();
  if (leave_requested) motion.request_leave(y, 1.5 * h);
  switch (motion.running) {
    case keyboard_motion::fall_for_guess:
    case keyboard_motion::fall_for_solve: {
      motion.p += fall_step;
      const double reach = motion.is(keyboard_motion::fall_for_guess) ? purchase_reach : solve_reach;
      y = -h + reach * h * ease(ease_back_out, motion.p);
      motion.land_if_done(y);
      break;
    }
    case keyboard_motion::leave:
      if (motion.step_leave(y, 1.5 * h)) end_leave();
      break;
    case keyboard_motion::none: break;
  }
  if (price_growing > 0) {
    price_p += price_grow_step;
    if (price_p >= 1) price_p = 1, price_growing = 0;
    price_scale = ease(ease_sine_inout, price_p);
  } else if (price_growing < 0) {
    price_p -= price_shrink_step;
    // price_for_buy_mode stays set until the shrink has ended, because on_draw needs it to show
    // the shrinking tag.
    if (price_p <= 0) price_p = 0, price_growing = 0, price_for_buy_mode = false;
    price_scale = ease(ease_sine_inout, price_p);
  }
}

void vowel_keyboard::open_purchase() {
  if (buttons_created) return;
  buttons_created = true;
  vowel_cancel_button& cancel = room().create<vowel_cancel_button>(x + half_width(), top_edge());
  // The free vowel gets a cancel button too, though it is neither drawn nor tappable:
  // vowel_key::buy looks for it to complete the purchase, which clears the vowel button's pressed
  // state.
  if (free_vowel) {
    cancel.depth += 100;
    cancel.behind_keyboard = true;
  }
}

void vowel_keyboard::open_solve() {
  if (buttons_created) return;
  buttons_created = true;
  const double quarter = half_width() / 2;
  const double below = y + button_row_below;
  // With no moves left the solve cannot be backed out of, so it gets no cancel button.
  if (state().moves_left > 0) {
    const consonant_keyboard* board = room().find<consonant_keyboard>();
    room().create<solve_cancel_button>(board ? board->x : x, board ? board->y : y);
  }
  room().create<buy_toggle>(x + half_width(), top_edge());
  // Delete and OK stand halfway between the centre and the edges: a half width of 400 puts them at
  // x + 200 and x - 200. keyboard_dx records that offset, the form follow_vowel_keyboard takes to
  // keep a button in place under a moving keyboard.
  delete_button& del = room().create<delete_button>(x + quarter, below);
  del.below_keyboard = true;
  del.keyboard_dx = quarter;
  answer_button& ok = room().create<answer_button>(x - quarter, below);
  ok.below_keyboard = true;
  ok.keyboard_dx = -quarter;
}

void vowel_keyboard::end_leave() {
  motion.p = 0;
  motion.running = keyboard_motion::none;
  motion.finish_y = 0;
  motion.clear_latches();
  leave_requested = show_for_purchase = show_for_solve = false;
  state().turn.vowel_keyboard_open = false;
}

void follow_vowel_keyboard(Instance& button, bool follow, double dx) {
  if (!follow) return;
  if (const vowel_keyboard* k = button.room().find<vowel_keyboard>()) {
    button.x = k->x + dx;
    button.y = k->y + button_row_below;
  }
}

void vowel_keyboard::on_draw(Canvas& c) {
  // The same limit the leave motion heads for, so nothing is drawn beyond it.
  if (y > game().room_height * 1.5) return;
  draw_panel(c, panel, x, y, xscale);
  if (hide_price) return;
  double tag = 0;
  // A purchase shows the tag at full size at once; Buy mode uses the animated scale.
  if (show_for_purchase) tag = 1;
  else if (price_for_buy_mode) tag = price_scale;
  if (tag <= 0) return;
  // The offset scales with the tag, so it seems to rise out of the keyboard's edge: 35 above it at
  // half size, 70 at full size.
  const double ty = top_edge() - 70 * tag;
  c.sprite(price_tag_sprite, 0, x, ty, tag, tag);
  TextStyle st;
  st.font = Font::value;
  st.color = palette::menu_orange;
  st.scale = tag;
  st.align = Align::right;
  c.text(number_text(std::round(state().vowel_price)), x + 40 * tag, ty, st);
  c.sprite("money_building_small", 0, x + 90 * tag, ty, tag, tag);
}

}  // namespace wt
