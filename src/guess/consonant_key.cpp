/*
 * Moves one key in and out alongside its keyboard and turns a tap into a typed letter or a guess.
 * on_step first lets pending requests start a motion, then advances the one that is running;
 * active goes off when a fall or leave begins and comes on at landing. A tap types during a solve
 * or buy mode; otherwise guess() starts the letter's flight and sends the keyboard away.
 */
#include "guess/consonant_key.h"

#include "board/letter_tile.h"
#include "core/palette.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_keyboard.h"
#include "guess/keyboard_layout.h"
#include "guess/letter_flight.h"
#include "guess/solve_button.h"
#include "guess/typing.h"

namespace wt {

void consonant_key::on_create() {
  sprite = std::string(consonant_key_sprite);
  depth = wheel_screen_depth::key;
  start_y = y;
  xscale = yscale = key_scale();
  breathing.start(game());
}

double consonant_key::key_scale() const { return consonant_key_scale(four_by_three(game())); }

void consonant_key::on_step() {
  const double h = game().room_height;
  const bool wide = four_by_three(game());
  const double drop = consonant_key_drop(wide);
  if (show_for_guess &&
      motion.request_fall(keyboard_motion::fall_for_guess, motion_state::guess_latch, leave_requested))
    active = false;
  if (show_for_solve &&
      motion.request_fall(keyboard_motion::fall_for_solve, motion_state::solve_latch, leave_requested))
    active = false;
  if (leave_requested) motion.request_leave(y, 1.5 * h);
  switch (motion.running) {
    case keyboard_motion::fall_for_guess:
    case keyboard_motion::fall_for_solve: {
      motion.p += fall_step;
      const double reach = motion.is(keyboard_motion::fall_for_guess) ? 1.7 : (wide ? 1.65 : 1.67);
      // At the end of the fall the easing reaches 1, so y = (1 + reach) * h - start_y - drop. With
      // h 1000, reach 1.7 and drop 0, a start_y of 2000 rests at 700 and one of 2100 at 600: a key
      // created lower comes to rest higher.
      y = -h + (2 * h - start_y) + reach * h * ease(ease_back_out, motion.p) - drop;
      if (motion.land_if_done(y)) active = true;
      break;
    }
    case keyboard_motion::leave:
      active = false;
      if (motion.step_leave(y, 1.5 * h)) {
        show_for_guess = leave_requested = false;
        // Falls in again only if it was asked back during the leave and the solve is still
        // unjudged.
        show_for_solve = solve_after_leave && solve_still_wants_keyboards(game()) ? 1 : 0;
        solve_after_leave = false;
        if (solve_button* s = room().find<solve_button>(); s && s->pressed) s->set_pressed(false);
      }
      break;
    case keyboard_motion::none: break;
  }
  xscale = key_scale() * breathing.advance(game());
  look.advance(*this, game().platform.pointer_down());
}

void consonant_key::on_tap() {
  look.tap(*this);
  const consonant_keyboard* board = room().find<consonant_keyboard>();
  // The board is asked as well as the key, so no letter is accepted while the panel is still
  // falling in for a guess.
  if (!takes_input() || (board && board->falling_for_guess())) return;
  const buy_toggle* buy = room().find<buy_toggle>();
  if ((board && board->in_solve_mode()) || (buy && buy->buy_mode)) {
    type_letter(game(), letter);
    return;
  }
  guess();
}

// hits stays empty when the letter is on no tile, and the flight is started all the same. Hiding
// the key also bars a second guess of it, since takes_input needs it visible.
void consonant_key::guess() {
  std::vector<InstanceId> hits;
  for (letter_tile* t : board_tiles(game()))
    if (t->letter == letter) hits.push_back(t->id());
  start_letter_flight(game(), letter, std::move(hits));
  visible = false;
  if (consonant_keyboard* board = room().find<consonant_keyboard>()) {
    board->show_for_guess = false;
    // With its request withdrawn and this latch set, the panel does not start another guess fall
    // before end_leave clears the latches.
    board->motion.latch[motion_state::guess_latch] = 1;
    board->request_leave();
  }
  for (consonant_key* k : room().all<consonant_key>()) k->show_for_guess = false;
}

void consonant_key::on_draw(Canvas& c) {
  if (!visible || y > game().room_height * 1.5) return;
  c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::letter;
  st.color = palette::menu_purple;
  // The letter breathes with its key: only its width follows.
  st.scale = yscale;
  st.xscale = xscale / yscale;
  c.text(letter, x, y + (image_index == 1 ? 4 : 0), st);
}

}  // namespace wt
