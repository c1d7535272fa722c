#include "platform/sdl/turning_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wt {
namespace {

// Four 8-bit channels spread over four 16-bit lanes, so one multiplication weighs all of them.
constexpr std::uint64_t lanes = 0x00FF00FF00FF00FFull;

inline std::uint64_t spread(std::uint32_t p) {
  std::uint64_t x = p;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  return (x | (x << 8)) & lanes;
}

inline std::uint32_t gather(std::uint64_t x) {
  x &= lanes;
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<std::uint32_t>(x | (x >> 16));
}

// a × (256 - f) + b × f over 256 in every lane; no lane exceeds 255 × 256.
[[maybe_unused]] inline std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint32_t f) {
  return ((a * (256 - f) + b * f) >> 8) & lanes;
}

// The bilinear mix of four neighbours with 8-bit fractions fx, fy.
inline std::uint32_t bilinear(const std::uint32_t* q, int stride, std::uint32_t fx, std::uint32_t fy) {
#if defined(__SSE2__)
  // Both rows at once: each neighbour pair in 16-bit lanes, weighted, the halves added.
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + stride)), zero);
  const auto wx = static_cast<short>(fx), wx0 = static_cast<short>(256 - fx);
  const __m128i weights_x = _mm_set_epi16(wx, wx, wx, wx, wx0, wx0, wx0, wx0);
  const __m128i t = _mm_mullo_epi16(top, weights_x), b = _mm_mullo_epi16(bottom, weights_x);
  // Low halves: the top row's mix (x 256); high halves: the bottom row's.
  const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(t, b), _mm_unpackhi_epi64(t, b)), 8);
  const auto wy = static_cast<short>(fy), wy0 = static_cast<short>(256 - fy);
  const __m128i v = _mm_mullo_epi16(rows, _mm_set_epi16(wy, wy, wy, wy, wy0, wy0, wy0, wy0));
  const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
#else
  return gather(mix(mix(spread(q[0]), spread(q[1]), fx), mix(spread(q[stride]), spread(q[stride + 1]), fx), fy));
#endif
}

// Premultiplied source over the target pixel; x / 255 is (x + 1 + (x >> 8)) >> 8 for x up to
// 255 × 255.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t keep = 255 - (s >> 24);
  const std::uint64_t x = spread(d) * keep;
  return gather((x + 0x0001000100010001ull + ((x >> 8) & lanes)) >> 8) + s;
}

// Each premultiplied channel times its factor (0 ... 256, 256 keeping it): a translucent or
// tinted image. The alpha's factor is the largest, so no channel outgrows the alpha.
inline std::uint32_t tinted(std::uint32_t p, const std::uint32_t (&f)[4]) {
  return ((p >> 24) * f[3] >> 8) << 24 | (((p >> 16) & 0xFF) * f[2] >> 8) << 16 | (((p >> 8) & 0xFF) * f[1] >> 8) << 8 |
         ((p & 0xFF) * f[0] >> 8);
}
inline std::uint32_t faded(std::uint32_t p, std::uint32_t f) { return gather((spread(p) * f) >> 8); }

// The columns [lo, hi] of a row for which a + x·d lies in [0, limit); `inverse` is 1 / d, or
// 0 when d is too small to divide by.
bool columns(double a, double inverse, double limit, double& lo, double& hi) {
  if (inverse == 0) return a >= 0 && a < limit;
  double x0 = -a * inverse, x1 = (limit - a) * inverse;
  if (x0 > x1) std::swap(x0, x1);
  lo = std::max(lo, x0);
  hi = std::min(hi, x1);
  return lo <= hi;
}

inline std::int64_t fixed(double v) { return static_cast<std::int64_t>(std::floor(v * 65536 + 0.5)); }

