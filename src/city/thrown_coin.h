#pragma once
#include "core/game_object.h"
#include "engine/motion.h"

namespace wt {

// A coin a standing character throws: it follows one of four short arcs from the top of the
// character at 5 units a frame, fades by 0.005 a frame and is removed at the arc's end. It is
// decoration only and adds no money.
class thrown_coin final : public GameObject {
  WT_KIND(thrown_coin)
 public:
  explicit thrown_coin(int path_number) : path(path_number) {}
  int path = 0;  // 0..3
  PathFollower follower;

  static constexpr double speed = 5;
  static constexpr double fade = 0.005;

  void on_create() override;
  void on_step() override;
};

// The four coin arcs, relative to their starting point.
const MotionPath& coin_path(int n);

}  // namespace wt
