#pragma once
#include "core/game_object.h"
#include "guess/shared.h"

namespace wt {

inline constexpr std::string_view countdown_sprite = "countdown_badge";

// The solve countdown: 60 steps of 60 frames, the first 100 frames after it was created; when
// it has run out the answer is submitted. A solve is open exactly while it exists; removing it
// removes OK, "Del", the cancel button and the Buy toggle.
enum class solve_countdown_timer { show = 0, tick = 1 };

class solve_countdown final : public GameObject {
  WT_KIND(solve_countdown)
 public:
  double time_left = 60;
  bool ran_out = false;  // it reached 0 and judged what was typed
  bool paused = false;   // the Buy toggle holds it; the charges popup freezes it through the turn flags
  idle_pulse pulse{0.8, 0.0075};

  void on_create() override;
  void on_destroy() override;
  void on_step() override;
  void on_alarm(int k) override;
  void on_draw(Canvas& c) override;
  void stop();
  // The buy mode or the charges popup holds it: neither tick nor submit falls due.
  bool frozen() const;
  bool run_out() const { return time_left <= 0; }
};

inline constexpr int countdown_steps = 60;
inline constexpr int countdown_first_tick = 100;
inline constexpr int countdown_tick = 60;

}  // namespace wt
