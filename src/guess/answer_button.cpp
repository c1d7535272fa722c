/*
 * Submits the typed solve answer and settles the round. A tap on a complete answer calls check,
 * which stops the countdown, locks the answer, compares it with the round word and arms an alarm;
 * on_alarm then records the outcome and shows the result. check_when_paid_ is a second way in,
 * taken from on_step once no tile has a payout pending. The turn's answer state lets only the
 * first check through.
 */
#include "guess/answer_button.h"

#include "board/letter_tile.h"
#include "core/palette.h"
#include "core/texts.h"
#include "core/depths.h"
#include "guess/vowel_keyboard.h"
#include "guess/keyboard_layout.h"
#include "guess/solve_cancel_button.h"
#include "guess/solve_countdown.h"
#include "guess/typing.h"
#include "round/round_end.h"

namespace wt {

// The button's own word, as the solve mode has always shown it.
inline constexpr std::string_view ok_label_key = "ok";

void answer_button::on_create() {
  sprite = std::string(small_button_sprite);
  depth = wheel_screen_depth::keyboard_controls;
  pulse.start();
}

void answer_button::on_step() {
  if (check_when_paid_) {
    bool pending = false;
    for (const letter_tile* t : board_tiles(game())) pending = pending || t->payout_pending();
    if (!pending) {
      // Cleared before the call, so a delayed check is made once.
      check_when_paid_ = false;
      check();
    }
  }
  follow_vowel_keyboard(*this, below_keyboard, keyboard_dx);
  xscale = yscale = pulse.advance();
  shake.step();
  look.advance(*this, game().platform.pointer_down());
}

bool answer_button::answer_complete() const {
  // One open tile not typed in solve mode is enough to refuse; with no such tile the answer counts
  // as complete.
  for (const letter_tile* t : board_tiles(game()))
    if (open_tile(*t) && !t->typed_in_solve) return false;
  return true;
}

void answer_button::on_tap() {
  // A half-typed answer would lose the round and all its money at one touch.
  if (!answer_complete()) {
    shake.start(*this);
    return;
  }
  look.tap(*this);
  check();
}

// on_tap tests answer_complete before calling this, but the delayed call from on_step does not.
void answer_button::check() {
  TurnState& turn = state().turn;
  if (turn.answer != TurnState::Answer::none) return;  // decided already: one answer per round
  put_charges_behind_result(game());
  remove_cursor(game());
  for (solve_cancel_button* c : room().all<solve_cancel_button>()) c->depth = wheel_screen_depth::solve_cancel_judged;
  if (solve_countdown* t = room().find<solve_countdown>()) t->stop();
  turn.answer_lock = true;
  // Done before typed_answer is called: an uncovered tile takes its own letter as its solve
  // letter.
  for (letter_tile* t : board_tiles(game()))
    if (t->uncovered) t->solve_letter = t->letter;
  right = typed_answer(game()) == state().round_word;
  // Leaving none here already blocks a second check while the alarm is running.
  turn.answer = TurnState::Answer::checking;
  timer(answer_button_timer::decide) = 1;
}

void answer_button::on_alarm(int k) {
  if (static_cast<answer_button_timer>(k) != answer_button_timer::decide) return;
  TurnState& turn = state().turn;
  if (right) {
    turn.answer = TurnState::Answer::won;
    play_effect(game(), SoundId::award);
  } else {
    turn.answer = TurnState::Answer::lost;
    // Zeroed before show_round_result is called; a win leaves the sum untouched here.
    state().round_money = 0;
    play_effect(game(), SoundId::wrong);
  }
  show_round_result(game(), right);
}

void answer_button::on_draw(Canvas& c) {
  if (!visible) return;
  const bool ready = answer_complete();
  // The shake moves only what is drawn; x itself stays put.
  const double bx = x + shake.offset();
  c.sprite(sprite, static_cast<int>(image_index), bx, y, xscale, yscale, 0, ready ? 1 : disabled_symbol_alpha);
  TextStyle st;
  st.font = Font::heading;
  st.color = ready ? palette::menu_purple : disabled_text;
  // The label pulses with the button: at a yscale of 1.1 its scale is 0.77.
  st.scale = 0.7 * yscale;
  // The pressed image, frame 1, carries its label 4 units lower.
  c.text(text_for(game(), ok_label_key), bx, y + (image_index == 1 ? 4 : 0), st);
}

}  // namespace wt
