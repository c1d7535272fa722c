#pragma once
// How both video popups grow in: 0.05 a frame along a sine curve to twice their size; their
// buttons grow with them at half the popup's scale.
namespace wt {

struct video_popup_growth {
  double easing = 0;
  double scale = 0;  // the popup's scale, 0 to 2
  // One frame of growth; false once it is done.
  bool advance();
  static constexpr double full_scale = 2;
};

}  // namespace wt