// Source over target for `n` premultiplied pixels in a row, each first weighed by `f` (blue,
// green, red, alpha factors of 0 ... 256) unless `plain`. The same arithmetic as `over` and
// `tinted`, four pixels at a time.
void blend_span(const std::uint32_t* from, std::uint32_t* to, int n, bool plain, const std::uint32_t (&f)[4]) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), all = _mm_set1_epi16(255);
  const __m128i factors = _mm_set_epi16(static_cast<short>(f[3]), static_cast<short>(f[2]), static_cast<short>(f[1]),
                                        static_cast<short>(f[0]), static_cast<short>(f[3]), static_cast<short>(f[2]),
                                        static_cast<short>(f[1]), static_cast<short>(f[0]));
  const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    if (!plain) {
      const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors), 8);
      const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors), 8);
      s = _mm_packus_epi16(lo, hi);
    }
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_bytes), zero));
    if (mask == 0xFFFF) continue;  // all four transparent
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha_bytes), alpha_bytes)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), s);  // all four opaque
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
    auto half = [&](__m128i s16, __m128i d16) {
      // Each pixel's alpha into all four of its lanes, then 255 - alpha.
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      const __m128i x = _mm_mullo_epi16(d16, _mm_sub_epi16(all, a));
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    const __m128i kept = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                          half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_add_epi8(kept, s));
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t p = plain ? from[i] : tinted(from[i], f), a = p >> 24;
    if (a == 255) to[i] = p;
    else if (a) to[i] = over(p, to[i]);
  }
}

// An unturned image from its nearest pixels: each target column and row maps to one source
// column and row, so a row is a run of source pixels (contiguous at scale 1) blended at once.
long unturned_blit(const TurnSource& src, const Turn& t, const TurnTarget& dst) {
  const double kx = t.scale, ky = t.scale_y > 0 ? t.scale_y : t.scale;
  // Target pixel X shows source column floor((X + 0.5 - x) / k + pivot_x), when that is inside.
  auto first_inside = [](double at, double pivot, double k) {
    return static_cast<int>(std::ceil(at - pivot * k - 0.5 - 1e-9));
  };
  auto source_of = [](int target, double at, double pivot, double k) {
    return static_cast<int>(std::floor((target + 0.5 - at) / k + pivot));
  };
  auto column = [&](int x) { return source_of(x, t.x, t.pivot_x, kx); };
  auto row_of = [&](int y) { return source_of(y, t.y, t.pivot_y, ky); };
  int xa = std::max(dst.left(), first_inside(t.x, t.pivot_x, kx) - 1);
  int xb = std::min(dst.right() - 1, first_inside(t.x, t.pivot_x - src.w, kx) + 1);
  int ya = std::max(dst.top(), first_inside(t.y, t.pivot_y, ky) - 1);
  int yb = std::min(dst.bottom() - 1, first_inside(t.y, t.pivot_y - src.h, ky) + 1);
  while (xa <= xb && column(xa) < 0) ++xa;
  while (xa <= xb && column(xb) >= src.w) --xb;
  while (ya <= yb && row_of(ya) < 0) ++ya;
  while (ya <= yb && row_of(yb) >= src.h) --yb;
  if (xa > xb || ya > yb) return 0;
  const int n = xb - xa + 1, sw = src.w + 2;
  const int c0 = column(xa);
  // At scale 1 the columns follow each other; otherwise each row is gathered first.
  const bool contiguous = column(xb) - c0 == n - 1;
  thread_local std::vector<int> cols;
  thread_local std::vector<std::uint32_t> row;
  if (!contiguous) {
    cols.resize(static_cast<std::size_t>(n));
    row.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) cols[static_cast<std::size_t>(i)] = column(xa + i);
  }
  auto factor = [](std::uint32_t v) { return v == 255 ? 256u : v; };
  const std::uint32_t fade = factor(t.alpha);
  const std::uint32_t f[4] = {factor(t.b) * fade >> 8, factor(t.g) * fade >> 8, factor(t.r) * fade >> 8, fade};
  const bool plain = t.alpha == 255 && t.r == 255 && t.g == 255 && t.b == 255;
  int gathered = -1;
  for (int y = ya; y <= yb; ++y) {
    const int sy = row_of(y);
    const std::uint32_t* from = src.px.data() + static_cast<std::ptrdiff_t>(sy + 1) * sw + 1;
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.px) +
                                                static_cast<std::ptrdiff_t>(y) * dst.pitch) +
               xa;
    if (contiguous) {
      blend_span(from + c0, to, n, plain, f);
      continue;
    }
    if (gathered != sy) {  // an enlarged image repeats its rows
      for (int i = 0; i < n; ++i) row[static_cast<std::size_t>(i)] = from[cols[static_cast<std::size_t>(i)]];
      gathered = sy;
    }
    blend_span(row.data(), to, n, plain, f);
  }
  return static_cast<long>(n) * (yb - ya + 1);
}

}  // namespace

