#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "core/game_object.h"
#include "guess/keyboard_motion.h"

namespace wt {

// The consonant keyboard: the panel under the 21 consonant keys. It falls in for a guess (after
// a stop on an amount) or for typing a solution, and leaves again; its keys follow it with the
// same requests. Its typing position and the flags the wheel reads live in the turn state.
enum class consonant_keyboard_timer {
  ready_to_spin = 0,  // one frame after the leave, the wheel may spin again
};

class consonant_keyboard final : public GameObject {
  WT_KIND(consonant_keyboard)
 public:
  bool show_for_guess = false;  // request: fall in for a guess; cleared when landed
  bool leave_requested = false;
  double typing_position = 0;  // index into the board from which the next typed letter looks
  motion_state motion;
  bool solve_after_leave = false;  // as the keys' flag of the same name
  bool passed_board = false;       // this fall-in has handed the amount banner over

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;
  // The computer keyboard: a letter acts as a tap on its key, Enter on OK, Delete on "Del".
  void on_key(std::string_view key) override;

  // Requests, as the turn makes them: the keyboard and every key.
  void request_guess();
  void request_solve();
  void request_leave();
  bool in_solve_mode() const;
  bool falling_for_guess() const { return motion.is(keyboard_motion::fall_for_guess); }
  double scale() const;

 private:
  void land();
  void end_leave();
  void type_ahead();
  // Frames a letter typed ahead waits for its key: the solve opens in about 60 frames and its
  // keys take input about 12 later.
  static constexpr int typed_ahead_patience = 150;
  std::deque<std::string> typed_ahead_;
  int typed_ahead_wait_ = 0;
};

// A solve is open and not judged yet: a keyboard asked back for it during a leave falls in.
bool solve_still_wants_keyboards(const Game& game);

}  // namespace wt
