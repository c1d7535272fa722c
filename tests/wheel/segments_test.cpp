// The segments' labels, amounts and colours by wheel level, the round price beside them, the
// stop angle's sector, and where the labels stand as the wheel turns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/folder_data.h"
#include "core/game_state.h"
#include "core/palette.h"
#include "core/texts.h"
#include "platform/platform.h"
#include "core/round_price.h"
#include "wheel/wheel.h"
#include "wheel/wheel_segments.h"

namespace wt::test {
namespace {

// The expected words ("Vowel", "Again", "+2 moves") come from the loaded texts, so a state without
// load_texts would not do for segment_label.
GameState english() {
  GameState s;
  load_texts(s, FolderData({}, default_asset_dir() / "data"));
  return s;
}

TEST(WheelSegments, LabelsAndRoundPriceAtLevels1_2_5) {
  const GameState s = english();
  struct Case {
    double level;
    std::vector<std::string> labels;  // positions 1..12
    double price;
  };
  // From level to level only the six larger amounts and the round price change. The 10s at
  // positions 1 and 6, the 20 at position 10 and the three word segments stay the same.
  const std::vector<Case> cases{
      {1, {"10", "Vowel", "50", "+2 moves", "250", "10", "Again", "150", "1000", "20", "300", "1500"}, 80},
      {2, {"10", "Vowel", "100", "+2 moves", "300", "10", "Again", "200", "1150", "20", "350", "1650"}, 120},
      {5, {"10", "Vowel", "150", "+2 moves", "450", "10", "Again", "350", "1350", "20", "550", "2000"}, 310},
  };
  for (const Case& c : cases) {
    const level_amounts a = amounts_for_level(c.level);
    // Positions count from 1 and the vector from 0, so position 12 is compared with labels[11].
    for (int p = 1; p <= segment_count; ++p)
      EXPECT_EQ(segment_label(p, a, s), c.labels[static_cast<std::size_t>(p - 1)])
          << "level " << c.level << " position " << p;
    EXPECT_EQ(round_price_for_level(c.level), c.price) << "level " << c.level;
  }
}

TEST(WheelSegments, PaymentsKindsAndColours) {
  const level_amounts a = amounts_for_level(1);
  struct Case {
    int position;
    segment_kind kind;
    double pays;
    // Checked against label_colour and amount_colour in turn; position 1 is the row where the two
    // differ.
    Color label, banner;
  };
  using enum segment_kind;
  // Segments that are not amounts must pay 0, so their gain shows in the kind alone.
  const std::vector<Case> cases{
      {1, amount, 10, palette::segment_10_label, palette::segment_10},  // shows orange, announces blue
      {2, vowel, 0, palette::segment_vowel, palette::segment_vowel},
      {3, amount, 50, palette::segment_50, palette::segment_50},
      {4, extra_moves, 0, palette::segment_extra_moves, palette::segment_extra_moves},
      {6, amount, 10, palette::segment_10, palette::segment_10},
      {7, spin_again, 0, palette::segment_spin_again, palette::segment_spin_again},
      {9, amount, 1000, palette::segment_1000, palette::segment_1000},
      {10, amount, 20, palette::segment_20, palette::segment_20},
      {12, amount, 1500, palette::segment_1500, palette::segment_1500},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(segment(c.position).kind, c.kind) << c.position;
    EXPECT_EQ(segment_amount(c.position, a), c.pays) << c.position;
    EXPECT_EQ(segment(c.position).label_colour, c.label) << c.position;
    EXPECT_EQ(segment(c.position).amount_colour, c.banner) << c.position;
  }
  // Both 10 segments pay as one: position 1 is mapped to 6, while 12 stays itself.
  EXPECT_EQ(paying_position(1), 6);
  EXPECT_EQ(paying_position(12), 12);
  // Every amount is a multiple of 50 at every level a city can reach.
  for (double l = 1; l <= 240; ++l) {
    const level_amounts m = amounts_for_level(l);
    // Whole amounts are exact in a double, so the remainder can be compared with 0 directly. The
    // fixed 10 and 20 are left out, not being multiples of 50.
    for (double v : {m.a50, m.a150, m.a250, m.a300, m.a1000, m.a1500}) EXPECT_EQ(std::fmod(v, 50), 0) << "level " << l;
  }
}

TEST(WheelSegments, StopAngleSectorAndPosition) {
  struct Case {
    double wheel_angle, stop, middle;
    int position;
  };
  // The stop is the wheel angle less 90, rounded down and wrapped into 0..359: 89.5 gives -0.5,
  // then -1, then 359. A sector includes its upper border, so stop 30 has middle 15 and stop 31
  // has middle 45; stop 0 joins the first sector. Positions run against the angle: middle 15 is
  // 12, middle 345 is 1.
  const std::vector<Case> cases{
      {120.9, 30, 15, 12}, {121, 31, 45, 11},   {90, 0, 15, 12},      {89.5, 359, 345, 1},
      {150, 60, 45, 11},   {151.2, 61, 75, 10}, {420.5, 330, 315, 2}, {-10.5, 259, 255, 4},
  };
  for (const Case& c : cases) {
    const double s = stop_angle_of(c.wheel_angle);
    EXPECT_EQ(s, c.stop) << c.wheel_angle;
    EXPECT_EQ(sector_middle_of(s), c.middle) << c.wheel_angle;
    EXPECT_EQ(position_of_stop(sector_middle_of(s)), c.position) << c.wheel_angle;
  }
  // The position after the final turn is the segment the face shows under the pointer.
  for (double a = 0; a < 360; a += 0.25) {
    const double s = stop_angle_of(a);
    // The final turn adds a whole number of degrees, so the fraction lost in rounding stays in the
    // angle. From 120.75 the stop is 30 and the middle 15, so the wheel lands on 105.75, well
    // inside segment 12.
    const double landed = a + (sector_middle_of(s) - s);
    EXPECT_EQ(position_of_stop(sector_middle_of(s)), segment_under_pointer_at(landed)) << a;
  }
}

TEST(WheelSegments, LabelsStayOnTheirSegmentsAndReadAlongTheRadius) {
  const double cx = 720, cy = 1800;
  for (double a = 0; a < 360; a += 7.5) {
    for (int p = 1; p <= segment_count; ++p) {
      const placed_label l = place_label(p, cx, cy, a);
      const double screen_dir = direction_to(cx, cy, l.x, l.y);
      // Back on the unturned face, the anchor lies inside segment p: [30(p-1), 30p).
      double face_dir = std::fmod(screen_dir - a + 720, 360.0);
      // The lower border belongs to the segment and the upper one to the next, so an anchor
      // exactly on a border counts for one segment only.
      EXPECT_GE(face_dir, 30.0 * (p - 1)) << "angle " << a << " position " << p;
      EXPECT_LT(face_dir, 30.0 * p) << "angle " << a << " position " << p;
      // Turning the wheel must not change a label's distance from the centre, only its direction.
      EXPECT_NEAR(std::hypot(l.x - cx, l.y - cy), std::hypot(anchor(p).dx, anchor(p).dy), 1e-6);
      // The text runs along the radius, outward, within a few degrees.
      EXPECT_LT(std::abs(signed_angle(l.text_angle - screen_dir)), 3.0) << "angle " << a << " position " << p;
    }
  }
  for (int p = 1; p <= segment_count; ++p) {
    // Position 2, the vowel segment, is the one label that is left aligned.
    EXPECT_EQ(anchor(p).left_aligned, p == 2) << p;
  }
}

TEST(WheelSegments, RotateAroundPoint) {
  // The centre comes first, then the point: (200, 100) lies 100 to the right of (100, 100) and
  // ends 100 below it.
  const point p = rotate_around_point(100, 100, 200, 100, 90);
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 200, 1e-9);  // +90 in screen coordinates turns right into down
  // Angles are brought to the equivalent within half a turn: 350 - 360 = -10 and -190 + 360 = 170.
  // The label test needs this, or a tiny difference across 0 would look like nearly 360.
  EXPECT_NEAR(signed_angle(350), -10, 1e-9);
  EXPECT_NEAR(signed_angle(-190), 170, 1e-9);
  // Here up is 90, so directions count anticlockwise on the screen, opposite to a positive angle
  // in rotate_around_point. Mixing the two needs a change of sign.
  EXPECT_NEAR(direction_to(0, 0, 0, -10), 90, 1e-9);
}

}  // namespace
}  // namespace wt::test
