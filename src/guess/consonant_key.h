#pragma once
#include <string>

#include "core/game_object.h"
#include "guess/keyboard_motion.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view consonant_key_sprite = "key_consonant";

// One of the 21 consonant keys. It rides with the consonant keyboard (same requests, its own
// heights) and takes a tap only while it rests on screen. Guessed once, it stays hidden for
// the rest of the round, on the solve keyboard too.
class consonant_key final : public GameObject {
  WT_KIND(consonant_key)
 public:
  std::string letter;
  bool active = false;  // resting on screen
  bool show_for_guess = false, show_for_solve = false, leave_requested = false;
  // Asked back for the solve while still leaving (the buy mode ended early): falls in again
  // once the leave is over, as the latch refuses a new fall until then.
  bool solve_after_leave = false;
  double start_y = 0;  // the creation height, which its resting height mirrors
  motion_state motion;
  key_breathing breathing;
  press_look look;

  // Takes a tap now: resting, or falling in for a solve and at its place once already.
  bool takes_input() const { return visible && ready_for_solve_typing(motion, active); }

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_release() override { look.release(*this); }
  void on_draw(Canvas& c) override;

 private:
  void guess();
  double key_scale() const;
};

}  // namespace wt
