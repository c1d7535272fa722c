#pragma once
// Geometry whose bits are the same on every processor and C library. std::hypot is not: glibc
// gives a different last bit on x86-64 and on aarch64 in about one call in eight, enough for a
// seeded run to part ways. Only correctly rounded operations are used here (IEEE 754 fixes the
// result of +, * and sqrt), and the build keeps the compiler from fusing them
// (-ffp-contract=off, CMakeLists.txt).
#include <algorithm>
#include <cmath>
#include <limits>

namespace wt {

// sqrt(x² + y²), in place of std::hypot. Where the squares would overflow or vanish, both sides are scaled by a power
// of two first, which is exact.
inline double portable_hypot(double x, double y) {
  x = std::fabs(x);
  y = std::fabs(y);
  if (std::isinf(x) || std::isinf(y)) return std::numeric_limits<double>::infinity();
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  const double big = std::max(x, y);
  double scale = 1;
  if (big > 0x1p500) scale = 0x1p-600;
  else if (big < 0x1p-500) scale = 0x1p600;
  x *= scale;
  y *= scale;
  return std::sqrt(x * x + y * y) / scale;
}

}  // namespace wt
