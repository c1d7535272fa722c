#include "core/turn_state.h"

namespace wt {

bool wheel_refuses_press(const TurnState& t, double moves_left, const WheelSurroundings& w,
                         bool* before_glow_cancel) {
  const bool first = w.entry_running || t.solve_button_moving || w.video_blocker || t.no_consonant_lock;
  if (before_glow_cancel) *before_glow_cancel = first;
  if (first) return true;
  return !t.ready_to_spin || t.solve_keyboard_shown || t.consonant_keyboard_leaving ||
         t.vowel_keyboard_open || t.letters_in_flight > 0 || t.spinning || moves_left <= 0 ||
         t.lock_wheel;
}

bool wheel_refuses_release(const TurnState& t, const WheelSurroundings& w) {
  return w.entry_running || w.video_blocker || t.spinning || !t.score_result || t.letters_in_flight > 0 ||
         !t.ready_to_spin ||
         t.no_consonant_lock || t.solve_keyboard_shown || t.vowel_keyboard_open ||
         t.solve_button_pressed || t.lock_wheel;
}

bool wheel_update_blocked(const TurnState& t, const WheelSurroundings& w) {
  return t.lock_wheel || w.leave_dialog_open || w.entry_running || w.video_blocker || !t.ready_to_spin ||
         t.no_consonant_lock || t.solve_keyboard_shown || t.vowel_purchase_running ||
         t.letters_in_flight > 0 || t.word_complete_lock || t.answer_lock;
}

}  // namespace wt
