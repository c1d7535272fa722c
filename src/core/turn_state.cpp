#include "core/turn_state.h"

namespace wt {

bool wheel_refuses_press(const TurnState& t, double moves_left, const WheelSurroundings& w,
                         bool* before_glow_cancel) {
  const bool first = w.entry_running || t.solve_button_moving == 1 || w.video_blocker || t.no_consonant_lock == 1;
  if (before_glow_cancel) *before_glow_cancel = first;
  if (first) return true;
  return t.ready_to_spin == 0 || t.solve_keyboard_shown == 1 || t.consonant_keyboard_leaving == 1 ||
         t.vowel_keyboard_open == 1 || t.letters_in_flight > 0 || t.spinning == 1 || moves_left <= 0 ||
         t.lock_wheel == 1;
}

bool wheel_refuses_release(const TurnState& t, const WheelSurroundings& w) {
  return w.entry_running || w.video_blocker || t.spinning == 1 || t.score_result == 0 || t.letters_in_flight > 0 ||
         t.ready_to_spin == 0 ||
         t.no_consonant_lock == 1 || t.solve_keyboard_shown == 1 || t.vowel_keyboard_open == 1 ||
         t.solve_button_pressed == 1 || t.lock_wheel == 1;
}

bool wheel_update_blocked(const TurnState& t, const WheelSurroundings& w) {
  return t.lock_wheel == 1 || w.leave_dialog_open || w.entry_running || w.video_blocker || t.ready_to_spin == 0 ||
         t.no_consonant_lock == 1 || t.solve_keyboard_shown == 1 || t.vowel_purchase_running == 1 ||
         t.letters_in_flight > 0 || t.word_complete_lock == 1 || t.answer_lock == 1;
}

}  // namespace wt
