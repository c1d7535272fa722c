// Reset A (a broken building flag or level) keeps the wheel level and the charges as read,
// unchecked: only values that play can produce survive it, anything else takes the new player's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/text_util.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "storage_fixture.h"
#include "core/round_price.h"

namespace wt::test {
namespace {

struct ResetA : StorageFixture {
  // A first start, then a save that reset A will meet: one building flag edited by hand.
  void SetUp() override {
    StorageFixture::SetUp();
    load_or_create_save(start());
  }
};

TEST_F(ResetA, KeepsOnlyWheelLevelsAndChargesThatPlayCanReach) {
  struct Case {
    const char* name;
    std::optional<std::string> wheel_level, power_up;  // nullopt: key removed
    double want_level, want_charges;
  };
  const std::vector<Case> cases{
      {"plausible values are kept", "7", "3", 7, 3},  {"highest reachable level, no charges left", "15", "0", 15, 0},
      {"huge level", "1e308", "10", 1, 10},           {"negative level", "-7", "10", 1, 10},
      {"fractional level", "2.5", "10", 1, 10},       {"level zero", "0", "10", 1, 10},
      {"level past the highest", "16", "10", 1, 10},  {"level not a number", "zwei", "10", 1, 10},
      {"level missing", std::nullopt, "10", 1, 10},   {"negative charges", "3", "-1", 3, 10},
      {"fractional charges", "3", "2.5", 3, 10},      {"huge charges", "3", "1e308", 3, 10},
      {"charges past the bound", "3", "1000", 3, 10}, {"most charges kept", "3", "999", 3, 999},
      {"charges missing", "3", std::nullopt, 3, 10},
  };
  const IniFile original = save_file();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile ini = original;
    ini.set("Buildings", "6", "1");  // the Disko owned by hand: reset A
    if (c.wheel_level) ini.set("Player", "Wheel_Level", *c.wheel_level);
    else ini.remove("Player", "Wheel_Level");
    if (c.power_up) ini.set("Player", "PowerUp", *c.power_up);
    else ini.remove("Player", "PowerUp");
    ASSERT_TRUE(Files::write_ini(file("player_data.ini"), ini));
    // A file that lacks a key is damaged and would get its good copy back: these are saves
    // of a version that kept none.
    if (!c.wheel_level || !c.power_up) std::filesystem::remove(file("player_data.ini.bak"));

    Game& g = start();
    load_or_create_save(g);
    EXPECT_TRUE(logged("reset A"));
    EXPECT_EQ(state().building_money, 500);
    EXPECT_EQ(state().wheel_money, 500);
    EXPECT_EQ(state().wheel_level, c.want_level);
    EXPECT_EQ(state().charges, c.want_charges);
    EXPECT_EQ(read_charges(g), c.want_charges) << "the charges store holds what the reset chose";
    // The rewritten save signs exactly these values and loads clean.
    const IniFile after = save_file();
    EXPECT_EQ(after.get_string("Player", "Wheel_Level", ""), number_text(c.want_level));
    EXPECT_EQ(after.get_string("Player", "PowerUp", ""), number_text(c.want_charges));
    Game& again = start();
    load_or_create_save(again);
    EXPECT_FALSE(logged("reset"));
    EXPECT_EQ(state().wheel_level, c.want_level);
  }
}

TEST_F(ResetA, AnEmptySaveFileStartsAsANewPlayerWithChargesAndTheFirstRoundPrice) {
  ASSERT_TRUE(write_file_atomic(file("player_data.ini"), ""));
  std::filesystem::remove(file("player_data.ini.bak"));  // no good copy to put back
  Game& g = start();
  load_or_create_save(g);
  EXPECT_TRUE(logged("reset A")) << "an empty file fails the first building check";
  EXPECT_TRUE(Files::exists(file("player_data.ini.bad"))) << "kept aside";
  EXPECT_EQ(state().wheel_level, 1);
  EXPECT_EQ(state().charges, 10);
  EXPECT_EQ(round_price_for_level(state().wheel_level), 80);
  const IniFile after = save_file();
  EXPECT_EQ(after.get_string("Player", "Wheel_Level", ""), "1");
  EXPECT_EQ(after.get_string("Player", "PowerUp", ""), "10");
}

}  // namespace
}  // namespace wt::test