TurnSource make_turn_source(const void* argb, int pitch, int w, int h) {
  TurnSource s;
  if (!argb || w <= 0 || h <= 0) return s;
  s.w = w;
  s.h = h;
  const int sw = w + 2;
  s.px.assign(static_cast<std::size_t>(sw) * static_cast<std::size_t>(h + 2), 0);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb) +
                                                             static_cast<std::ptrdiff_t>(y) * pitch);
    std::uint32_t* out = s.px.data() + static_cast<std::size_t>(y + 1) * sw + 1;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x], a = p >> 24;
      if (a == 255 || a == 0) {
        out[x] = a ? p : 0;
        continue;
      }
      auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
    }
  }
  return s;
}

void set_reach(TurnSource& s, double pivot_x, double pivot_y) {
  if (s.reach_x == pivot_x && s.reach_y == pivot_y) return;
  double far2 = 0;
  const int sw = s.w + 2;
  for (int y = 0; y < s.h; ++y) {
    const std::uint32_t* row = s.px.data() + static_cast<std::size_t>(y + 1) * sw + 1;
    const double dy = y + 0.5 - pivot_y;
    for (int x = 0; x < s.w; ++x)
      if (row[x]) {
        const double dx = x + 0.5 - pivot_x;
        far2 = std::max(far2, dx * dx + dy * dy);
      }
  }
  s.reach_x = pivot_x;
  s.reach_y = pivot_y;
  s.reach = std::sqrt(far2) + 0.75;  // the farthest pixel's corner
}

