#pragma once
// The three motions of the keyboards and their keys, started by request flags. A request starts
// its motion once: it sets its latch, and the latches are cleared only when the leave motion
// ends, so a flag that stays set does not start the motion again.
#include <array>

#include "engine/easing.h"

namespace wt {

enum class keyboard_motion { none, fall_for_guess, fall_for_solve, leave };

struct motion_state {
  keyboard_motion running = keyboard_motion::none;
  double p = 0;         // the running motion's parameter
  double finish_y = 0;  // resting height of the last fall-in, 0 when not landed
  // Latches of the fall-in for a guess (or a purchase), the leave and the fall-in for a solve.
  std::array<int, 3> latch{0, 0, 0};
  static constexpr int guess_latch = 0, leave_latch = 1, solve_latch = 2;

  bool is(keyboard_motion m) const { return running == m; }
  // Starts `m` unless it runs already or its latch is set; returns whether it started.
  bool request(keyboard_motion m, int latch_index) {
    if (running == m || latch[latch_index] != 0) return false;
    running = m;
    latch[latch_index] = 1;
    return true;
  }
  // Starts a fall-in as `request` does. A fall that cuts a leave short ends that leave: its latch
  // and the owner's pending leave request go, so the next request to leave starts a leave again
  // (kept, they would refuse every later leave and the keyboard would stay for good).
  bool request_fall(keyboard_motion m, int latch_index, bool& leave_requested) {
    const bool was_leaving = running == keyboard_motion::leave;
    if (!request(m, latch_index)) return false;
    if (was_leaving) latch[leave_latch] = 0, leave_requested = false;
    return true;
  }
  // A pending request to leave starts the leave once per latch; cutting into a fall, the leave
  // starts from where the keyboard or key stands.
  void request_leave(double y, double drop) {
    const keyboard_motion before = running;
    if (request(keyboard_motion::leave, leave_latch) && before != keyboard_motion::none)
      finish_y = y - drop * (1 - ease(ease_back_inout, p));
  }
  // The end of a fall-in once its parameter has reached 1: resting at `y`. Returns whether it
  // landed this frame.
  bool land_if_done(double y) {
    if (p < 1) return false;
    p = 1;
    finish_y = y;
    running = keyboard_motion::none;
    return true;
  }
  void clear_latches() { latch = {0, 0, 0}; }
  // One frame of the leave motion: `y` falls from the resting height by up to `drop`. Returns
  // true on the frame it ends; then the motion is over and every latch is cleared.
  bool step_leave(double& y, double drop);
};

inline constexpr double fall_step = 0.035;
// A key falling in for a solve first reaches its place at this part of its fall (the bounce
// then takes it past and back): from there it looks ready and takes a tap where it is drawn.
inline constexpr double solve_key_ready_part = 0.37;
inline bool ready_for_solve_typing(const motion_state& m, bool landed) {
  return landed || (m.is(keyboard_motion::fall_for_solve) && m.p >= solve_key_ready_part);
}
inline constexpr double leave_step = 0.015;

inline bool motion_state::step_leave(double& y, double drop) {
  p -= leave_step;
  y = finish_y + drop * (1 - ease(ease_back_inout, p));
  if (p >= 0) return false;
  p = 0;
  running = keyboard_motion::none;
  clear_latches();
  return true;
}

}  // namespace wt
