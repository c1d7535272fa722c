#pragma once
#include "core/game_object.h"

namespace wt {

// The pause popup: slides in from above to the screen centre with a small overshoot, holds the
// music and effects switches, the legal links (which follow the music switch) and its close
// button; the close button slides it out upwards, and the close button's removal removes the
// popup with everything on it.
class pause_popup final : public GameObject {
  WT_KIND(pause_popup)
 public:
  enum class Phase { sliding_in, open, sliding_out };
  Phase phase = Phase::sliding_in;
  double easing = 0;
  InstanceId close_button = no_instance;

  static constexpr double creation_scale = 2;
  static constexpr double slide_step = 0.025;
  static constexpr double switch_rise = 200;  // the switches' centre above the popup's
  static constexpr double switch_gap = 25;    // from the centre line to a switch's edge
  static constexpr double logo_scale = 0.42;
  static constexpr double logo_above_bottom = 112;

  double half_width() const;
  double half_height() const;
  void start_slide_out();

  void on_create() override;
  void on_step() override;
  void on_draw(Canvas& c) override;

 private:
  void place_controls();
};

}  // namespace wt
