/*
 * Runs the solve button and opens the solve mode in timed stages. A tap that is taken locks the
 * wheel and sets a one-frame timer; open_solve then sends the keyboards away, creates the
 * countdown and shrinks the button, and a second timer brings the keyboards back for typing. The
 * depth doubles as the shown or hidden state, which both tapping and drawing test. Growing back in
 * ends by unlocking the wheel.
 */
#include "guess/solve_button.h"

#include "board/letter_tile.h"
#include "core/palette.h"
#include "core/depths.h"
#include "engine/easing.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/result_follower.h"
#include "guess/solve_countdown.h"
#include "guess/typing.h"
#include "guess/vowel_button.h"
#include "guess/vowel_key.h"
#include "guess/vowel_keyboard.h"
#include "storage/side_stores.h"
#include "round/round_end.h"

namespace wt {

namespace {
constexpr double grow_step = 0.01, shrink_step = 0.03;
constexpr int keyboards_delay = 60;
constexpr Color solving_green{0, 128, 0};
constexpr double countdown_above = 445.5, countdown_above_4_3 = 424.95;
}  // namespace

void solve_button::on_create() {
  sprite = std::string(solve_button_sprite);
  depth = wheel_screen_depth::button_hidden;
  xscale = yscale = 0;
}

// The turn state holds a copy of the flag, so changes must go through here to keep the two equal.
void solve_button::set_pressed(bool v) {
  pressed = v;
  state().turn.solve_button_pressed = v;
}

void solve_button::grow_in() {
  depth = wheel_screen_depth::button_shown;
  motion = Motion::grow;
  pulse.stop();
  state().turn.solve_button_moving = true;
}

void solve_button::shrink_away() {
  motion = Motion::shrink;
  pulse.stop();
  state().turn.solve_button_moving = true;
}

void solve_button::on_step() {
  switch (motion) {
    case Motion::grow:
      p += grow_step;
      depth = wheel_screen_depth::button_shown;
      image_index = 0;
      // Growing takes about 100 frames, and the wheel stays locked until it ends. Only then does
      // the idle pulse take over the scale.
      if (p > 1) {
        p = 1;
        motion = Motion::none;
        state().turn.lock_wheel = false;
        pulse.start();
      }
      xscale = yscale = ease(ease_elastic_out, p);
      break;
    case Motion::shrink:
      // Runs the growing curve backwards at three times the speed, about 34 frames from full size.
      // The button stays at its shown depth until the end, so the shrinking can be seen.
      p -= shrink_step;
      xscale = yscale = ease(ease_elastic_out, p);
      if (p < 0) {
        p = 0;
        xscale = yscale = 0;
        depth = wheel_screen_depth::button_hidden;
        motion = Motion::none;
      }
      break;
    case Motion::none:
      if (pulse.running) xscale = yscale = pulse.advance();
      break;
  }
  state().turn.solve_button_moving = motion == Motion::none ? 0 : 1;
  look.advance(*this, game().platform.pointer_down());
  shake.step();
}

void solve_button::on_tap() {
  if (run_tap() == tap_outcome::refused) shake.start(*this);
}

solve_button::tap_outcome solve_button::run_tap() {
  // A hidden or moving button ignores the tap without a pressed look or a shake; only a tap
  // refused by the turn shakes, and only when it came through on_tap.
  if (hidden() || motion != Motion::none) return tap_outcome::ignored;
  look.tap(*this);
  TurnState& turn = state().turn;
  const consonant_keyboard* board = room().find<consonant_keyboard>();
  if (!turn.may_open_solve() || (board && board->show_for_guess)) return tap_outcome::refused;
  turn.lock_wheel = true;
  // A result below zero keeps an amount from being drawn on the keyboard.
  turn.result = -1;
  // A second tap while already pressed counts as taken but must not restart the timer or count the
  // round again.
  if (pressed) return tap_outcome::taken;
  set_pressed(true);
  cursor_to_first_open_tile(game());
  for (result_follower* f : room().all<result_follower>()) f->destroy();
  // With no moves left this is the last-chance solve, so the round is counted and saved as played
  // before the solve opens.
  if (state().moves_left <= 0) {
    state().played_rounds += 1;
    save_played_rounds(game());
  }
  timer(solve_button_timer::open_solve) = 1;
  return tap_outcome::taken;
}

void solve_button::on_alarm(int k) {
  if (static_cast<solve_button_timer>(k) == solve_button_timer::open_solve) open_solve();
  else if (static_cast<solve_button_timer>(k) == solve_button_timer::keyboards_in) bring_keyboards_in();
}

void solve_button::open_solve() {
  if (vowel_keyboard* v = room().find<vowel_keyboard>()) v->request_leave();
  consonant_keyboard* board = room().find<consonant_keyboard>();
  if (board) {
    board->show_for_guess = false;
    state().turn.solve_keyboard_shown = false;
    board->request_leave();
  }
  for (consonant_key* key : room().all<consonant_key>()) key->show_for_solve = false;
  shrink_leave_button(game());
  for (letter_tile* t : board_tiles(game()))
    if (t->uncovered) {
      // Uncovered tiles enter the answer with their own letter, so only the covered ones need
      // typing.
      t->colour = solving_green;
      t->solve_letter = t->letter;
    }
  // The countdown stands above the keyboard's resting height, not its present one, since the
  // keyboard is leaving now. In a room 2000 high that is not 4:3, it rests at 1340 and the
  // countdown starts at 894.5.
  const double resting = game().room_height * (four_by_three(game()) ? 0.65 : 0.67);
  const double above = four_by_three(game()) ? countdown_above_4_3 : countdown_above;
  room().create<solve_countdown>(game().room_width / 2, resting - above);
  if (vowel_button* v = room().find<vowel_button>()) v->hide_soon();
  shrink_away();
  timer(solve_button_timer::keyboards_in) = keyboards_delay;
}

void solve_button::bring_keyboards_in() {
  if (!room().exists<solve_countdown>()) return;  // the solve ended before its keyboards came
  if (consonant_keyboard* board = room().find<consonant_keyboard>()) board->request_solve();
  if (vowel_keyboard* v = room().find<vowel_keyboard>()) v->request_solve();
}

void solve_button::on_draw(Canvas& c) {
  if (depth != wheel_screen_depth::button_shown || xscale <= 0) return;
  // The shake shifts only the drawn position; x itself stays put.
  c.sprite(sprite, static_cast<int>(image_index), x + shake.offset(), y, xscale, yscale, angle, alpha, blend);
}

}  // namespace wt