long turn_blit(const TurnSource& src, const Turn& t, const TurnTarget& dst) {
  if (src.empty() || !dst.px || t.scale <= 0 || t.alpha == 0 || !std::isfinite(t.angle + t.x + t.y + t.scale)) return 0;
  if (t.angle == 0 && !t.smooth) return unturned_blit(src, t, dst);
  if (t.scale_y > 0 && t.scale_y != t.scale) return 0;  // stretched, only unturned and unfiltered
  const double rad = t.angle * std::numbers::pi / 180, c = std::cos(rad), s = std::sin(rad), k = t.scale;
  // A target pixel's centre (X + 0.5, Y + 0.5) comes from image point u = (dx·c − dy·s) / k +
  // pivot, v = (dx·s + dy·c) / k + pivot (dx, dy from the pivot's place; y points down). In the
  // bordered image the filter's top-left sample is at u + 0.5: it has to stay in [0, w + 1).
  const double du = c / k, dv = s / k;
  const double lim_u = src.w + 1, lim_v = src.h + 1;
  // Rows and columns the image can reach at all: its farthest pixel from the pivot, turned.
  const double corner_reach =
      std::hypot(std::max(t.pivot_x, src.w - t.pivot_x), std::max(t.pivot_y, src.h - t.pivot_y));
  // The circle is worth its square root a row only when it cuts off corners (a round face).
  const bool round = src.reach_x == t.pivot_x && src.reach_y == t.pivot_y && src.reach < 0.9 * corner_reach;
  const double reach = (round ? src.reach : corner_reach) * k + 1.5;
  const double inverse_u = std::abs(du) < 1e-12 ? 0 : 1 / du, inverse_v = std::abs(dv) < 1e-12 ? 0 : 1 / dv;
  // And the rows of the turned rectangle's corners, which bound a long text more tightly.
  double corner_top = 1e30, corner_bottom = -1e30;
  for (const auto& [cu, cv] :
       {std::pair{-1.0, -1.0}, {src.w + 1.0, -1.0}, {-1.0, src.h + 1.0}, {src.w + 1.0, src.h + 1.0}}) {
    const double y = t.y + (-(cu - t.pivot_x) * s + (cv - t.pivot_y) * c) * k;
    corner_top = std::min(corner_top, y), corner_bottom = std::max(corner_bottom, y);
  }
  const int y_first = std::max(dst.top(), static_cast<int>(std::floor(std::max(t.y - reach, corner_top))));
  const int y_last = std::min(dst.bottom() - 1, static_cast<int>(std::ceil(std::min(t.y + reach, corner_bottom))));
  // Each row's span is worked out over the whole row and only then clipped: its fixed-point
  // start depends on where the span begins.
  const int clip_a = dst.left(), clip_b = dst.right() - 1;
  const int sw = src.w + 2;
  const std::uint32_t* base = src.px.data();
  const bool white = t.r == 255 && t.g == 255 && t.b == 255, plain = white && t.alpha == 255;
  auto factor = [](std::uint32_t v) { return v == 255 ? 256u : v; };
  const std::uint32_t fade = factor(t.alpha);
  const std::uint32_t tint[4] = {factor(t.b) * fade >> 8, factor(t.g) * fade >> 8, factor(t.r) * fade >> 8, fade};
  // Each row's span and its fixed-point start (16 fraction bits), worked out first. The
  // pixels are then filled in blocks of a few rows and columns: a turned row walks across many
  // rows of the image, and a block keeps the rows it reads in the cache.
  struct Span {
    int xa = 1, xb = 0;
    std::int32_t u = 0, v = 0;
  };
  thread_local std::vector<Span> spans;
  spans.assign(static_cast<std::size_t>(std::max(0, y_last - y_first + 1)), Span{});
  const std::int64_t step_u = std::llround(du * 65536), step_v = std::llround(dv * 65536);
  const std::int64_t max_u = static_cast<std::int64_t>(lim_u * 65536), max_v = static_cast<std::int64_t>(lim_v * 65536);
  int x_min = dst.w, x_max = -1;
  for (int y = y_first; y <= y_last; ++y) {
    const double dy = y + 0.5 - t.y;
    double lo = 0, hi = dst.w - 1;
    if (round) {
      if (std::abs(dy) > reach) continue;
      const double half = std::sqrt(reach * reach - dy * dy);
      lo = std::max(lo, t.x - half - 0.5);
      hi = std::min(hi, t.x + half - 0.5);
    }
    const double au = (0.5 - t.x) * du - dy * s / k + t.pivot_x + 0.5;
    const double av = (0.5 - t.x) * dv + dy * c / k + t.pivot_y + 0.5;
    if (!columns(au, inverse_u, lim_u, lo, hi) || !columns(av, inverse_v, lim_v, lo, hi)) continue;
    int xa = static_cast<int>(std::ceil(lo)), xb = static_cast<int>(std::floor(hi));
    // The rounding of the steps drifts by far less than a pixel over a row; the ends are
    // checked in the arithmetic actually used, and since it is linear, every column in
    // between is inside too.
    std::int64_t u0 = 0, v0 = 0;
    for (int tries = 0; xa <= xb; ++tries) {
      u0 = fixed(au + xa * du), v0 = fixed(av + xa * dv);
      const std::int64_t u1 = u0 + (xb - xa) * step_u, v1 = v0 + (xb - xa) * step_v;
      const bool a_in = u0 >= 0 && u0 < max_u && v0 >= 0 && v0 < max_v;
      const bool b_in = u1 >= 0 && u1 < max_u && v1 >= 0 && v1 < max_v;
      if (a_in && b_in) break;
      if (!a_in) ++xa;
      if (!b_in) --xb;
      if (tries > 8) xa = xb + 1;
    }
    if (xa > xb) continue;
    spans[static_cast<std::size_t>(y - y_first)] =
        Span{xa, xb, static_cast<std::int32_t>(u0), static_cast<std::int32_t>(v0)};
    x_min = std::min(x_min, xa);
    x_max = std::max(x_max, xb);
  }
  const auto su = static_cast<std::int32_t>(step_u), sv = static_cast<std::int32_t>(step_v);
  constexpr int block_rows = 32, block_cols = 64;
  long written = 0;
  // One loop per filter and tint, so the innermost loop has no choice left to make.
  auto fill = [&]<bool smooth, int tint_kind>() {
    for (int y0 = y_first; y0 <= y_last; y0 += block_rows)
      for (int x0 = x_min; x0 <= x_max; x0 += block_cols)
        for (int y = y0; y <= std::min(y_last, y0 + block_rows - 1); ++y) {
          const Span& sp = spans[static_cast<std::size_t>(y - y_first)];
          const int xa = std::max({sp.xa, x0, clip_a}), xb = std::min({sp.xb, x0 + block_cols - 1, clip_b});
          if (xa > xb) continue;
          auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.px) +
                                                       static_cast<std::ptrdiff_t>(y) * dst.pitch);
          auto u = static_cast<std::int32_t>(sp.u + (xa - sp.xa) * su),
               v = static_cast<std::int32_t>(sp.v + (xa - sp.xa) * sv);
          written += xb - xa + 1;
          for (int x = xa; x <= xb; ++x, u += su, v += sv) {
            std::uint32_t p;
            if constexpr (smooth) {
              const std::uint32_t* q = base + static_cast<std::ptrdiff_t>(v >> 16) * sw + (u >> 16);
              const std::uint32_t q0 = q[0], q1 = q[1], q2 = q[sw], q3 = q[sw + 1];
              if ((q0 | q1 | q2 | q3) == 0) continue;  // the empty corners of a round image
              // Inside a flat colour the mix is that colour exactly: most of a wheel's face.
              if (q0 == q1 && q0 == q2 && q0 == q3) p = q0;
              else
                p = bilinear(q, sw, (static_cast<std::uint32_t>(u) >> 8) & 0xFF,
                             (static_cast<std::uint32_t>(v) >> 8) & 0xFF);
            } else {
              p = base[static_cast<std::ptrdiff_t>((v + 0x8000) >> 16) * sw + ((u + 0x8000) >> 16)];
            }
            if constexpr (tint_kind == 1) p = faded(p, fade);
            if constexpr (tint_kind == 2) p = tinted(p, tint);
            const std::uint32_t a = p >> 24;
            if (a == 255) out[x] = p;
            else if (a) out[x] = over(p, out[x]);
          }
        }
  };
  const int tint_kind = plain ? 0 : white ? 1 : 2;
  if (t.smooth) {
    if (tint_kind == 0) fill.template operator()<true, 0>();
    else if (tint_kind == 1) fill.template operator()<true, 1>();
    else fill.template operator()<true, 2>();
  } else {
    if (tint_kind == 0) fill.template operator()<false, 0>();
    else if (tint_kind == 1) fill.template operator()<false, 1>();
    else fill.template operator()<false, 2>();
  }
  return written;
}

