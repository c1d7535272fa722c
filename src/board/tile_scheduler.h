#pragma once
#include <functional>

#include "core/game_object.h"

namespace wt {

class Game;

// Spaces several uncoverings of one guess apart: each tile reached while the delay is raised
// flips 15 frames after the one before. Its timer puts the delay back to 1 once 20 frames pass
// without a tile being reached.
enum class tile_scheduler_timer { quiet_delay_reset = 0 };

class tile_scheduler final : public GameObject {
  WT_KIND(tile_scheduler)
 public:
  double next_delay = 1;  // frames the next uncovered tile waits before it flips and pays

  void on_alarm(int k) override;
  void on_draw(Canvas&) override {}
};

inline constexpr int scheduler_quiet_frames = 20;
inline constexpr double scheduler_spacing = 15;

}  // namespace wt
