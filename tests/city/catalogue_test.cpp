/*
 * Pins the figures behind the twelve building types, numbered 0 to 11, and the price of a wheel
 * round. Expected values are written out as literals, so a changed formula or table shows up as a
 * concrete figure for a type and level. The lookups are called directly, with no game or platform;
 * the name lookup alone needs a GameState, which is filled by hand.
 */
#include <gtest/gtest.h>

#include "city/catalogue.h"
#include "core/game_state.h"
#include "core/round_price.h"

namespace wt {
namespace {

TEST(Catalogue, IncomeAtLevelOneAndTwentyForEveryType) {
  const int at1[12] = {14, 35, 100, 190, 270, 340, 480, 610, 1130, 1540, 2830, 4240};
  const int at20[12] = {72, 190, 510, 980, 1370, 1730, 2460, 3110, 5780, 7880, 14460, 21690};
  for (int t = 0; t < 12; ++t) {
    EXPECT_EQ(income_at_level(t, 1), at1[t]) << "type " << t;
    EXPECT_EQ(income_at_level(t, 20), at20[t]) << "type " << t;
  }
}

TEST(Catalogue, ZooAndKinoIncomeByLevel) {
  const int zoo[5] = {14, 19, 24, 27, 31};
  const int kino[5] = {35, 50, 60, 70, 80};
  for (int l = 1; l <= 5; ++l) {
    EXPECT_EQ(income_at_level(0, l), zoo[l - 1]) << "level " << l;
    EXPECT_EQ(income_at_level(1, l), kino[l - 1]) << "level " << l;
  }
}

TEST(Catalogue, UpgradeAndPurchasePrices) {
  const int to2[12] = {820, 820, 820, 960, 1100, 1240, 1380, 1530, 1670, 1820, 1970, 2120};
  for (int t = 0; t < 12; ++t) EXPECT_EQ(upgrade_price_of(t, 2), to2[t]) << "type " << t;
  // Types 0 to 2 share one price curve and so all end at 16760; from type 3 on, the level 2 prices
  // above rise with the type.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(upgrade_price_of(t, 20), 16760);
  EXPECT_EQ(upgrade_price_of(3, 20), 18740);
  EXPECT_EQ(upgrade_price_of(11, 20), 37550);

  const int buy[9] = {710, 820, 940, 1050, 1160, 1280, 1390, 1510, 1620};
  // Buying counts as the step to level 1: for type 3 both functions give 710.
  for (int t = 3; t < 12; ++t) {
    EXPECT_EQ(purchase_price_of(t), buy[t - 3]) << "type " << t;
    EXPECT_EQ(purchase_price_of(t), upgrade_price_of(t, 1)) << "type " << t;
  }
  // 0 stands for nothing to buy, the same answer a type outside the catalogue gets.
  for (int t = 0; t < 3; ++t) EXPECT_EQ(purchase_price_of(t), 0);
}

TEST(Catalogue, AmountsAreWholeInTheirSteps) {
  for (int t = 0; t < 12; ++t)
    for (int l = 1; l <= 20; ++l) {
      const int inc = income_at_level(t, l);
      // Type 0 is held to no step, since its incomes 14, 19 and 24 are multiples of neither 5 nor
      // 10.
      if (t == 1) {
        EXPECT_EQ(inc % 5, 0);
      }
      if (t >= 2) {
        EXPECT_EQ(inc % 10, 0) << t << "/" << l;
      }
      EXPECT_EQ(upgrade_price_of(t, l) % 10, 0);
      EXPECT_GT(inc, 0);
      if (l > 1) {
        EXPECT_GE(inc, income_at_level(t, l - 1)) << "income never falls with a level";
      }
    }
}

TEST(Catalogue, IntervalsAndTypesOutsideTheCatalogue) {
  const int minutes[12] = {2, 5, 15, 30, 45, 60, 90, 120, 240, 360, 720, 1200};
  for (int t = 0; t < 12; ++t) EXPECT_EQ(payout_minutes_of(t), minutes[t]);
  // -1 and 12 sit just outside the valid range 0 to 11; a bad index has to give 0 and not read
  // past a table.
  for (int bad : {-1, 12, 1000}) {
    EXPECT_EQ(income_at_level(bad, 1), 0);
    EXPECT_EQ(payout_minutes_of(bad), 0);
    EXPECT_EQ(upgrade_price_of(bad, 2), 0);
    EXPECT_EQ(purchase_price_of(bad), 0);
  }
}

TEST(Catalogue, ShownNamesByDataFileKey) {
  GameState state;
  state.language = "en";
  // With no bname1 here, the Kino lookup below ends in the visible marker that names the language
  // and the key.
  state.texts = {{"bname0", "Zoo"}, {"bname7", "Music shop"}, {"bname11", "Furniture store"}};
  EXPECT_EQ(building_display_name(state, "Zoo"), "Zoo");
  EXPECT_EQ(building_display_name(state, "Musikgeschaeft"), "Music shop");
  EXPECT_EQ(building_display_name(state, "Moebelhaus"), "Furniture store");
  EXPECT_EQ(building_display_name(state, "Kino"), "MISSING LANG:en KEY:bname1");
  // The key must match exactly: a different case, an umlaut in place of ae or oe, or a trailing
  // space gives an empty name.
  for (const char* other : {"", "zoo", "Musikgeschäft", "Möbelhaus", "Zoo "})
    EXPECT_EQ(building_display_name(state, other), "");
}

TEST(SpinPrice, RoundPriceByWheelLevel) {
  const struct { double level, price; } cases[] = {{1, 80}, {2, 120}, {5, 310}, {15, 1920}};
  for (const auto& c : cases) EXPECT_EQ(round_price_for_level(c.level), c.price) << "level " << c.level;
}

}  // namespace
}  // namespace wt
