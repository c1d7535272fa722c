#include "guess/consonant_keyboard.h"

#include "board/board_layout.h"
#include "board/tile_scheduler.h"
#include "core/palette.h"
#include "core/depths.h"
#include <cmath>

#include "engine/easing.h"
#include "engine/text_util.h"
#include "engine/tap_dispatcher.h"
#include "guess/answer_button.h"
#include "guess/buy_toggle.h"
#include "guess/consonant_key.h"
#include "guess/delete_button.h"
#include "guess/keyboard_layout.h"
#include "guess/result_follower.h"
#include "guess/shared.h"
#include "guess/vowel_key.h"
#include "wheel/wheel.h"
#include "core/layout.h"

namespace wt {

namespace {
// Distance of the amount above the panel's y, with a smaller one for 4:3 screens.
constexpr double result_above = 440, result_above_4_3 = 420;
constexpr int glow_wait_seconds = 3;
}  // namespace

void consonant_keyboard::on_create() {
  depth = wheel_screen_depth::keyboard;
  xscale = yscale = scale();
}

double consonant_keyboard::scale() const { return four_by_three(game()) ? 1.9 : 2; }

bool consonant_keyboard::in_solve_mode() const { return state().turn.solve_keyboard_shown; }

void consonant_keyboard::request_guess() {
  depth = wheel_screen_depth::consonant_keyboard_for_guess;
  show_for_guess = true;
  for (consonant_key* k : room().all<consonant_key>()) {
    k->depth = wheel_screen_depth::consonant_key_for_guess;
    k->show_for_guess = true;
  }
}

void consonant_keyboard::request_solve() {
  depth = wheel_screen_depth::consonant_keyboard_for_solve;
  state().turn.solve_keyboard_shown = true;
  // A leave under way from the last solve fall keeps that fall's latch until it ends.
  solve_after_leave = leave_requested || motion.is(keyboard_motion::leave);
  for (consonant_key* k : room().all<consonant_key>()) {
    k->depth = wheel_screen_depth::consonant_key_for_solve;
    k->show_for_solve = true;
    k->solve_after_leave = k->leave_requested || k->motion.is(keyboard_motion::leave);
  }
}

bool solve_still_wants_keyboards(const Game& game) { return game.state.turn.solve_unjudged(); }

void consonant_keyboard::request_leave() {
  leave_requested = true;
  for (consonant_key* k : room().all<consonant_key>()) k->leave_requested = true;
}

void consonant_keyboard::on_step() {
  type_ahead();
  TurnState& turn = state().turn;
  const double h = game().room_height;
  // Counted before this frame's motion, so a glow armed at the end of a leave comes three
  // whole seconds later.
  if (turn.invitation_glow_frames > 0 && --turn.invitation_glow_frames == 0) {
    turn.invitation_glow_frames = -1;
    if (wheel* w = room().find<wheel>(); w && !turn.spinning) w->restart_glow();
  }
  if (show_for_guess &&
      motion.request_fall(keyboard_motion::fall_for_guess, motion_state::guess_latch, leave_requested)) {
    turn.ready_to_spin = false;
    passed_board = false;
  }
  if (turn.solve_keyboard_shown)
    motion.request_fall(keyboard_motion::fall_for_solve, motion_state::solve_latch, leave_requested);
  if (leave_requested) motion.request_leave(y, 2 * h);
  turn.consonant_keyboard_leaving = motion.is(keyboard_motion::leave) ? 1 : 0;

  switch (motion.running) {
    case keyboard_motion::fall_for_guess: {
      motion.p += fall_step;
      y = -h + 1.7 * h * ease(ease_back_out, motion.p);
      const SpriteInfo* wall = game().sprites.find("board_wall");
      const double board_bottom = board_wall_top(game()) + (wall ? wall->height : 0);
      if (!passed_board && y >= board_bottom) {
        passed_board = true;
        turn.follow_keyboard = true;
        if (turn.result > 0 && !room().exists<result_follower>()) {
          result_follower& f = room().create<result_follower>(x, y);
          f.colour = turn.result_colour;
        }
      }
      if (motion.p >= 1) land();
      break;
    }
    case keyboard_motion::fall_for_solve:
      motion.p += fall_step;
      y = -h + (four_by_three(game()) ? 1.65 : 1.67) * h * ease(ease_back_out, motion.p);
      if (motion.p >= 1) land();
      break;
    case keyboard_motion::leave:
      if (motion.step_leave(y, 2 * h)) end_leave();
      break;
    case keyboard_motion::none: break;
  }
}

void consonant_keyboard::land() {
  TurnState& turn = state().turn;
  const bool for_guess = motion.is(keyboard_motion::fall_for_guess);
  motion.land_if_done(y);
  if (for_guess) {
    show_for_guess = false;
    turn.follow_keyboard = false;
    turn.banner_shown = false;
    turn.banner_result_scale = 0;
    if (result_follower* f = room().find<result_follower>()) f->start_fading();
  }
  if (buy_toggle* b = room().find<buy_toggle>()) b->active = true;
}

void consonant_keyboard::end_leave() {
  TurnState& turn = state().turn;
  motion.p = 0;
  motion.running = keyboard_motion::none;
  motion.finish_y = 0;
  motion.clear_latches();
  leave_requested = false;
  show_for_guess = false;
  turn.solve_keyboard_shown = solve_after_leave && solve_still_wants_keyboards(game()) ? 1 : 0;
  solve_after_leave = false;
  turn.consonant_keyboard_leaving = false;
  if (buy_toggle* b = room().find<buy_toggle>()) b->active = true;
  turn.invitation_glow_frames = glow_wait_seconds * game().frame_rate();
  for (result_follower* f : room().all<result_follower>()) f->destroy();
  timer(consonant_keyboard_timer::ready_to_spin) = 1;
}

void consonant_keyboard::on_alarm(int k) {
  if (static_cast<consonant_keyboard_timer>(k) != consonant_keyboard_timer::ready_to_spin) return;
  state().turn.ready_to_spin = true;
  if (tile_scheduler* s = room().find<tile_scheduler>()) s->next_delay = 1;
}

void consonant_keyboard::on_draw(Canvas& c) {
  if (y > game().room_height * 1.5) return;  // parked below the screen
  draw_panel(c, consonant_panel_sprite, x, y, xscale);
  const TurnState& turn = state().turn;
  if (!in_solve_mode() && turn.result > 0) {
    TextStyle st;
    st.font = Font::heading;
    st.color = palette::menu_orange;
    st.effect = TextEffect::outline;
    st.effect_color = white;
    st.effect_size = 6;
    // Rounding first makes number_text drop the decimals: 299.6 is shown as "300".
    c.text(number_text(std::round(turn.result)), x, y - (four_by_three(game()) ? result_above_4_3 : result_above), st);
  }
}

namespace {
// The letter key of either keyboard for `letter`, and whether it takes a tap now.
struct LetterKey {
  const Instance* key = nullptr;
  bool ready = false;
};
LetterKey letter_key(Room& room, std::string_view letter) {
  for (const consonant_key* k : room.all<consonant_key>())
    if (k->letter == letter) return {k, k->takes_input()};
  for (const vowel_key* k : room.all<vowel_key>())
    if (k->letter == letter) return {k, k->takes_input()};
  return {};
}
// The same path as a finger: a press at the target's drawn middle, which the tap dispatcher
// hands to whatever lies on top there at the end of this frame.
void press_middle(tap_dispatcher& taps, const Instance& target) {
  if (const auto b = target.collision_box()) taps.on_global_press((b->left + b->right) / 2, (b->top + b->bottom) / 2);
}
}  // namespace

void consonant_keyboard::on_key(std::string_view key) {
  tap_dispatcher* taps = room().find<tap_dispatcher>();
  if (!taps) return;
  if (key == "enter") {
    if (answer_button* ok = room().find<answer_button>(); ok && ok->visible) press_middle(*taps, *ok);
    return;
  }
  if (key == "delete") {
    if (delete_button* del = room().find<delete_button>()) press_middle(*taps, *del);
    return;
  }
  const LetterKey k = letter_key(room(), key);
  if (!k.key || !k.key->visible) return;
  if (k.ready) return press_middle(*taps, *k.key);
  // Typed while the solve's keys are still coming in: typed as soon as its key takes input.
  if (state().turn.solve_unjudged()) typed_ahead_.emplace_back(key);
}

void consonant_keyboard::type_ahead() {
  if (typed_ahead_.empty()) return;
  if (!state().turn.solve_unjudged()) {
    typed_ahead_.clear();
    return;
  }
  tap_dispatcher* taps = room().find<tap_dispatcher>();
  if (!taps) return;
  // One press a frame, in the order typed. A letter whose key went (bought meanwhile) is
  // dropped; so is one still waiting after the keys' slowest way in (the Buy toggle sent them
  // away), so nothing typed long ago lands by surprise.
  const LetterKey k = letter_key(room(), typed_ahead_.front());
  if (k.ready) {
    press_middle(*taps, *k.key);
  } else if (k.key && k.key->visible && ++typed_ahead_wait_ <= typed_ahead_patience) {
    return;
  }
  typed_ahead_.pop_front();
  typed_ahead_wait_ = 0;
}

}  // namespace wt
