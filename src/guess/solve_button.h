#pragma once
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view solve_button_sprite = "solve_button";

// The solve button: a tap (the player's, or the game's own for the last chance) opens the solve
// mode; both keyboards then come up for typing under a countdown. Drawn only at its shown depth.
enum class solve_button_timer {
  open_solve = 0,      // the frame after the tap
  keyboards_in = 1,    // bring the keyboards in
};

class solve_button final : public GameObject {
  WT_KIND(solve_button)
 public:
  bool pressed = false;  // kept in the turn state for the wheel
  enum class Motion { none, grow, shrink } motion = Motion::none;
  double p = 0;
  idle_pulse pulse;
  press_look look;

  void on_create() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_tap() override;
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
