#pragma once
#include "core/game_object.h"
#include "city/refusal_shake.h"
#include "guess/shared.h"

namespace wt {

// "OK" of the solve mode: submits the answer once every open tile holds a letter (until then it
// looks inactive and a tap is refused; the countdown running out still judges what is there).
// Also created unseen to check a word that guessed letters have completed.
enum class answer_button_timer {
  decide = 0,  // the round is decided (won or lost), one frame after the check
};

class answer_button final : public GameObject {
  WT_KIND(answer_button)
 public:
  idle_pulse pulse{0.85, 0.001};
  // Set by the vowel keyboard that brings it: it rides below the keyboard, this far off its middle.
  bool below_keyboard = false;
  double keyboard_dx = 0;
  press_look look;
  bool right = false;
  refusal_shake shake;

  // Every open tile of the board holds a typed letter.
  bool answer_complete() const;
  // Checks as soon as every uncovered tile has paid (a word completed by a guess: the last
  // tiles pay after the letters have landed, and the round is judged on its whole money).
  void check_once_tiles_paid() { check_when_paid_ = true; }

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
  void on_release() override { look.release(*this); }
  void on_draw(Canvas& c) override;
  void check();

 private:
  bool check_when_paid_ = false;
};

}  // namespace wt
