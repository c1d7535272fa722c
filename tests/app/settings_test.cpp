// The run-long settings object, the new-player values and the configuration values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_settings.h"
#include "core/service_config.h"
#include "shipped_game_fixture.h"

namespace wt {
namespace {

// Drives the settings object through real frames and checks the plain functions around it
// directly. The first tests create a game_settings in a bare Game; the no-repeat list tests use a
// started Run, where entering the city arms a timer that loads the lists from words.ini. Timers
// and screen changes take effect as frames run, so the number of frames between two steps matters.
// The ad, attribution and legal page tests need no game and work on a Settings loaded from the
// shipped settings.ini.
TEST(Settings, VowelPriceByWheelLevelThroughItsTimer) {
  test::TempDir save;
  HeadlessPlatform p(test::shipped_options(save.path));
  Game game(p, Settings{});
  game_settings& s = game.room.create<game_settings>(0, 0);
  // The rows sit on both edges of each price band: 200 up to level 5, 300 for 6 to 14, 400 for 15
  // to 20, and 200 again from 21.
  const struct {
    double level, price;
  } table[] = {{1, 200}, {5, 200}, {6, 300}, {14, 300}, {15, 400}, {20, 400}, {21, 200}, {40, 200}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    EXPECT_EQ(vowel_price_for_level(row.level), row.price);
    game.state.wheel_level = row.level;
    // Neighbouring rows can share a price, so the old one is wiped; otherwise a timer that never
    // fired would still pass.
    game.state.vowel_price = -1;
    s.timer(game_settings_timer::set_vowel_price) = 1;
    game.frame();
    EXPECT_EQ(game.state.vowel_price, row.price);
  }
}

TEST(Settings, FieldsAtCreationAndNewPlayerValues) {
  test::TempDir save;
  HeadlessPlatform p(test::shipped_options(save.path));
  Game game(p, Settings{});
  game_settings& s = game.room.create<game_settings>(0, 0);
  EXPECT_TRUE(s.persistent);
  EXPECT_EQ(s.round_building_type, 0);
  EXPECT_EQ(s.started, 0);
  EXPECT_EQ(s.footer_y, 0);
  EXPECT_EQ(s.music_off, 0);
  EXPECT_EQ(s.effects_off, 0);
  for (int t = 0; t < 12; ++t) EXPECT_TRUE(s.no_repeat_list(t).empty()) << t;

  GameState& g = game.state;
  // Every field starts with a value other than the one expected below, so a field left untouched
  // by the reset fails.
  g.building_money = 5;
  g.round_money = 6;
  g.wheel_money = 7;
  g.wheel_money_shown = 8;
  g.moves_left = 1;
  g.wheel_level = 9;
  g.played_rounds = 3;
  g.charges = 0;
  set_new_player_values(g);
  EXPECT_EQ(g.building_money, 0);
  EXPECT_EQ(g.round_money, 0);
  EXPECT_EQ(g.wheel_money, 300);
  EXPECT_EQ(g.wheel_money_shown, 300);
  EXPECT_EQ(g.moves_left, 10);
  EXPECT_EQ(g.wheel_level, 1);
  EXPECT_EQ(g.played_rounds, 0);
  EXPECT_EQ(g.charges, 10);
}

// The lists as the game holds them, by store key.
std::map<std::string, std::vector<std::string>> lists_of(game_settings& s) {
  // Filled with copies, so a result kept as "before" does not follow later changes to the lists.
  std::map<std::string, std::vector<std::string>> out;
  for (int t = 0; t < 12; ++t) out[game_settings::theme_keys[static_cast<std::size_t>(t)]] = s.no_repeat_list(t);
  return out;
}

TEST(Settings, NoRepeatStoreReplacesOnlyTheListsItHolds) {
  test::Run run;
  game_settings& s = run.game->settings_object();
  s.no_repeat_list(0) = {"tier1de"};
  s.no_repeat_list(1) = {"star3be", "film2de"};
  nlohmann::json store = {{"zoo", {"tier5de", "tier9de"}}, {"fris", {"model2be"}}};
  // Written after the game has started but before its first frame, in time for the load in the
  // second.
  ASSERT_TRUE(run.game->files.write_map(run.game->files.save("words.ini"), store));
  auto expected = lists_of(s);
  expected["zoo"] = {"tier5de", "tier9de"};
  expected["fris"] = {"model2be"};

  run.frames(1);  // the city screen arms the lists' timer ...
  EXPECT_EQ(s.no_repeat_list(0), std::vector<std::string>{"tier1de"});
  run.frames(1);  // ... which loads the store one frame later
  EXPECT_EQ(lists_of(s), expected);

  // A second entry into the city does not load the store again.
  ASSERT_TRUE(run.game->files.write_map(run.game->files.save("words.ini"), {{"kino", {"film1en"}}}));
  s.started = 1;
  run.game->goto_screen(Screen::wheel);
  run.frames(2);
  // Taken once the wheel screen has run, so that a change made there is not mistaken for a second
  // load.
  const auto before = lists_of(s);
  run.game->goto_screen(Screen::city);
  run.frames(3);
  EXPECT_EQ(lists_of(s), before);
}

TEST(Settings, MissingNoRepeatStoreLeavesEveryList) {
  test::Run run;
  game_settings& s = run.game->settings_object();
  s.no_repeat_list(5) = {"stadt1be"};
  s.no_repeat_list(11) = {"moebel4en", "moebel7en"};
  const auto before = lists_of(s);
  // One frame more than the load needs, so it has had its chance to run without a file.
  run.frames(3);
  EXPECT_FALSE(Files::exists(run.game->files.save("words.ini")));
  EXPECT_EQ(lists_of(s), before);
}

TEST(Settings, AdIdsAreCheckedAndNamedWithoutTheirValues) {
  // A valid id is app or vz followed by exactly 18 lower-case hex digits; the rejected ones have
  // capitals, 17 digits, 19 digits, nothing at all, or a g.
  const struct {
    const char* id;
    bool app, zone;
  } ids[] = {
      {"app0123456789abcdef01", true, false},  {"vz0123456789abcdef01", false, true},
      {"app0123456789ABCDEF01", false, false}, {"app0123456789abcdef0", false, false},
      {"vz0123456789abcdef012", false, false}, {"", false, false},
      {"vzg123456789abcdef01", false, false},
  };
  for (const auto& c : ids) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(valid_app_id(c.id), c.app);
    EXPECT_EQ(valid_zone_id(c.id), c.zone);
  }

