#pragma once
#include <string>

#include "core/game_object.h"
#include "guess/keyboard_motion.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view vowel_key_sprite = "key_vowel";

// One vowel key. It rides with the vowel keyboard; a tap buys its vowel (or types it during a
// solve). Bought once, it stays hidden for the rest of the round, on the solve keyboard too.
class vowel_key final : public GameObject {
  WT_KIND(vowel_key)
 public:
  std::string letter;
  bool active = false;
  bool buy_mode = false;  // the solve's Buy toggle is on: a tap buys, and the letter shows white
  bool show_for_purchase = false, show_for_solve = false, leave_requested = false;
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
  void buy();
};

}  // namespace wt
