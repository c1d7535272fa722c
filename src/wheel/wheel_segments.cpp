/*
 * Turns a wheel position from 1 to 12 into its kind, colours, payout, label text and label
 * placement, and a wheel angle into the position it stops on. Two tables indexed by position minus
 * one supply the fixed data, and lookups clamp the position first. For a stop, stop_angle_of
 * normalises the wheel angle, and its result feeds both sector_middle_of and position_of_stop,
 * which share sector_index and so agree on the sector. Nothing here keeps mutable state; the
 * level's amounts are passed in by the caller.
 */
#include "wheel/wheel_segments.h"

#include <cmath>
#include <numbers>

#include "core/game_state.h"
#include "core/palette.h"
#include "core/texts.h"
#include "engine/text_util.h"

namespace wt {

namespace {

double multiple_of_50(double x) { return std::round(x / 50) * 50; }

// Language keys of the three special labels.
constexpr std::string_view vowel_key = "vocal";
constexpr std::string_view extra_moves_key = "addspin";
constexpr std::string_view spin_again_key = "new";

using enum segment_kind;
// Order matters: entry i is position i + 1, and the anchors table and the cases in segment_amount
// follow the same numbering.
const std::array<segment_info, segment_count> segments{{
    {amount, palette::segment_10_label, palette::segment_10, {}},                                // 1: 10, pays like 6
    {vowel, palette::segment_vowel, palette::segment_vowel, vowel_key},                          // 2
    {amount, palette::segment_50, palette::segment_50, {}},                                      // 3
    {extra_moves, palette::segment_extra_moves, palette::segment_extra_moves, extra_moves_key},  // 4
    {amount, palette::segment_250, palette::segment_250, {}},                                    // 5
    {amount, palette::segment_10, palette::segment_10, {}},                                      // 6: 10
    {spin_again, palette::segment_spin_again, palette::segment_spin_again, spin_again_key},      // 7
    {amount, palette::segment_150, palette::segment_150, {}},                                    // 8
    {amount, palette::segment_1000, palette::segment_1000, {}},                                  // 9
    {amount, palette::segment_20, palette::segment_20, {}},                                      // 10: 20
    {amount, palette::segment_300, palette::segment_300, {}},                                    // 11
    {amount, palette::segment_1500, palette::segment_1500, {}},                                  // 12
}};

// W = 936: 468 = W/2, 351.75 = W/2 - 116.25, 119.25 = W/2 - 348.75, 416 = W/2.25,
// 234.5 = W/3 - 77.5, 106.001 = W/2.25 - 309.999.
constexpr double w = label_basis_width;
// Offsets from the wheel centre on the unturned face, running counterclockwise from position 1
// just above the right-hand horizontal to position 12 just below it.
const std::array<label_anchor, segment_count> anchors{{
    {w / 2, -116.25, 30, false},
    {w / 3 - 77.5, -241.5, 90, true},
    {w / 2 - 348.75, -465, 150, false},
    {-(w / 2.25 - 309.999), -393.332, -152, false},
    {-(w / 2 - 116.25), -348.75, -90, false},
    {-w / 2, -116.25, -30, false},
    {-w / 2.25, 115, 30, false},
    {-(w / 2 - 116.25), 348.75, 90, false},
    {-(w / 2 - 348.75), 465, 150, false},
    {w / 2 - 348.75, 465, -150, false},
    {w / 2 - 116.25, 348.75, -90, false},
    {w / 2, 116.25, -30, false},
}};

int clamp_position(int p) { return p < 1 ? 1 : p > segment_count ? segment_count : p; }

// The sector index k of a stop angle: 0 for 0 ... 30, 1 for more than 30 up to 60, ...
int sector_index(double stop_angle) {
  // Without this case a stop angle of 0 would give ceil(0) - 1 = -1.
  if (stop_angle <= 30) return 0;
  // A boundary belongs to the lower sector: 60 gives 2 - 1 = 1, while 61 gives 3 - 1 = 2.
  const int k = static_cast<int>(std::ceil(stop_angle / 30)) - 1;
  return k > 11 ? 11 : k;
}

}  // namespace

// Each amount grows as a power of the level and is then rounded to a multiple of 50. At level 1,
// a250 is 77 + 150 = 227, which rounds to 250; at level 2, a50 is about 75.8, which rounds to 100.
level_amounts amounts_for_level(double l) {
  level_amounts a;
  a.a50 = multiple_of_50(50 * std::pow(l, 0.6));
  a.a150 = multiple_of_50(150 * std::pow(l, 0.54));
  a.a250 = multiple_of_50(77 * std::pow(l, 0.8) + 150);
  a.a300 = multiple_of_50(90 * std::pow(l, 0.8) + 200);
  a.a1000 = multiple_of_50(600 * std::pow(l, 0.3) + 400);
  a.a1500 = multiple_of_50(200 * std::pow(l, 0.8) + 1300);
  return a;
}

const segment_info& segment(int position) { return segments[static_cast<std::size_t>(clamp_position(position) - 1)]; }

double segment_amount(int position, const level_amounts& a) {
  switch (clamp_position(position)) {
    case 1:
    case 6: return 10;
    case 3: return a.a50;
    case 5: return a.a250;
    case 8: return a.a150;
    case 9: return a.a1000;
    case 10: return 20;
    case 11: return a.a300;
    case 12: return a.a1500;
    // Positions 2, 4 and 7 are the special segments and carry no amount.
    default: return 0;
  }
}

std::string segment_label(int position, const level_amounts& a, const GameState& state) {
  const segment_info& s = segment(position);
  if (s.kind != segment_kind::amount) return text_for(state, s.text_key);
  return number_text(segment_amount(position, a));
}

const label_anchor& anchor(int position) { return anchors[static_cast<std::size_t>(clamp_position(position) - 1)]; }

point rotate_around_point(double cx, double cy, double px, double py, double degrees) {
  const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  return {cx + (px - cx) * c - (py - cy) * s, cy + (px - cx) * s + (py - cy) * c};
}

// Wraps into -180 to 180, so 270 becomes -90; both end values are kept as they are.
double signed_angle(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// The y difference is negated so that angles grow counterclockwise on a screen whose y runs
// downward.
double direction_to(double x0, double y0, double x1, double y1) {
  return std::atan2(-(y1 - y0), x1 - x0) * 180 / std::numbers::pi;
}

// The anchor turns by -wheel_angle because rotate_around_point turns clockwise on screen for
// positive degrees. The correction is added after the wrap, so the label's angle may pass 180. For
// position 1 at wheel angle 0, phi is about 13.95, giving -13.95 + 30 = 16.05.
placed_label place_label(int position, double cx, double cy, double wheel_angle) {
  const label_anchor& a = anchor(position);
  const double phi = direction_to(cx, cy, cx + a.dx, cy + a.dy);
  const point p = rotate_around_point(cx, cy, cx + a.dx, cy + a.dy, -wheel_angle);
  return {p.x, p.y, signed_angle(wheel_angle - phi) + a.correction};
}

double stop_angle_of(double wheel_angle) {
  double s = std::fmod(std::floor(wheel_angle) - 90, 360.0);
  // fmod keeps the sign of its dividend: wheel angle 0 gives -90, which becomes 270.
  if (s < 0) s += 360;
  return s;
}

double sector_middle_of(double stop_angle) { return 15 + 30 * sector_index(stop_angle); }

// Positions fall as the stop angle rises: sector 0 is position 12 and sector 11 is position 1. A
// wheel angle of 0 stops at 270, sector 8, hence position 4.
int position_of_stop(double stop_angle) { return 12 - sector_index(stop_angle); }

}  // namespace wt
