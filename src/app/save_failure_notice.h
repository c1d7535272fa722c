#pragma once
#include "core/game_object.h"

namespace wt {

// Watches the player's files for writes that did not land (a full disk, a read-only folder).
// Run-long. While any is kept in memory it writes them again every few seconds, and the first
// time it happens in a run it tells the player with a short notice over the city, once.
class save_failure_notice final : public GameObject {
  WT_KIND(save_failure_notice)
 public:
  static constexpr int retry_frames = 180;  // 3 s between attempts
  static constexpr int shown_frames = 330;  // 5.5 s on screen, fades included
  static constexpr int fade_frames = 20;
  static constexpr double depth_over_everything = -1000;

  bool told = false;  // the notice has been shown in this run
  int showing = -1;   // frames the notice has been on screen, -1 when it is not
  int retry_in = -1;  // frames to the next attempt, -1 when nothing waits

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
};

}  // namespace wt
