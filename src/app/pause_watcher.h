#pragma once
#include "core/game_object.h"

namespace wt {

// Watches the OS pause: writes the no-repeat lists when the game is sent away, and on coming
// back reports a session, reloads the lists and lets the buildings recount their payouts.
// Both the city screen and the wheel screen hold one. While it lives, the platform may also
// write the lists itself, at once, when the OS ends the app or sends it away between frames.
class pause_watcher final : public GameObject {
  WT_KIND(pause_watcher)
 public:
  bool paused = false;
  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_draw(Canvas&) override {}

 private:
  Platform* platform_ = nullptr;  // kept: on_destroy may run while the game itself is going away
};

}  // namespace wt
