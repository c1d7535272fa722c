#pragma once
#include "city/refusal_shake.h"
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view solve_button_sprite = "solve_button";

// The solve button: a tap (the player's, or the game's own for the last chance) opens the solve
// mode; both keyboards then come up for typing under a countdown. Drawn only at its shown depth.
enum class solve_button_timer {
  open_solve = 0,    // the frame after the tap
  keyboards_in = 1,  // bring the keyboards in
};

class solve_button final : public GameObject {
  WT_KIND(solve_button)
 public:
  bool pressed = false;  // kept in the turn state for the wheel
  enum class Motion { none, grow, shrink } motion = Motion::none;
  double p = 0;
  idle_pulse pulse;
  press_look look;
  refusal_shake shake;  // a tap while the wheel turns, letters fly or a keyboard waits

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  // A player's tap: one the turn cannot take now shakes the button with the "wrong" sound.
  void on_tap() override;
  enum class tap_outcome { taken, refused, ignored };
  // The tap itself, as the game's own last-chance tap runs it too (without the shake).
  tap_outcome run_tap();
  void on_release() override { look.release(*this); }
  void on_draw(Canvas& c) override;

  void grow_in();
  void shrink_away();
  void set_pressed(bool v);
  bool hidden() const { return depth > 0; }

 private:
  void open_solve();
  void bring_keyboards_in();
};

}  // namespace wt
