#pragma once
// The wheel's twelve segments: what each one shows and pays at a wheel level, where its label
// stands, and how a stop angle maps to a segment. Pure functions, no game objects.
#include <array>
#include <string>
#include <string_view>

#include "engine/canvas.h"

namespace wt {

struct GameState;

// What a stop on a segment does.
enum class segment_kind { amount, vowel, extra_moves, spin_again };

// Positions 1..12 count clockwise from the segment just left of the pointer's 0° side (see
// sector_middle_of). Index 0 of the tables below is position 1.
inline constexpr int segment_count = 12;
inline constexpr double segment_width_degrees = 30;

// The amounts that grow with the wheel level l, each a multiple of 50.
struct level_amounts {
  double a50 = 0, a150 = 0, a250 = 0, a300 = 0, a1000 = 0, a1500 = 0;
};
level_amounts amounts_for_level(double level);

struct segment_info {
  segment_kind kind = segment_kind::amount;
  Color label_colour;         // the label on the wheel
  Color amount_colour;        // the amount banner after a stop (position 1 announces like 6)
  std::string_view text_key;  // language key of a special segment's label, else empty
};
const segment_info& segment(int position);

// The amount position `position` pays per uncovered letter (0 for a special segment).
double segment_amount(int position, const level_amounts& a);
// The label a segment shows: its amount, or the text of its key.
std::string segment_label(int position, const level_amounts& a, const GameState& state);

// Where a label is anchored on the unturned wheel, relative to the centre (screen units, y
// down), the correction added to its text angle, and whether its left edge (rather than its
// middle) sits at the anchor. The offsets derive from the face width 936.
struct label_anchor {
  double dx = 0, dy = 0, correction = 0;
  bool left_aligned = false;
};
inline constexpr double label_basis_width = 936;
const label_anchor& anchor(int position);

// (px, py) turned about (cx, cy) by `degrees` in screen coordinates (y down).
struct point {
  double x = 0, y = 0;
};
point rotate_around_point(double cx, double cy, double px, double py, double degrees);
// Brings an angle difference into -180 ... 180.
double signed_angle(double degrees);
// Direction from (x0, y0) to (x1, y1) on screen: 0 right, 90 up.
double direction_to(double x0, double y0, double x1, double y1);

// Where and how a label is drawn when the wheel stands at `wheel_angle`.
struct placed_label {
  double x = 0, y = 0, text_angle = 0;
};
placed_label place_label(int position, double centre_x, double centre_y, double wheel_angle);

// The stop angle of a wheel at rest: floor(angle) - 90 brought into 0 ... 359, the pointer
// standing at 90°.
double stop_angle_of(double wheel_angle);
// The middle of the sector of a stop angle: 15 for 0 ... 30, 45 for more than 30 up to 60, ...
// 345 for more than 330.
double sector_middle_of(double stop_angle);
// The position of a stop angle: 0 ... 30 gives 12, more than 30 up to 60 gives 11, ... more than
// 330 gives 1.
int position_of_stop(double stop_angle);
// The position whose outcome a stop runs: position 1 pays like position 6.
inline int paying_position(int position) { return position == 1 ? 6 : position; }

}  // namespace wt
