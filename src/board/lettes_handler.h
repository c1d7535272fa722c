#pragma once
#include <functional>

#include "platform/instance.h"

namespace wt {

class Game;

// Spaces several uncoverings of one guess apart: each tile reached while the delay is raised
// flips 15 frames after the one before. Timer 0 puts the delay back to 1 once 20 frames pass
// without a tile being reached.
class lettes_handler final : public Instance {
  WT_KIND(lettes_handler)
 public:
  double alarm_count = 1;  // frames the next uncovered tile waits before it flips and pays

  // How a flip reads the wheel's `result`, the amount each uncovered letter pays. Empty until
  // the wheel hooks itself in; while it is empty, tiles pay nothing.
  std::function<double(Game&)> wheel_result;

  void on_alarm(int k) override;
  void on_draw(Canvas&) override {}
};

inline constexpr int lettes_handler_quiet_frames = 20;
inline constexpr double lettes_handler_spacing = 15;

}  // namespace wt
