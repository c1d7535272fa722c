/*
 * Eases a popup's scale upward, capping the curve's input at 1 so growth ends exactly at full
 * scale.
 */
#include "ads/video_popup_growth.h"

#include <algorithm>

#include "engine/easing.h"

namespace wt {

bool video_popup_growth::advance() {
  if (easing > 1) return false;
  easing += 0.05;
  scale = full_scale * ease(ease_sine_inout, std::min(easing, 1.0));
  return true;
}

}  // namespace wt
