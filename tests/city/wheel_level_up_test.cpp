// The wheel level-up: tested after every purchase and upgrade, before the save; it rises
// exactly when the owned levels add up to the next threshold, and its popup closes by OK.
#include <gtest/gtest.h>

#include "city/level_up_ok_button.h"
#include "city/level_up_blocker.h"
#include "city/wheel_level_up.h"
#include "city_fixture.h"
#include "engine/files.h"

namespace wt::test {
namespace {

TEST(WheelLevelThreshold, TotalsOfBuildingLevelsByWheelLevel) {
  const std::vector<std::pair<int, double>> table{{1, 0},  {2, 10},   {3, 20},   {4, 30},  {5, 45},
                                                  {6, 60}, {10, 130}, {15, 235}, {16, 260}};
  for (const auto& [level, total] : table) EXPECT_EQ(wheel_level_threshold(level), total) << level;
}

class LevelUp : public CityFixture {
 protected:
  // Upgrades building `type` once through its panel and closes the panel again.
  void upgrade(int type) {
    open_panel(type);
    press_action();
    step(45);                                            // the level animation
    if (game->room.exists<wheel_level_popup>()) return;  // the popup stays over the panel
    close_panel();
  }
  void close_panel() {
    if (auto* close = game->room.find<panel_close_button>()) tap_at(close->x, close->y, 60);
    ASSERT_EQ(panel(), nullptr);
  }
  wheel_level_popup* popup() { return game->room.find<wheel_level_popup>(); }
  void press_ok() {
    level_up_ok_button* ok = game->room.find<level_up_ok_button>();
    ASSERT_NE(ok, nullptr);
    tap_at(ok->x, ok->y, 1);
  }
  std::string saved(const char* key) {
    const auto ini = Files::read_ini(save_dir / "player_data.ini");
    return ini ? ini->get_string("Player", key, "") : "";
  }
};

TEST_F(LevelUp, TheTenthLevelOfANewCityRaisesTheWheelToTwoAndShowsTheRoundPrice) {
  start({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100000);
  step();
  for (int i = 0; i < 6; ++i) {
    upgrade(0);
    ASSERT_EQ(popup(), nullptr) << "total " << owned_level_total(*game);
    EXPECT_EQ(game->state.wheel_level, 1);
  }
  upgrade(0);  // Zoo at 8: 8 + 1 + 1 = 10
  EXPECT_EQ(owned_level_total(*game), 10);
  EXPECT_EQ(game->state.wheel_level, 2);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->new_price, 120);
  EXPECT_EQ(popup()->price_line, text_for(game->state, "WheelUp3") + " 120");
  EXPECT_EQ(footer_wheel_button().value, 120) << "the round price is in effect at once";
  EXPECT_EQ(saved("Wheel_Level"), "2") << "the save after the upgrade holds the new level";
  EXPECT_TRUE(game->room.exists<level_up_blocker>());
  EXPECT_EQ(platform->sound(SoundId::award).plays, 1) << "a fanfare for the new level";

  // Grown after about 50 frames: the card at scale 2, its button at half of it.
  step(60);
  EXPECT_DOUBLE_EQ(popup()->xscale, 2);
  EXPECT_DOUBLE_EQ(game->room.find<level_up_ok_button>()->xscale, 1);
  EXPECT_TRUE(drawn().has_text(text_for(game->state, "WheelUp1")));

  // A tap beside the button does nothing, not even on the panel's close button beneath.
  const auto* close = game->room.find<panel_close_button>();
  ASSERT_NE(close, nullptr);
  ASSERT_NE(drawn().find_sprite("detail_close"), nullptr);
  EXPECT_LT(drawn().find_sprite("detail_close")->alpha, 0.5) << "it shows that it cannot act";
  tap_at(close->x, close->y, 2);
  EXPECT_NE(popup(), nullptr);
  EXPECT_EQ(panel()->timer(detail_panel_timer::slide_out), -1) << "the panel does not slide out under the popup";
  // A release over OK closes popup and blocker, even without a press before it.
  const level_up_ok_button* ok = game->room.find<level_up_ok_button>();
  ASSERT_NE(ok, nullptr);
  platform->release(next_frame(), ok->x, ok->y);
  step(2);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(game->room.exists<level_up_blocker>());
  EXPECT_FALSE(game->room.exists<level_up_ok_button>());
  EXPECT_NE(panel(), nullptr) << "the detail panel it opened over is still there";
  step(1);
  EXPECT_EQ(drawn().find_sprite("detail_close")->alpha, 1) << "and its close button acts again";
}

TEST_F(LevelUp, NineteenToTwentyAtLevelTwoThenTheNextAtThirty) {
  start({17, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000000);
  game->state.wheel_level = 2;
  set_round_price(*game, 2);
  step();
  upgrade(1);
  EXPECT_EQ(game->state.wheel_level, 3);
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->new_price, round_price_for_level(3));
  press_ok();
  close_panel();
  for (int i = 0; i < 9; ++i) upgrade(2);  // total 29
  EXPECT_EQ(game->state.wheel_level, 3);
  EXPECT_EQ(popup(), nullptr);
  upgrade(2);  // 30
  EXPECT_EQ(game->state.wheel_level, 4);
}

TEST_F(LevelUp, APurchaseThatReachesTheThresholdRaisesItToo) {
  write_conditions(section_text("Bibliothek", {}));
  start({7, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1000);
  step();
  open_panel(3);
  press_action();
  ASSERT_TRUE(building_at(3).owned);
  EXPECT_EQ(game->state.wheel_level, 2) << "the Bibliothek's level 1 makes the total 10";
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->new_price, 120);
  EXPECT_EQ(saved("Wheel_Level"), "2");
}

TEST_F(LevelUp, ATotalAlreadyPastTheNextThresholdNeverRaisesTheLevel) {
  start({13, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 100000);  // 15, past the 10 of level 2
  step();
  for (int i = 0; i < 4; ++i) upgrade(0);  // 19
  EXPECT_EQ(game->state.wheel_level, 1);
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(saved("Wheel_Level"), "1");
}

TEST_F(LevelUp, FifteenIsTheHighestLevelPlayReaches) {
  start({20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 14}, 10000000);
  game->state.wheel_level = 14;
  step();
  upgrade(11);  // 234 -> 235
  EXPECT_EQ(game->state.wheel_level, 15);
  press_ok();
  close_panel();
  while (building_at(11).level < 20) upgrade(11);
  EXPECT_EQ(owned_level_total(*game), 240);
  EXPECT_EQ(game->state.wheel_level, 15) << "260 is out of reach";
}

TEST_F(LevelUp, TheVowelPriceFollowsOnTheNextFrame) {
  start({20, 20, 18, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1000000);  // 59 at wheel level 5, then 60
  game->state.wheel_level = 5;
  game->state.vowel_price = 200;
  step();
  open_panel(2);
  press_action();
  EXPECT_EQ(game->state.wheel_level, 6);
  step(2);
  EXPECT_EQ(game->state.vowel_price, 300);
}

}  // namespace
}  // namespace wt::test
