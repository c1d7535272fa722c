#pragma once
#include "core/game_object.h"

namespace wt {

// The desktop stand-in network's video, drawn by the game over everything: a countdown to the
// video's end, then a close control. It swallows every tap while it lies there and goes away
// when the network reports the video closed.
class stand_in_video final : public GameObject {
  WT_KIND(stand_in_video)
 public:
  int frames_left = 0, frames_total = 0;
  InstanceId close_button = no_instance;

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;
  void on_destroy() override;
  int seconds_left() const;
};

}  // namespace wt
