// Behaviours of the city that nothing else pins: the upgrade button waking up at the end of
// the panel's level animation, the badge's pulse, and the owned depths of a purchase.
#include <gtest/gtest.h>

#include <algorithm>

#include "city/catalogue.h"
#include "city_fixture.h"
#include "core/depths.h"

namespace wt::test {
namespace {

class CityGuards : public CityFixture {};

TEST_F(CityGuards, TheUpgradeButtonWakesExactlyWhenTheLevelAnimationEnds) {
  start({5, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100000);
  step();
  open_panel(0);
  // The press takes three frames, so the shrink is already under way when the checks below begin.
  press_action();
  ASSERT_EQ(building_at(0).level, 6);
  buy_button* a = action();
  ASSERT_NE(a, nullptr) << "below level 20 the button stays";
  EXPECT_FALSE(a->active);
  // Only the price refresh may be pending: no timer of its own brings it back.
  for (int k = static_cast<int>(buy_button_timer::prices) + 1; k < alarm_count_max; ++k)
    EXPECT_EQ(a->alarm[k], -1) << "timer " << k;
  // Counts the frames left after press_action() returned, not the whole length of the animation.
  int frames = 0;
  // A timer at -1 is idle. Both have to be watched, because the animation is over when neither the
  // shrink nor the bounce is running.
  while (panel()->timer(detail_panel_timer::level_shrink) != -1 ||
         panel()->timer(detail_panel_timer::level_bounce) != -1) {
    EXPECT_FALSE(a->active) << "active before the animation ended, frame " << frames;
    step();
    // Keeps a timer that never goes idle from hanging the test; the upper bound below then fails
    // instead.
    if (++frames > 200) break;
  }
  EXPECT_GT(frames, 30) << "the animation shrinks and bounces the texts";
  EXPECT_LT(frames, 60);
  EXPECT_DOUBLE_EQ(panel()->level_scale, 1);
  EXPECT_TRUE(a->active) << "the end of the level animation wakes the button";
  press_action();
  EXPECT_EQ(building_at(0).level, 7) << "and it upgrades again";
}

TEST_F(CityGuards, TheBadgePulseTurnsAtOneAndAHalfAndComesBackToOne) {
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000);
  step(2);
  building& zoo = building_at(0);
  ASSERT_TRUE(zoo.badge_shown) << "820 for the Zoo's level 2";
  std::vector<double> scales;
  // One pulse is about 21 steps up and 21 down, so 90 samples cover two full pulses and the start
  // of a third.
  for (int i = 0; i < 90; ++i) {
    scales.push_back(zoo.badge_scale);
    step();
  }
  const auto top = std::max_element(scales.begin(), scales.end());
  EXPECT_GT(*top, 1.5);
  // The turn is noticed after a step has been taken, so the peak may pass 1.5 by one step of
  // 0.025; the 1e-9 allows for rounding.
  EXPECT_LE(*top, 1.5 + 0.025 + 1e-9) << "it turns on the first step past 1.5";
  // Searching from the peak onwards keeps the low values of the first rise out of the result.
  const auto bottom = std::min_element(top, scales.end());
  EXPECT_DOUBLE_EQ(*bottom, 1) << "and falls back to exactly 1";
  EXPECT_GT(*(scales.end() - 1), 1) << "then rises again";
  // Taking the absolute difference covers rise and fall alike, and shows that neither turning
  // point pauses or jumps.
  for (std::size_t i = 1; i < scales.size(); ++i)
    EXPECT_NEAR(std::abs(scales[i] - scales[i - 1]), 0.025, 1e-6) << "steps of 0.025, frame " << i;
}

TEST_F(CityGuards, ABahnhofOrFriseurBoughtDuringTheVisitTakesItsOwnedDepthAtOnce) {
  struct Case {
    int type;
    double depth;
  };
  for (const Case c : {Case{5, city_depth::bahnhof_owned}, Case{8, city_depth::friseur_owned}}) {
    SCOPED_TRACE(c.type);
    // All needs are 0 and the money is ample, so nothing can refuse the purchase and the depth is
    // the one thing in question.
    write_conditions(section_text(std::string(building_key(c.type)), {}));
    start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100000);
    step();
    // Until it is bought, the building lies at the same depth as the others.
    EXPECT_EQ(building_at(c.type).depth, city_depth::building);
    open_panel(c.type);
    press_action();
    ASSERT_TRUE(building_at(c.type).owned);
    EXPECT_EQ(building_at(c.type).depth, c.depth) << "in front of the walkers from the purchase on";
  }
}

}  // namespace
}  // namespace wt::test
