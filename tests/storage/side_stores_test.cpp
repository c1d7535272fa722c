// The side stores: payout stamps, charges, played rounds and the sound switches.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/datetime.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "storage_fixture.h"

namespace wt::test {
namespace {

double at(int y, int mo, int d, int h, int mi, double s) { return datetime_from_parts(DateParts{y, mo, d, h, mi, s}); }

TEST(Stamp, TextOfADateTime) {
  const struct {
    double dt;
    const char* text;
  } cases[] = {
      {at(2016, 3, 5, 14, 7, 9.6), "5|3|2016|14|7|9"},
      {at(2015, 12, 31, 23, 59, 59), "31|12|2015|23|59|59"},
      {at(2015, 12, 31, 23, 59, 59.999), "31|12|2015|23|59|59"},  // cut, never into the next day
      {at(2000, 1, 1, 0, 0, 0), "1|1|2000|0|0|0"},
      {at(2016, 2, 29, 12, 0, 0), "29|2|2016|12|0|0"},
      {at(2024, 10, 20, 9, 5, 1), "20|10|2024|9|5|1"},
  };
  for (const auto& c : cases) EXPECT_EQ(datetime_to_string(c.dt), c.text) << c.text;
}

TEST(Stamp, DateTimeOfAText) {
  EXPECT_NEAR(datetime_from_string("5|3|2016|14|7|9"), at(2016, 3, 5, 14, 7, 9), 1e-9);
  EXPECT_NEAR(datetime_from_string("31|12|2015|23|59|59"), at(2015, 12, 31, 23, 59, 59), 1e-9);
  // Parts are cut down to whole numbers.
  EXPECT_NEAR(datetime_from_string("5.9|3|2016|14|7|9.99"), at(2016, 3, 5, 14, 7, 9), 1e-9);
  for (double dt : {at(2016, 3, 5, 14, 7, 9), at(1999, 12, 31, 23, 59, 59), at(2038, 1, 19, 3, 14, 7),
                    at(1899, 12, 30, 0, 0, 0), at(9999, 12, 31, 23, 59, 59)})
    EXPECT_NEAR(datetime_from_string(datetime_to_string(dt)), dt, 1e-9);

  const char* unreadable[] = {"NotFound",
                              "",
                              "|||||",
                              "5|3|2016|14|7",
                              "5|3|2016|14|7|9|0",
                              "32|1|2016|0|0|0",
                              "29|2|2015|0|0|0",
                              "0|1|2016|0|0|0",
                              "5|13|2016|0|0|0",
                              "5|3|2016|24|0|0",
                              "5|3|2016|0|60|0",
                              "5|3|2016|0|0|60",
                              "x|3|2016|1|1|1",
                              "5|3|1e300|1|1|1",
                              "-1|3|2016|1|1|1",
                              "5|3|nan|1|1|1",
                              "5|3|2016|1|1|inf",
                              "5|12|36|1|47|9",
                              "29|12|1899|23|59|59"};  // the last two: before the epoch
  for (const char* t : unreadable) {
    EXPECT_FALSE(parse_stamp(t)) << t;
    EXPECT_EQ(datetime_from_string(t), 0) << t;
  }
}

TEST_F(StorageFixture, PayoutStampsRoundTripAndAStampAheadOfTheClockIsKept) {
  Game& g = start(at(2016, 3, 5, 14, 7, 9.6));
  ASSERT_TRUE(save_payout_stamp(g, 4));
  const auto ini = Files::read_ini(file("build_data.ini"));
  ASSERT_TRUE(ini);
  EXPECT_EQ(ini->get("Buildings", "4"), "5|3|2016|14|7|9");
  const CheckWords w = check_words(g);
  EXPECT_EQ(ini->get("Buildings", "Hash4"), check_value(w, "5|3|2016|14|7|9", w.payout));
  // A file written for one stamp is whole: the others count from the time it was written.
  EXPECT_EQ(ini->get("Buildings", "7"), "5|3|2016|14|7|9");

  platform->set_datetime(at(2016, 3, 6, 8, 0, 0));
  EXPECT_NEAR(read_payout_stamp(g, 4), at(2016, 3, 5, 14, 7, 9), 1e-9);
  EXPECT_FALSE(logged("read_payout_stamp"));

  // Missing stamp: counting starts now, and the stamp is written so it pays later.
  IniFile lacking = *Files::read_ini(file("build_data.ini"));
  lacking.set("Buildings", "7", "NotFound");
  ASSERT_TRUE(g.files.store_ini(file("build_data.ini"), lacking));
  const double now = platform->local_datetime();
  EXPECT_DOUBLE_EQ(read_payout_stamp(g, 7), now);
  EXPECT_TRUE(logged("missing or unreadable"));
  platform->set_datetime(now + 1);
  EXPECT_NEAR(read_payout_stamp(g, 7), at(2016, 3, 6, 8, 0, 0), 1e-9);

  // Clock set back: the stamp stays ahead, nothing counts until the clock passes it again.
  platform->set_datetime(at(2016, 3, 1, 9, 0, 0));
  EXPECT_NEAR(read_payout_stamp(g, 4), at(2016, 3, 5, 14, 7, 9), 1e-9);
  EXPECT_LT(payout_elapsed_days(g, 4), -4);
  platform->set_datetime(at(2016, 3, 5, 15, 7, 9));
  EXPECT_NEAR(payout_elapsed_days(g, 4), 1.0 / 24, 1e-9) << "the hour since the stamp, not the days back and forth";

  // Garbage in the stamp file: set aside, and the last good copy read.
  ASSERT_TRUE(write_file_atomic(file("build_data.ini"), "[Buildings]\n2=\"31|2|2016|0|0|0\"\n\x01\xff"));
  EXPECT_NEAR(read_payout_stamp(g, 4), at(2016, 3, 5, 14, 7, 9), 1e-9);
  EXPECT_TRUE(Files::exists(file("build_data.ini.bad")));
  // Without a good copy what it holds is kept and the rest counts from now.
  ASSERT_TRUE(write_file_atomic(file("build_data.ini"), "[Buildings]\n2=\"31|2|2016|0|0|0\"\n\x01\xff"));
  std::filesystem::remove(file("build_data.ini.bak"));
  EXPECT_DOUBLE_EQ(read_payout_stamp(g, 4), platform->local_datetime());
  EXPECT_DOUBLE_EQ(read_payout_stamp(g, 2), platform->local_datetime()) << "no 31 February";
  EXPECT_FALSE(save_payout_stamp(g, 12));
  EXPECT_DOUBLE_EQ(read_payout_stamp(g, -1), platform->local_datetime());
}

// The clock moved by hand, back and forth, around collections: each payout is paid once,
// whatever the trips. Collecting pays once a whole interval has passed since the stamp.
TEST_F(StorageFixture, ClockTripsPayOnce) {
  const double hour = 1.0 / 24, minute = hour / 60, interval = 20 * hour;
  struct Trip {
    const char* name;
    std::vector<double> clock;  // the clock at each visit of the city, as offsets from the start
    int payouts;
  };
  const Trip trips[] = {
      {"five trips of 20 hours forward and back",
       {20 * hour, 0, 20 * hour, 0, 20 * hour, 0, 20 * hour, 0, 20 * hour, 0},
       1},
      {"set back three days, then put right five minutes later",
       {20 * hour, -3 * 24 * hour, 20 * hour + 5 * minute},
       1},
      {"an honest hour back after a collection costs at most that hour",
       {20 * hour, 19 * hour, 40 * hour, 41 * hour},
       2},
      {"left alone for two days", {48 * hour}, 1},
  };
  for (const Trip& trip : trips) {
    SCOPED_TRACE(trip.name);
    std::filesystem::remove_all(save);
    Game& g = start();
    load_or_create_save(g);
    const double origin = platform->local_datetime();
    int paid = 0;
    for (double offset : trip.clock) {
      platform->set_datetime(origin + offset);
      // The city's entry reads the stamp; a waiting payout is collected at once.
      const double elapsed = platform->local_datetime() - read_payout_stamp(g, 11);
      if (elapsed >= interval - 1e-9) {
        ++paid;
        ASSERT_TRUE(save_payout_stamp(g, 11));
      }
    }
    EXPECT_EQ(paid, trip.payouts);
  }
}

// The last second the stamps can hold, and clocks beyond both ends of their range.
TEST_F(StorageFixture, DatesThroughTheYear9999AndClocksBeyondCountNoTime) {
  const double last = at(9999, 12, 31, 23, 59, 59);
  EXPECT_EQ(datetime_to_string(last), "31|12|9999|23|59|59");
  EXPECT_NEAR(datetime_from_string("31|12|9999|23|59|59"), last, 1e-9);
  for (const double clock : {last, last + 5.0 / 86400, last + 400.0}) {
    Game& g = start(clock);
    load_or_create_save(g);
    ASSERT_TRUE(save_payout_stamp(g, 0));
    EXPECT_EQ(Files::read_ini(file("build_data.ini"))->get("Buildings", "0"), "31|12|9999|23|59|59") << clock;
    // Later starts, with the clock further on: no time has passed, nothing waits.
    for (const double later : {clock + 1.0 / 24, clock + 30.0}) {
      Game& next = start(later);
      EXPECT_LE(payout_elapsed_days(next, 0), 0) << later;
      EXPECT_FALSE(logged("reset"));
    }
  }
  // Before the epoch the clock stands at it: a stamp of it, and no time passing.
  Game& g = start(-400);
  ASSERT_TRUE(save_payout_stamp(g, 1));
  EXPECT_EQ(Files::read_ini(file("build_data.ini"))->get("Buildings", "1"), "30|12|1899|0|0|0");
  EXPECT_EQ(payout_elapsed_days(g, 1), 0);
}

TEST_F(StorageFixture, MapStoresAreSealedAndUnreadableOnesReadAsMissing) {
  Game& g = start();
  state().charges = 12;
  state().played_rounds = 3;
  ASSERT_TRUE(save_charges(g));
  ASSERT_TRUE(save_played_rounds(g));
  EXPECT_EQ(read_charges(g), 12);
  EXPECT_EQ(read_played_rounds(g), 3);
  const auto bytes = read_file(file("player_pay.ini"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->find("Load"), std::string::npos) << "the store is not plain text";

  std::string flipped = *bytes;
  flipped.back() ^= 1;
  const struct {
    const char* name;
    std::string content;
  } damaged[] = {{"flipped bit", flipped},
                 {"truncated", bytes->substr(0, bytes->size() / 2)},
                 {"empty", ""},
                 {"plain JSON", "{\"Load\": 99}"}};
  for (const auto& d : damaged) {
    ASSERT_TRUE(write_file_atomic(file("player_pay.ini"), d.content));
    EXPECT_EQ(read_charges(g), 12) << d.name << ": the last good copy is put back";
    EXPECT_EQ(read_file(file("player_pay.ini.bad")), d.content) << d.name << ": the damaged file is kept aside";
    ASSERT_TRUE(write_file_atomic(file("player_pay.ini"), d.content));
    const auto copy = read_file(file("player_pay.ini.bak"));
    std::filesystem::remove(file("player_pay.ini.bak"));
    EXPECT_FALSE(read_charges(g)) << d.name << " without a good copy";
    ASSERT_TRUE(write_file_atomic(file("player_pay.ini.bak"), *copy));
  }
  // Sealed, but not a usable counter.
  for (const char* json : {R"({"Load": "7"})", R"({"Load": -1})", R"({"Other": 3})", R"([1,2])"}) {
    ASSERT_TRUE(g.files.write_map(file("player_pay.ini"), nlohmann::json::parse(json)));
    std::filesystem::remove(file("player_pay.ini.bak"));  // the write made this its good copy
    EXPECT_FALSE(read_charges(g)) << json;
  }
  // An update of a damaged store writes a new one.
  state().charges = 2;
  ASSERT_TRUE(save_charges(g));
  EXPECT_EQ(read_charges(g), 2);
}

TEST_F(StorageFixture, SoundSwitchesSurviveARestartAndAReset) {
  start();
  load_sound_switches(*game);
  EXPECT_EQ(settings().music_off, 0);
  EXPECT_EQ(settings().effects_off, 0);
  ASSERT_TRUE(Files::exists(file("sound.ini"))) << "created at the first start-up";
  auto map = game->files.read_map(file("sound.ini"));
  ASSERT_TRUE(map);
  EXPECT_EQ((*map)["music"], 0);
  EXPECT_EQ((*map)["effects"], 0);

  settings().music_off = 1;  // the pause popup's music switch
  ASSERT_TRUE(save_sound_switches(*game));

  start();
  load_sound_switches(*game);
  EXPECT_EQ(settings().music_off, 1);
  EXPECT_EQ(settings().effects_off, 0);

  // A reset of the player save leaves the sound store alone.
  load_or_create_save(*game);
  edit_save("Player", "WheelMoney", "5000");
  start();
  load_or_create_save(*game);
  ASSERT_TRUE(logged("reset B"));
  load_sound_switches(*game);
  EXPECT_EQ(settings().music_off, 1);

  // A damaged sound store gets its last good copy back; without one it is replaced by one
  // with the current switches.
  ASSERT_TRUE(write_file_atomic(file("sound.ini"), "garbage"));
  start();
  load_sound_switches(*game);
  EXPECT_EQ(settings().music_off, 1);
  ASSERT_TRUE(write_file_atomic(file("sound.ini"), "garbage"));
  std::filesystem::remove(file("sound.ini.bak"));
  start();
  load_sound_switches(*game);
  EXPECT_EQ(settings().music_off, 0);
  map = game->files.read_map(file("sound.ini"));
  ASSERT_TRUE(map);
  EXPECT_EQ((*map)["music"], 0);
}

TEST_F(StorageFixture, ASoundStoreHoldingOneSwitchIsRewrittenWithBoth) {
  // A store written by an older or interrupted game: the switch it holds is kept, the missing
  // one starts on (0), and the store is completed so the next start reads both.
  const struct {
    const char* name;
    const char* stored;
    int music_off, effects_off;
  } cases[] = {
      {"only music", R"({"music": 1})", 1, 0},
      {"only effects", R"({"effects": 1})", 0, 1},
      {"effects not a number", R"({"music": 1, "effects": "off"})", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    ASSERT_TRUE(game->files.write_map(file("sound.ini"), nlohmann::json::parse(c.stored)));
    load_sound_switches(*game);
    EXPECT_EQ(settings().music_off, c.music_off);
    EXPECT_EQ(settings().effects_off, c.effects_off);
    const auto map = game->files.read_map(file("sound.ini"));
    ASSERT_TRUE(map);
    EXPECT_EQ(*map, (nlohmann::json{{"music", c.music_off}, {"effects", c.effects_off}}));
  }
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// The whole start-up: the music switch turned off in one run is off in the next.
TEST_F(StorageFixture, MusicOffSurvivesARestartOfTheGame) {
  const auto run = [&](const std::function<void(Game&)>& during) {
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    HeadlessPlatform p(o);
    auto g = make_game(p);
    g->start(Screen::startup);
    for (int f = 0; f < 5; ++f) g->frame();
    during(*g);
  };
  run([](Game& g) {
    game_settings* s = g.room.find<game_settings>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->music_off, 0);
    s->music_off = 1;
    ASSERT_TRUE(save_sound_switches(g));
  });
  run([](Game& g) {
    game_settings* s = g.room.find<game_settings>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->music_off, 1);
    EXPECT_EQ(s->effects_off, 0);
  });
}

}  // namespace
}  // namespace wt::test