bool same_turn(const Turn& a, const Turn& b) {
  return a.pivot_x == b.pivot_x && a.pivot_y == b.pivot_y && a.x == b.x && a.y == b.y && a.angle == b.angle &&
         a.scale == b.scale && a.scale_y == b.scale_y && a.alpha == b.alpha && a.r == b.r && a.g == b.g && a.b == b.b &&
         a.smooth == b.smooth;
}

void begin_turned(const TurnSource& src, const Turn& t, int target_w, int target_h, TurnedImage& out) {
  out.turn = t;
  out.rows.clear();
  out.runs.clear();
  out.rows_made = 0;
  const double reach =
      (src.reach_x == t.pivot_x && src.reach_y == t.pivot_y
           ? src.reach
           : std::hypot(std::max(t.pivot_x, src.w - t.pivot_x), std::max(t.pivot_y, src.h - t.pivot_y))) *
          t.scale +
      2;
  // The box: within the reach about the pivot, and within the turned corners of the image (a
  // wedge turned about its tip covers far less than the circle it sweeps).
  const double rad = t.angle * std::numbers::pi / 180, c = std::cos(rad), s = std::sin(rad);
  double left = t.x - reach, right = t.x + reach, top = t.y - reach, bottom = t.y + reach;
  double cl = 1e30, cr = -1e30, ct = 1e30, cb = -1e30;
  for (const auto& [cu, cv] :
       {std::pair{-1.0, -1.0}, {src.w + 1.0, -1.0}, {-1.0, src.h + 1.0}, {src.w + 1.0, src.h + 1.0}}) {
    const double du = (cu - t.pivot_x) * t.scale, dv = (cv - t.pivot_y) * t.scale;
    const double x = t.x + du * c + dv * s, y = t.y - du * s + dv * c;
    cl = std::min(cl, x), cr = std::max(cr, x), ct = std::min(ct, y), cb = std::max(cb, y);
  }
  left = std::max(left, cl - 1), right = std::min(right, cr + 1), top = std::max(top, ct - 1),
  bottom = std::min(bottom, cb + 1);
  out.x0 = std::max(0, static_cast<int>(std::floor(left)));
  out.y0 = std::max(0, static_cast<int>(std::floor(top)));
  out.w = std::max(0, std::min(target_w, static_cast<int>(std::ceil(right))) - out.x0);
  out.h = std::max(0, std::min(target_h, static_cast<int>(std::ceil(bottom))) - out.y0);
  if (out.w == 0 || out.h == 0) out.w = out.h = 0;  // off the target: an empty image, no rows to draw
  out.px.assign(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h), 0);
  out.rows.resize(static_cast<std::size_t>(out.h));
}

