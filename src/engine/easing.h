#pragma once
// The numbered easing curves every animation of the game refers to by number.
namespace wt {

enum Ease : int {
  ease_linear = 0,
  ease_sine_in,
  ease_sine_out,
  ease_sine_inout,
  ease_quad_in,
  ease_quad_out,
  ease_quad_inout,
  ease_cubic_in,
  ease_cubic_out,
  ease_cubic_inout,
  ease_quart_in,
  ease_quart_out,
  ease_quart_inout,
  ease_quint_in,
  ease_quint_out,
  ease_quint_inout,
  ease_expo_in,
  ease_expo_out,
  ease_expo_inout,
  ease_circ_in,
  ease_circ_out,
  ease_circ_inout,
  ease_back_in,
  ease_back_out,
  ease_back_inout,
  ease_elastic_in,
  ease_elastic_out,
  ease_elastic_inout,
  ease_bounce_in,
  ease_bounce_out,
  ease_bounce_inout,
  ease_count
};

// Curve `curve` (0..30) at t. t <= 0 gives exactly 0 and t >= 1 exactly 1; an unknown curve is linear.
double ease(int curve, double t);

}  // namespace wt
