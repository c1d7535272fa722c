/*
 * Derives what the round is doing, and whether the wheel may react, from the flags of TurnState
 * without changing them. No phase is stored: phase() works it out at each call, and the three
 * guards test the flags directly. Their conditions differ, so a new flag that must stop the wheel
 * has to be considered in each of them.
 */
#include "core/turn_state.h"

namespace wt {

std::string_view phase_name(RoundPhase p) {
  switch (p) {
    case RoundPhase::judged: return "judged";
    case RoundPhase::solving: return "solving";
    case RoundPhase::buying_vowel: return "buying_vowel";
    case RoundPhase::letters_flying: return "letters_flying";
    case RoundPhase::spinning: return "spinning";
    case RoundPhase::choosing_consonant: return "choosing_consonant";
    case RoundPhase::playing_out_stop: return "playing_out_stop";
    case RoundPhase::no_consonant_left: return "no_consonant_left";
    case RoundPhase::held: return "held";
    case RoundPhase::ready_to_spin: return "ready_to_spin";
  }
  // Reached only by a value outside the enumerators.
  return "ready_to_spin";
}

// The order settles overlaps: with solve_open set and two letters in flight the phase is solving,
// and a completed word is judged even while its letters still fly.
RoundPhase TurnState::phase() const {
  if (answer != Answer::none || word_round_over()) return RoundPhase::judged;
  if (solve_open || solve_keyboard_shown || solve_button_pressed) return RoundPhase::solving;
  if (vowel_keyboard_open || vowel_purchase_running) return RoundPhase::buying_vowel;
  if (letters_in_flight > 0) return RoundPhase::letters_flying;
  if (spinning) return RoundPhase::spinning;
  if (!ready_to_spin || consonant_keyboard_leaving) return RoundPhase::choosing_consonant;
  if (!score_result) return RoundPhase::playing_out_stop;
  if (no_consonant_lock) return RoundPhase::no_consonant_left;
  if (lock_wheel || solve_button_moving) return RoundPhase::held;
  return RoundPhase::ready_to_spin;
}

bool wheel_refuses_press(const TurnState& t, double moves_left, const WheelSurroundings& w, bool* before_glow_cancel) {
  const bool first = w.entry_running || t.solve_button_moving || w.video_blocker || t.no_consonant_lock;
  // Written on acceptance too, so the caller never reads a stale value.
  if (before_glow_cancel) *before_glow_cancel = first;
  if (first) return true;
  return !t.ready_to_spin || t.solve_keyboard_shown || t.consonant_keyboard_leaving || t.vowel_keyboard_open ||
         t.letters_in_flight > 0 || t.spinning || moves_left <= 0 || t.lock_wheel;
}

// Unlike a press, a release ignores moves_left and the moving solve button, but needs score_result
// set and the solve button not pressed.
bool wheel_refuses_release(const TurnState& t, const WheelSurroundings& w) {
  return w.entry_running || w.video_blocker || t.spinning || !t.score_result || t.letters_in_flight > 0 ||
         !t.ready_to_spin || t.no_consonant_lock || t.solve_keyboard_shown || t.vowel_keyboard_open ||
         t.solve_button_pressed || t.lock_wheel;
}

// Spinning is no reason to block here, so the update goes on while the wheel turns. Of the three
// guards only this one tests the two locks that end the word round.
bool wheel_update_blocked(const TurnState& t, const WheelSurroundings& w) {
  return t.lock_wheel || w.leave_dialog_open || w.entry_running || w.video_blocker || !t.ready_to_spin ||
         t.no_consonant_lock || t.solve_keyboard_shown || t.vowel_purchase_running || t.letters_in_flight > 0 ||
         t.word_complete_lock || t.answer_lock;
}

}  // namespace wt
