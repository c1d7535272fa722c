#pragma once
#include "core/palette.h"
#include "engine/canvas.h"
#include "engine/easing.h"

namespace wt {

// The breathing of the two head-up displays: an idle pulse between 0.85 and 1, and a bump
// from 0.7 back to 1 that ends in the idle pulse. The scale is sine in-out of the parameter.
struct HudPulse {
  double easing = 1;
  bool bumping = false;
  bool falling = true;
  int bumps = 0;  // how many bumps it has had this round

  void bump() {
    ++bumps;
    easing = 0.7;
    bumping = true;
  }
  void restart() {
    easing = 1;
    bumping = false;
    falling = true;
  }
  // One frame; true on the frame a bump ends.
  bool step() {
    if (bumping) {
      easing += 0.015;
      if (easing > 1) {
        restart();
        easing -= 0.001;  // this frame's idle step, as the other display takes its own
        return true;
      }
      return false;
    }
    if (falling) {
      easing -= 0.001;
      if (easing <= 0.85) falling = false;
    } else {
      easing += 0.001;
      if (easing >= 1) falling = true;
    }
    return false;
  }
  double scale() const { return ease(ease_sine_inout, easing); }
};

// The big number of a head-up display (moves left, round money), at the display's scale.
inline TextStyle hud_number_style(double scale) {
  TextStyle st;
  st.font = Font::heading;
  st.color = palette::hud_orange;
  st.scale = scale;
  st.effect = TextEffect::outline;
  st.effect_color = Color{60, 8, 50};
  st.effect_size = 4;
  return st;
}

}  // namespace wt
