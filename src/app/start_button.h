#pragma once
#include "app/start_screen.h"

namespace wt {

// The start screen's breathing button (acts at once). On creation it puts the three legal
// links side by side below itself. A tap has every building check its badge again on the next
// frame and removes the start screen, its links and itself: the city is then in play, or the
// wheel screen when the last run left a round unfinished.
class start_button final : public GameObject {
  WT_KIND(start_button)
 public:
  breathing_pulse pulse;
  static constexpr const char* sprite_name = "start_button";
  static constexpr const char* label_key = "startgame";
  static constexpr double creation_scale = 2;
  static constexpr double fallback_height = 100;
  // The links' row: this far below the button's centre, 1.5 link widths apart.
  static constexpr double links_below = 205;

  void on_create() override;
  void on_step() override;
  void on_tap() override;
  void on_draw(Canvas& c) override;

 private:
  // A round snapshot left by the last run: the wheel screen puts the round back.
  void resume_kept_round();
};

}  // namespace wt