bool turn_more(const TurnSource& src, TurnedImage& out, int rows) {
  if (out.complete()) return true;
  const int y_from = out.rows_made, y_to = std::min(out.h, out.rows_made + std::max(1, rows));
  // Over transparent pixels, source over leaves the source itself; a clipped blit gives the
  // rows inside the clip exactly as the whole one would.
  Turn local = out.turn;
  local.x -= out.x0;
  local.y -= out.y0;
  TurnTarget band{out.px.data(), out.w * 4, out.w, out.h};
  band.y0 = y_from;
  band.y1 = y_to;
  turn_blit(src, local, band);
  constexpr int shortest_run = 8;  // shorter opaque stretches are not worth a copy of their own
  for (int y = y_from; y < y_to; ++y) {
    const std::uint32_t* row = out.px.data() + static_cast<std::size_t>(y) * out.w;
    TurnedImage::Row& r = out.rows[static_cast<std::size_t>(y)];
    r.runs = out.runs.size();
    int x = 0;
    while (x < out.w && row[x] == 0) ++x;
    r.first = x;
    int last = out.w - 1;
    while (last >= x && row[last] == 0) --last;
    r.last = last;
    while (x <= last) {
      if ((row[x] >> 24) != 255) {
        ++x;
        continue;
      }
      int end = x;
      while (end <= last && (row[end] >> 24) == 255) ++end;
      if (end - x >= shortest_run) out.runs.push_back({x, end});
      x = end;
    }
    r.run_count = out.runs.size() - r.runs;
  }
  out.rows_made = y_to;
  return out.complete();
}

void make_turned(const TurnSource& src, const Turn& t, int target_w, int target_h, TurnedImage& out) {
  begin_turned(src, t, target_w, target_h, out);
  turn_more(src, out, out.h);
}

void draw_turned(const TurnedImage& img, const TurnTarget& dst) {
  // The stretches between opaque runs (a translucent glow is nearly all of it), four pixels
  // at a time.
  static constexpr std::uint32_t unweighed[4] = {256, 256, 256, 256};
  auto blend = [](const std::uint32_t* from, std::uint32_t* to, int n) {
    if (n > 0) blend_span(from, to, n, true, unweighed);
  };
  // Rows and columns of the image inside the target's clip.
  const int y_from = std::max(0, dst.top() - img.y0), y_to = std::min(img.h, dst.bottom() - img.y0);
  const int x_from = std::max(0, dst.left() - img.x0), x_to = std::min(img.w, dst.right() - img.x0);
  for (int y = y_from; y < y_to; ++y) {
    const TurnedImage::Row& r = img.rows[static_cast<std::size_t>(y)];
    const int last = std::min(r.last, x_to - 1);
    int x = std::max(r.first, x_from);
    if (x > last) continue;
    const std::uint32_t* from = img.px.data() + static_cast<std::size_t>(y) * img.w;
    auto* to = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.px) +
                                                static_cast<std::ptrdiff_t>(y + img.y0) * dst.pitch) +
               img.x0;
    for (std::size_t i = r.runs; i < r.runs + r.run_count; ++i) {
      const TurnedImage::Run& run = img.runs[i];
      if (run.to <= x) continue;
      if (run.from > last) break;
      const int from_x = std::max(run.from, x), end = std::min(run.to, last + 1);
      blend(from + x, to + x, from_x - x);
      std::memcpy(to + from_x, from + from_x, static_cast<std::size_t>(end - from_x) * 4);
      x = end;
    }
    blend(from + x, to + x, last + 1 - x);
  }
}

