/*
 * Moves one vowel key in and out by its own motion, in step with the keyboard, and turns a tap
 * into either a typed letter or a vowel revealed on the board. buy() settles three questions in
 * order: whether the tap is typing, whether the vowel is free, and whether the money covers it.
 * Outside a solve a taken vowel sends the keyboard away, and the cancel button completes the
 * purchase a frame later. A cancelled purchase stays open until the keys have left the screen.
 */
#include "guess/vowel_key.h"

#include "board/letter_tile.h"
#include "core/palette.h"
#include "core/music.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_keyboard.h"
#include "guess/keyboard_layout.h"
#include "guess/letter_flight.h"
#include "guess/typing.h"
#include "guess/vowel_button.h"
#include "guess/vowel_cancel_button.h"
#include "guess/vowel_keyboard.h"

namespace wt {

void vowel_key::on_create() {
  sprite = std::string(vowel_key_sprite);
  depth = wheel_screen_depth::key;
  xscale = yscale = vowel_keyboard_scale(four_by_three(game()));
  breathing.start(game());
}

void vowel_key::on_step() {
  const double h = game().room_height;
  if (show_for_purchase &&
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
      const double reach = motion.is(keyboard_motion::fall_for_guess) ? 1.8 : 1.85;
      // Starts one screen height above the top and settles where the ease reaches 1: with h =
      // 1000, from -1000 to 800 for a purchase or 850 for a solve. The keyboard uses the same
      // formula, which keeps the two together.
      y = -h + reach * h * ease(ease_back_out, motion.p);
      if (motion.land_if_done(y)) active = true;
      break;
    }
    case keyboard_motion::leave:
      active = false;
      if (motion.step_leave(y, 1.5 * h)) {
        show_for_purchase = show_for_solve = leave_requested = false;
        // The purchase is over once its keys have gone, unless the solve's Buy toggle owns it.
        if (!room().exists<buy_toggle>())
          if (vowel_button* b = room().find<vowel_button>(); b && b->pressed) {
            // A completed purchase has already cleared pressed through the cancel button, so this
            // mainly ends a cancelled one. The first key to finish does it; the others then find
            // pressed false.
            b->set_pressed(false);
            b->release_check();
          }
      }
      break;
    case keyboard_motion::none: break;
  }
  // Only the width breathes; yscale keeps its value, and on_draw uses the ratio of the two to
  // stretch the letter with its key.
  xscale = vowel_keyboard_scale(four_by_three(game())) * breathing.advance(game());
  look.advance(*this, game().platform.pointer_down());
}

void vowel_key::on_tap() {
  if (!takes_input()) return;
  look.tap(*this);
  buy();
}

void vowel_key::buy() {
  GameState& g = state();
  buy_toggle* toggle = room().find<buy_toggle>();
  const int buying_in_solve = toggle ? toggle->buy_mode : 0;
  const consonant_keyboard* board = room().find<consonant_keyboard>();
  vowel_keyboard* keyboard = room().find<vowel_keyboard>();
  const bool keyboard_solving = keyboard && keyboard->show_for_solve;
  // While a solve is open a vowel is typed unless the Buy toggle is on, even in the frames in
  // which the consonant keyboard is between motions: taken as a purchase there, it was revealed
  // without being paid for.
  const bool typing = buying_in_solve == 0 && ((board && board->in_solve_mode()) || g.turn.solve_open);
  // Read before free_vowel is cleared below, so the price is still waived for this tap.
  const bool free = keyboard && keyboard->free_vowel;
  // The game's own guard: no purchase the round money does not cover.
  if (!typing && !free && g.round_money < g.vowel_price) {
    play_effect(game(), SoundId::wrong);
    return;
  }
  // Set after the refusal above, so a vowel that cannot be paid for leaves the wheel's lock as it
  // was.
  g.turn.lock_wheel = true;
  if (!typing) {
    std::vector<InstanceId> hits;
    for (letter_tile* t : board_tiles(game()))
      if (t->letter == letter) {
        t->pays_nothing = true;
        hits.push_back(t->id());
      }
    start_letter_flight(game(), letter, std::move(hits));
    // A hidden key fails takes_input, so the vowel cannot be bought twice, and the vowel button no
    // longer counts it as left to sell.
    visible = false;
  } else {
    type_letter(game(), letter);
  }
  if (keyboard) {
    if (!typing && !free) g.round_money -= g.vowel_price;
    keyboard->free_vowel = false;
  }
  if (!buy_mode) {
    if (keyboard) {
      keyboard->hide_price = false;
      if (!keyboard_solving) {
        keyboard->request_leave();
        if (vowel_cancel_button* cancel = room().find<vowel_cancel_button>()) cancel->complete_next_frame();
      }
    }
  } else if (g.round_money < g.vowel_price && toggle) {
    // Checked after the price is taken: with a price of 250, money of 400 drops to 150 and Buy
    // goes off, while 500 drops to 250 and still covers another vowel.
    toggle->switch_off();
  }
}

void vowel_key::on_draw(Canvas& c) {
  if (!visible || y > game().room_height * 1.5) return;
  c.sprite(sprite, static_cast<int>(image_index), x, y, xscale, yscale);
  TextStyle st;
  st.font = Font::letter;
  st.color = buy_mode ? white : palette::menu_purple;
  st.scale = yscale;
  st.xscale = xscale / yscale;
  if (buy_mode) {
    st.effect = TextEffect::outline;
    st.effect_color = palette::menu_purple;
    st.effect_size = 4;
  }
  c.text(letter, x, y + (image_index == 1 ? 4 : 0), st);
}

}  // namespace wt
