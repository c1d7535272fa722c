#pragma once
// Small number helpers the canvas's drawing files share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace wt::canvas_numbers {

// A NaN or infinite position or scale (a division by zero upstream) draws nothing.
inline bool finite_all(std::initializer_list<double> v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

// An angle in degrees brought into [0, 360), as the turning code keeps it.
inline double normal_degrees(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360 : a;
}

inline std::uint8_t clamp_byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace wt::canvas_numbers