void make_quarter_image(const TurnSource& src, double pivot_x, double pivot_y, double angle, QuarterImage& out) {
  const double reach = std::hypot(std::max(pivot_x, src.w - pivot_x), std::max(pivot_y, src.h - pivot_y));
  out.pivot = static_cast<int>(std::ceil(reach)) + 3;
  Turn t;
  t.pivot_x = pivot_x;
  t.pivot_y = pivot_y;
  t.x = t.y = out.pivot;
  t.angle = angle;
  make_turned(src, t, 2 * out.pivot, 2 * out.pivot, out.image);
  const TurnedImage& img = out.image;
  out.columns.assign(static_cast<std::size_t>(img.w), TurnedImage::Row{img.h, -1, 0, 0});
  for (int y = 0; y < img.h; ++y) {
    const TurnedImage::Row& r = img.rows[static_cast<std::size_t>(y)];
    for (int x = r.first; x <= r.last; ++x)
      if (img.px[static_cast<std::size_t>(y) * img.w + x]) {
        TurnedImage::Row& c = out.columns[static_cast<std::size_t>(x)];
        c.first = std::min(c.first, y);
        c.last = std::max(c.last, y);
      }
  }
}

void draw_quarter_image(const QuarterImage& q, int quarters, int x, int y, std::uint8_t alpha, std::uint8_t r,
                        std::uint8_t g, std::uint8_t b, const TurnTarget& dst) {
  const TurnedImage& img = q.image;
  if (img.w == 0 || !dst.px) return;
  quarters = ((quarters % 4) + 4) % 4;
  auto factor = [](std::uint32_t v) { return v == 255 ? 256u : v; };
  const std::uint32_t fade = factor(alpha);
  const std::uint32_t f[4] = {factor(b) * fade >> 8, factor(g) * fade >> 8, factor(r) * fade >> 8, fade};
  const bool plain = alpha == 255 && r == 255 && g == 255 && b == 255;
  // Image pixel (i, j) of the copy (its own target's pixels, pivot corner P) lies (i + 0.5 - P,
  // j + 0.5 - P) from the pivot; a quarter turn counterclockwise on a screen whose y points
  // down takes (a, b) to (b, -a). Each target row is one row or column of the copy, read
  // forwards or backwards.
  const int p = q.pivot;
  thread_local std::vector<std::uint32_t> line;
  // Lines of the copy: rows (quarters 0, 2) or columns (1, 3), from the box's corner.
  const int lines = quarters % 2 == 0 ? img.h : img.w;
  for (int k = 0; k < lines; ++k) {
    const TurnedImage::Row& cover =
        quarters % 2 == 0 ? img.rows[static_cast<std::size_t>(k)] : q.columns[static_cast<std::size_t>(k)];
    if (cover.first > cover.last) continue;
    // i, j: the copy's pixel coordinates of the line's first covered pixel.
    int ty = 0, tx0 = 0;  // target row, and the target column of the line's `first` pixel
    bool backwards = false;
    switch (quarters) {
      case 0: ty = y - p + img.y0 + k, tx0 = x - p + img.x0 + cover.first; break;
      case 1: ty = y + p - 1 - (img.x0 + k), tx0 = x - p + img.y0 + cover.first; break;
      case 2: ty = y + p - 1 - (img.y0 + k), tx0 = x + p - 1 - (img.x0 + cover.first), backwards = true; break;
      default: ty = y - p + img.x0 + k, tx0 = x + p - 1 - (img.y0 + cover.first), backwards = true; break;
    }
    if (ty < dst.top() || ty >= dst.bottom()) continue;
    const int n = cover.last - cover.first + 1;
    // The line's pixels in the order they land on the target row, left to right.
    line.resize(static_cast<std::size_t>(n));
    for (int m = 0; m < n; ++m) {
      const int along = cover.first + (backwards ? n - 1 - m : m);
      const std::size_t at = quarters % 2 == 0 ? static_cast<std::size_t>(k) * img.w + static_cast<std::size_t>(along)
                                               : static_cast<std::size_t>(along) * img.w + static_cast<std::size_t>(k);
      line[static_cast<std::size_t>(m)] = img.px[at];
    }
    int left = backwards ? tx0 - (n - 1) : tx0;
    int from = 0, count = n;
    if (left < dst.left()) from = dst.left() - left, count -= from, left = dst.left();
    count = std::min(count, dst.right() - left);
    if (count <= 0) continue;
    auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst.px) +
                                                 static_cast<std::ptrdiff_t>(ty) * dst.pitch);
    blend_span(line.data() + from, row + left, count, plain, f);
  }
}

}  // namespace wt