  Settings shipped = load_settings(test::asset_dir() / "settings.ini");
  for (OsType os : {OsType::android, OsType::ios}) {
    auto c = ad_config_for(shipped, os);
    ASSERT_TRUE(c) << os_name(os);
    EXPECT_EQ(c->wheel_money_zone, c->wheel_money_request_zone);
    EXPECT_EQ(c->building_money_zone, c->building_money_request_zone);
    EXPECT_EQ(c->charges_zone, c->charges_request_zone);
    EXPECT_NE(c->wheel_money_zone, c->building_money_zone);
  }
  EXPECT_FALSE(ad_config_for(shipped, OsType::desktop));
  EXPECT_NE(ad_config_for(shipped, OsType::android)->app_id, ad_config_for(shipped, OsType::ios)->app_id);

  Settings broken = shipped;
  // Changes a copy, so shipped stays intact for the attribution check below.
  broken.ini.set("ads", "ios_zone_b", "vz-not-an-id-at-all!!");
  std::string problem;
  EXPECT_FALSE(ad_config_for(broken, OsType::ios, &problem));
  EXPECT_NE(problem.find("ios_zone_b"), std::string::npos);
  // The message names the faulty key but must not repeat its value.
  EXPECT_EQ(problem.find("vz-not"), std::string::npos);

  const AttributionConfig a = attribution_config_for(shipped);
  EXPECT_EQ(a.advertiser_id.size(), 4u);
  EXPECT_EQ(a.conversion_key.size(), 32u);
}

TEST(Settings, LegalPagesOnlyOpenWebAddresses) {
  Settings s = load_settings(test::asset_dir() / "settings.ini");
  for (int type = 1; type <= 3; ++type) EXPECT_TRUE(legal_page(s, type).starts_with("https://")) << type;
  EXPECT_EQ(legal_page(s, 0), "");
  EXPECT_EQ(legal_page(s, 4), "");
  // Type 2 reads the imprint entry; an address that is not a web one gives the same empty string
  // as the unknown types 0 and 4.
  s.ini.set("legal", "imprint", "file:///etc/passwd");
  EXPECT_EQ(legal_page(s, 2), "");
}

}  // namespace
}  // namespace wt
