/*
 * Maps a curve number and a progress t to an eased progress, without any stored state. The ends
 * are settled first, then a switch picks the formula, with bounce and elastic curves sharing the
 * two helpers. In-out curves are two halves that meet at t = 0.5.
 */
#include "engine/easing.h"

#include <cmath>
#include <numbers>

namespace wt {
namespace {

constexpr double pi = std::numbers::pi;

// Four parabolas of equal steepness, each shifted to its own low point and raised. Neighbours must
// meet at the borders: at t = 1 / 2.75 the first gives 1 and the second 0.25 + 0.75 = 1.
double bounce_out(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Penner's elastic curves with amplitude 1: period 0.3 for in and out, 0.3 * 1.5 for in-out.
double elastic_wave(double u, double p) { return std::sin((u - p / 4) * (2 * pi) / p); }

}  // namespace

double ease(int curve, double t) {
  // The ends are returned directly because some formulas miss them: expo-in at 0 would give 2^-10,
  // about 0.001.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (curve) {
    case ease_sine_in: return 1 - std::cos(t * pi / 2);
    case ease_sine_out: return std::sin(t * pi / 2);
    case ease_sine_inout: return -(std::cos(pi * t) - 1) / 2;
    case ease_quad_in: return t * t;
    case ease_quad_out: return t * (2 - t);
    case ease_quad_inout: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case ease_cubic_in: return t * t * t;
    case ease_cubic_out: {
      const double u = t - 1;
      return u * u * u + 1;
    }
    case ease_cubic_inout: {
      if (t < 0.5) return 4 * t * t * t;
      // u runs from -1 to 0 over the second half: t = 0.75 gives u = -0.5 and the result 0.9375.
      const double u = 2 * t - 2;
      return u * u * u / 2 + 1;
    }
    case ease_quart_in: return t * t * t * t;
    case ease_quart_out: {
      const double u = t - 1;
      return 1 - u * u * u * u;
    }
    case ease_quart_inout: {
      if (t < 0.5) return 8 * t * t * t * t;
      const double u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case ease_quint_in: return t * t * t * t * t;
    case ease_quint_out: {
      const double u = t - 1;
      return u * u * u * u * u + 1;
    }
    case ease_quint_inout: {
      if (t < 0.5) return 16 * t * t * t * t * t;
      const double u = 2 * t - 2;
      return u * u * u * u * u / 2 + 1;
    }
    case ease_expo_in: return std::pow(2, 10 * (t - 1));
    case ease_expo_out: return 1 - std::pow(2, -10 * t);
    case ease_expo_inout:
      if (t < 0.5) return std::pow(2, 20 * t - 10) / 2;
      return (2 - std::pow(2, -20 * t + 10)) / 2;
    case ease_circ_in: return 1 - std::sqrt(1 - t * t);
    case ease_circ_out: {
      const double u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case ease_circ_inout:
      if (t < 0.5) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
      return (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
    // s sets how far the curve pulls back: t = 0.5 gives about -0.088, so callers must accept
    // results outside 0 to 1.
    case ease_back_in: {
      constexpr double s = 1.70158;
      return t * t * ((s + 1) * t - s);
    }
    case ease_back_out: {
      constexpr double s = 1.70158;
      const double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case ease_back_inout: {
      constexpr double s = 2.5949095;
      const double u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      const double v = u - 2;
      return (v * v * ((s + 1) * v + s) + 2) / 2;
    }
    // The wave is -1 at u = 0, so this curve arrives at 1 and elastic-out leaves from 0.
    case ease_elastic_in: return -(std::pow(2, 10 * (t - 1)) * elastic_wave(t - 1, 0.3));
    case ease_elastic_out: return std::pow(2, -10 * t) * elastic_wave(t, 0.3) + 1;
    case ease_elastic_inout: {
      constexpr double p = 0.3 * 1.5;
      const double u = 2 * t - 1;
      // Both halves give 0.5 at u = 0, so there is no jump in the middle.
      if (u < 0) return -0.5 * std::pow(2, 10 * u) * elastic_wave(u, p);
      return 0.5 * std::pow(2, -10 * u) * elastic_wave(u, p) + 1;
    }
    // Bounce-in is bounce-out reversed in time and turned upside down; the in-out form plays each
    // at half height.
    case ease_bounce_in: return 1 - bounce_out(1 - t);
    case ease_bounce_out: return bounce_out(t);
    case ease_bounce_inout:
      if (t < 0.5) return (1 - bounce_out(1 - 2 * t)) / 2;
      return (1 + bounce_out(2 * t - 1)) / 2;
    // Linear and unknown curve numbers both end here.
    default: return t;
  }
}

}  // namespace wt
