// The player save file: check values, the first start, the resets and the stores beside it.
#include <gtest/gtest.h>

#include <set>

#include "engine/text_util.h"
#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "storage_fixture.h"

namespace wt::test {
namespace {

// Accepts exactly 32 lower-case hex digits, the form check_value returns. The size test comes
// first, so the empty fallback of get_string fails there, and an upper-case digit fails in the
// loop.
bool is_digest(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Fixed digests pin the algorithm itself. The other tests compare one check_value call with
// another, so a change in how the parts are joined or repeated would pass them, yet checks already
// stored in players' saves would no longer match.
TEST(CheckValue, DigestOfValueWordAndSaltWithFurtherRounds) {
  CheckWords w;
  w.salt = "abcdefghij";
  // Expected digests computed independently (Python's hashlib).
  w.rounds = 0;
  // The number is hashed as its text, here "300"; the 10.5 below is hashed as "10.50".
  EXPECT_EQ(check_value(w, 300, "kassa7b"), "4bcf57aef4d16b26d357ab3c6861c152");
  EXPECT_EQ(check_value(w, 10.5, "kassa7b"), "5360afc9287ffc14b60007606f7f828b");
  EXPECT_EQ(check_value(w, "ÄÖ", "kassa7b"), "5dc876c2d714f082c96ab4351d2c759e") << "UTF-8 bytes";
  w.rounds = 2;
  // Same value, word and salt as the 10.5 above, so the rounds alone account for the different
  // digest.
  EXPECT_EQ(check_value(w, 10.5, "kassa7b"), "815846de05b217df1069692002260048");
}

// A number is turned into text before it is hashed: whole values without decimals, others with
// two, so 1.0 / 3 gives "0.33" and 1e6 gives "1000000". Passing the number or that exact text must
// yield the same digest, because a save is written from numbers but read back as text.
TEST(CheckValue, NumbersEnterInTheirTextForm) {
  CheckWords w;
  w.salt = "abcdefghij";
  w.rounds = 3;
  const struct {
    HashInput number;
    const char* text;
  } same[] = {{300, "300"}, {10.5, "10.50"}, {0, "0"}, {-2.25, "-2.25"}, {1.0 / 3, "0.33"}, {1e6, "1000000"}};
  for (const auto& c : same) {
    EXPECT_EQ(c.number.text(), c.text);
    EXPECT_EQ(check_value(w, c.number, "w"), check_value(w, c.text, "w")) << c.text;
  }
  // Text is hashed as it stands and not normalized: 10.5 enters as "10.50", so the text "10.5"
  // gives another digest. In the same way "01" differs from "1", which is how a level rewritten as
  // 01 is caught in a save.
  EXPECT_NE(check_value(w, 10.5, "w"), check_value(w, "10.5", "w"));
  EXPECT_NE(check_value(w, "1", "w"), check_value(w, "01", "w"));
  EXPECT_NE(check_value(w, 300, "w1"), check_value(w, 300, "w2"));
  CheckWords other = w;
  other.salt = "jihgfedcba";
  EXPECT_NE(check_value(w, 300, "w"), check_value(other, 300, "w")) << "the salt enters the digest";
}

TEST_F(StorageFixture, ShippedCheckSettingsAreUsable) {
  Game& g = start();
  const CheckWords w = check_words(g);
  EXPECT_EQ(w.salt.size(), 10u);
  // With zero rounds the further hashing would drop out without any other sign, so the shipped
  // settings must ask for at least one.
  EXPECT_GT(w.rounds, 0);
  std::set<std::string> words{w.building_money, w.wheel_money, w.wheel_level, w.payout, w.charges};
  words.insert(w.flag.begin(), w.flag.end());
  words.insert(w.level.begin(), w.level.end());
  // The set drops duplicates, so 29 proves that the words differ: 5 for the player fields, 12 for
  // the building flags and 12 for the building levels. With a shared word, a value and its check
  // could be copied from one field to another and still match.
  EXPECT_EQ(words.size(), 29u) << "every checked field has its own word";
  for (const auto& word : words) EXPECT_TRUE(word.size() >= 6 && word.size() <= 13) << word.size();
  load_or_create_save(g);
  // Checked after the load, so that complaints and leaks logged while the save is created and read
  // are covered too.
  for (const auto& line : platform->log_lines) {
    EXPECT_EQ(line.find("Storage: [checks]"), std::string::npos) << line;
    EXPECT_EQ(line.find(w.salt), std::string::npos) << "the salt is never logged";
  }
}

TEST_F(StorageFixture, MissingCheckSettingsAreNamedButTheGameRunsOn) {
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  o.save_dir = save;
  platform = std::make_unique<HeadlessPlatform>(o);
  Settings bare = load_settings(default_asset_dir() / "settings.ini");
  // Taken before the key is removed, because the last loop needs the real salt to search the log
  // for it.
  const std::string salt = bare.get("checks", "salt");
  bare.ini.remove("checks", "salt");
  bare.ini.remove("checks", "flag3");
  bare.ini.set("checks", "rounds", "many");
  // The Game is built by hand so that the settings can be damaged before it takes them over; from
  // here on bare is moved from and must not be used.
  game = std::make_unique<Game>(*platform, std::move(bare));
  set_new_player_values(state());
  load_or_create_save(*game);
  EXPECT_TRUE(logged("Storage: [checks] salt is not 10 ASCII characters"));
  EXPECT_TRUE(logged("Storage: [checks] flag3 is not 6 to 13 characters"));
  EXPECT_TRUE(logged("Storage: [checks] rounds is not a whole number"));
  EXPECT_FALSE(logged("reset"));
  // Whatever stands in for the missing salt, word and rounds has to be the same when writing and
  // when reading. Then the checks stored with 70 match on the load and no reset is logged.
  state().building_money = 70;
  ASSERT_TRUE(save_player(*game));
  load_player(*game);
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(state().building_money, 70);
  for (const auto& line : platform->log_lines) EXPECT_EQ(line.find(salt), std::string::npos);
}

// Pins the layout of a new save, key by key and in order, then the stores beside it, and last that
// a second start accepts all of it. The odd spellings such as CkeckMoney are the real keys:
// correcting one would make existing saves look as if they lacked it.
TEST_F(StorageFixture, FirstStartWritesTheFreshSaveInOrder) {
  Game& g = start(42434.5);
  ASSERT_FALSE(Files::exists(file("player_data.ini")));
  load_or_create_save(g);
  const CheckWords w = check_words(g);
  const IniFile ini = save_file();
  ASSERT_EQ(ini.sections().size(), 2u);
  EXPECT_EQ(ini.sections()[0].first, "Player");
  EXPECT_EQ(ini.sections()[1].first, "Buildings");

  const auto& player = ini.sections()[0].second;
  const std::vector<std::string> player_keys{"BuildingsMoney", "CkeckMoney",   "WheelMoney", "CkeckWheel",
                                             "Wheel_Level",    "Check_WLevel", "Payout",     "CkeckPayout",
                                             "PowerUp",        "CheckPower",   "SaveId"};
  // An assert, because the loop below indexes both lists with the same n and would run past the
  // shorter one.
  ASSERT_EQ(player.size(), player_keys.size());
  for (std::size_t n = 0; n < player.size(); ++n) EXPECT_EQ(player[n].first, player_keys[n]);
  EXPECT_EQ(ini.get("Player", "BuildingsMoney"), "0");
  EXPECT_EQ(ini.get("Player", "WheelMoney"), "300");
  EXPECT_EQ(ini.get("Player", "Wheel_Level"), "1");
  EXPECT_EQ(ini.get("Player", "PowerUp"), "10");
  EXPECT_TRUE(valid_save_id(ini.get_string("Player", "SaveId", ""))) << "a fresh save has its own id";
  EXPECT_EQ(ini.get("Player", "CkeckMoney"), check_value(w, 0, w.building_money));
  EXPECT_EQ(ini.get("Player", "CkeckWheel"), check_value(w, 300, w.wheel_money));
  EXPECT_EQ(ini.get("Player", "Check_WLevel"), check_value(w, 1, w.wheel_level));
  EXPECT_EQ(ini.get("Player", "CheckPower"), check_value(w, 10, w.charges));
  EXPECT_NEAR(ini.get_real("Player", "Payout", 0), 42434.5, 1e-6);
  // The digest is checked for its form alone; the value of Payout is compared as a number with a
  // tolerance, not as text.
  EXPECT_TRUE(is_digest(ini.get_string("Player", "CkeckPayout", "")));
  EXPECT_NEAR(state().last_login, 42434.5, 1e-6);

  const auto& b = ini.sections()[1].second;
  // Four entries for each of the 12 buildings: flag, flag check, level, level check. Building i
  // takes positions 4i to 4i+3. Its flag key counts from 0 and the other three keys from 1, so
  // building 2 has "2", "CkeckBuildings3", "lvl_b3" and "Ckecklvl3" at positions 8 to 11.
  ASSERT_EQ(b.size(), 48u);
  for (int i = 0; i < 12; ++i) {
    // A new player owns the first three buildings; the other nine start at level 1 as well, though
    // not owned.
    const std::string flag = i < 3 ? "1" : "0";
    const auto k = std::to_string(i + 1);
    EXPECT_EQ(b[4 * i].first, std::to_string(i));
    EXPECT_EQ(b[4 * i].second, flag) << "building " << i;
    EXPECT_EQ(b[4 * i + 1].first, "CkeckBuildings" + k);
    EXPECT_EQ(b[4 * i + 1].second, check_value(w, flag, w.flag[i]));
    EXPECT_EQ(b[4 * i + 2].first, "lvl_b" + k);
    EXPECT_EQ(b[4 * i + 2].second, "1");
    EXPECT_EQ(b[4 * i + 3].first, "Ckecklvl" + k);
    EXPECT_EQ(b[4 * i + 3].second, check_value(w, "1", w.level[i]));
    EXPECT_EQ(state().saved_buildings[std::to_string(i)], flag);
    EXPECT_EQ(state().saved_buildings["lvl_b" + k], "1");
  }
  // 12 flags and 12 levels: the check values stay in the file and do not enter the map in memory.
  EXPECT_EQ(state().saved_buildings.size(), 24u);

  // The stores and the twelve payout stamps of the first start.
  EXPECT_EQ(read_charges(g), 10);
  EXPECT_EQ(read_played_rounds(g), 0);
  const auto stamps = Files::read_ini(file("build_data.ini"));
  ASSERT_TRUE(stamps);
  for (int i = 0; i < 12; ++i) {
    // The stamp is the start's clock as day|month|year|hour|minute|second. Counted from 30
    // December 1899, day 42434 is 5 March 2016, and the half day is 12 o'clock.
    EXPECT_EQ(stamps->get("Buildings", std::to_string(i)), "5|3|2016|12|0|0");
    // The twelve stamps share the payout word, so equal stamps carry equal hashes, unlike the
    // flags and levels with a word each.
    EXPECT_EQ(stamps->get("Buildings", "Hash" + std::to_string(i)), check_value(w, "5|3|2016|12|0|0", w.payout));
  }

  // The next start finds a consistent save.
  start(42435.0);
  load_or_create_save(*game);
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(state().building_money, 0);
  EXPECT_EQ(state().wheel_money, 300);
  EXPECT_EQ(state().charges, 10);
  // This start's clock stands at 42435.0, half a day later, so the old value shows that loading
  // does not restamp Payout.
  EXPECT_NEAR(state().last_login, 42434.5, 1e-6) << "Payout is loaded as it stands";
}

// A player with some progress: money, a level, a bought library, an upgraded zoo, spent
// charges and played rounds. PowerUp in the file still holds the 10 of the first start.
struct Progress : StorageFixture {
  // Builds the progress through the same save functions the game uses, so all checks on disk are
  // valid. Indexes count from 0: 3 is the library with flag key "3", and 0 is the zoo with level
  // key "lvl_b1". Charges and played rounds go to their own stores, which is why PowerUp stays at
  // 10. The closing start() hands each test a new Game with an empty log that has not loaded yet,
  // so a test must call load_or_create_save itself.
  void SetUp() override {
    StorageFixture::SetUp();
    Game& g = start();
    load_or_create_save(g);
    state().building_money = 1250.5;
    state().wheel_money = 2400;
    state().wheel_level = 4;
    ASSERT_TRUE(save_player(g));
    ASSERT_TRUE(save_building_owned(g, building_flag_key(3), building_check_key(3), building_flag_word(g, 3)));
    ASSERT_TRUE(save_building_level(g, building_level_key(0), 3, level_check_key(0), building_level_word(g, 0)));
    state().charges = 7;
    ASSERT_TRUE(save_charges(g));
    state().played_rounds = 5;
    ASSERT_TRUE(save_played_rounds(g));
    start();
  }
};

// The checks run in a fixed order and the first failure decides the reset: building flags and
// levels give A, money and wheel level give B, PowerUp gives C. The cases with two edits prove
// that order, since each of their edits alone would lead to a different reset.
TEST_F(Progress, TamperedSavesResetByTheFirstFailingCheck) {
  // owned lists the indexes of the buildings whose flag is "1". zoo_level belongs to building 0;
  // the others are expected at level 1 in each outcome.
  struct Expect {
    double money, wheel, level, charges, played;
    std::set<int> owned;
    int zoo_level;
  };
  const Expect kept{1250.5, 2400, 4, 7, 5, {0, 1, 2, 3}, 3};
  const Expect reset_a{500, 500, 4, 10, 0, {0, 1, 2}, 1};  // level as stored, charges of PowerUp
  // B and C both drop the wheel level and the charges to 1 and differ in money: 0 and 300 here,
  // 500 and 500 for C.
  const Expect reset_b{0, 300, 1, 1, 0, {0, 1, 2}, 1};
  const Expect reset_c{500, 500, 1, 1, 0, {0, 1, 2}, 1};
  struct Case {
    const char* name;
    std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> edits;  // nullopt removes
    const char* reset;                                                                    // "" none
    Expect expect;
  };
  // Payout takes no part in the reset decision: a changed value, a changed check or missing keys
  // all keep the progress. A value need not differ as a number to fail: "01" is still level 1, but
  // its text no longer matches the check.
  const std::vector<Case> cases{
      {"untouched", {}, "", kept},
      {"raised WheelMoney", {{"Player", "WheelMoney", "999999"}}, "B", reset_b},
      {"raised BuildingsMoney", {{"Player", "BuildingsMoney", "1250.6"}}, "B", reset_b},
      {"raised Wheel_Level", {{"Player", "Wheel_Level", "9"}}, "B", reset_b},
      {"missing CkeckMoney", {{"Player", "CkeckMoney", std::nullopt}}, "B", reset_b},
      {"missing Wheel_Level", {{"Player", "Wheel_Level", std::nullopt}}, "B", reset_b},
      {"Disko owned by hand", {{"Buildings", "6", "1"}}, "A", reset_a},
      {"level 01 for 1", {{"Buildings", "lvl_b2", "01"}}, "A", reset_a},
      {"missing level key", {{"Buildings", "lvl_b12", std::nullopt}}, "A", reset_a},
      {"flag beats money", {{"Player", "WheelMoney", "999999"}, {"Buildings", "11", "1"}}, "A", reset_a},
      {"changed PowerUp", {{"Player", "PowerUp", "50"}}, "C", reset_c},
      {"missing CheckPower", {{"Player", "CheckPower", std::nullopt}}, "C", reset_c},
      {"money beats PowerUp", {{"Player", "PowerUp", "50"}, {"Player", "WheelMoney", "1"}}, "B", reset_b},
      {"changed Payout", {{"Player", "Payout", "12345.678"}}, "", kept},
      {"changed CkeckPayout", {{"Player", "CkeckPayout", "0000"}}, "", kept},
      {"missing Payout keys", {{"Player", "Payout", std::nullopt}, {"Player", "CkeckPayout", std::nullopt}}, "", kept},
  };
  // Read once before the loop, because the loads below rewrite these files and each case has to
  // begin with the untouched ones.
  const IniFile original = save_file();
  const auto good = read_file(file("player_data.ini"));
  const auto pay = read_file(file("player_pay.ini"));
  const auto games = read_file(file("played_games.ini"));
  ASSERT_TRUE(good && pay && games);
  // Each case with the last good copy beside the file and without it (a save of a version
  // that kept none). A file that lacks a key is damaged, not edited: with its good copy it is
  // put back whole; only without one does it go through the checks and their resets.
  for (const bool with_copy : {true, false})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (with_copy ? ", good copy beside it" : ", no good copy"));
      IniFile ini = original;
      bool lacks_key = false;
      // Setting a key leaves lacks_key alone; removing one sets it to whether the key was there.
      // That flag separates a damaged file from an edited one in the expectations below.
      for (const auto& [section, key, value] : c.edits) {
        if (value) ini.set(section, key, *value);
        else lacks_key = ini.remove(section, key);
      }
      ASSERT_TRUE(Files::write_ini(file("player_data.ini"), ini));
      // A reset also rewrites the stores, for example to 10 charges and 0 played rounds, so they
      // and their good copies are put back for each case.
      ASSERT_TRUE(write_file_atomic(file("player_pay.ini"), *pay));
      ASSERT_TRUE(write_file_atomic(file("played_games.ini"), *games));
      ASSERT_TRUE(write_file_atomic(file("player_pay.ini.bak"), *pay));
      ASSERT_TRUE(write_file_atomic(file("played_games.ini.bak"), *games));
      if (with_copy) ASSERT_TRUE(write_file_atomic(file("player_data.ini.bak"), *good));
      else std::filesystem::remove(file("player_data.ini.bak"));

      Game& g = start();
      load_or_create_save(g);
      // A restore needs both a missing key and a good copy. An edited value with a good copy
      // beside it still resets, otherwise tampering would cost the player nothing.
      const bool restored = lacks_key && with_copy;
      const char* reset = restored ? "" : c.reset;
      const std::string reset_line = std::string("reset ") + reset;
      // Compared in both directions: a reset that should not happen fails as much as one that is
      // absent. An empty reset text begins with '\0' and means none.
      EXPECT_EQ(logged("reset"), *reset != '\0');
      if (*reset) {
        EXPECT_TRUE(logged(reset_line));
      }
      EXPECT_EQ(logged("last good copy restored"), restored);
      EXPECT_EQ(Files::exists(file("player_data.ini.bad")), lacks_key) << "a file lacking a key is kept aside";
      // Cleared so that the existence check above does not find this case's file in the next one.
      std::filesystem::remove(file("player_data.ini.bad"));
      const Expect& e = restored ? kept : c.expect;
      EXPECT_EQ(state().building_money, e.money);
      EXPECT_EQ(state().wheel_money, e.wheel);
      EXPECT_EQ(state().wheel_money_shown, e.wheel);
      EXPECT_EQ(state().wheel_level, e.level);
      EXPECT_EQ(state().charges, e.charges);
      EXPECT_EQ(state().played_rounds, e.played);
      for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(state().saved_buildings[std::to_string(i)], e.owned.count(i) ? "1" : "0") << "building " << i;
        const std::string want_level = i == 0 ? std::to_string(e.zoo_level) : "1";
        EXPECT_EQ(state().saved_buildings["lvl_b" + std::to_string(i + 1)], want_level) << "building " << i;
      }
      // The stores hold what the reset chose, and the rewritten save loads clean.
      EXPECT_EQ(read_charges(g), e.charges);
      EXPECT_EQ(read_played_rounds(g), e.played);
      Game& again = start();
      load_or_create_save(again);
      EXPECT_FALSE(logged("reset"));
      EXPECT_EQ(state().building_money, e.money);
      EXPECT_EQ(state().charges, e.charges);
    }
}

TEST_F(Progress, ChargesComeFromTheStoreWhateverPowerUpHolds) {
  // PowerUp "10" with its check stays valid; the charges in play are the store's 7.
  EXPECT_EQ(save_file().get("Player", "PowerUp"), "10");
  load_or_create_save(*game);
  EXPECT_EQ(state().charges, 7);
  EXPECT_EQ(state().played_rounds, 5);
  EXPECT_EQ(state().saved_buildings["3"], "1");
  EXPECT_EQ(state().saved_buildings["lvl_b1"], "3");
}

// Losing a store costs just what it held. A deleted one comes back with the 10 charges that
// PowerUp holds or with 0 played rounds, while an unreadable one gets 7 and 5 back from its good
// copy. In no case may this count as tampering and touch the player file's money.
TEST_F(Progress, MissingOrUnreadableStoresAreRecreated) {
  const struct {
    const char* name;
    std::function<void(StorageFixture&)> damage;
    double charges, played;
  } cases[] = {
      {"charges store deleted", [](StorageFixture& f) { Files::remove(f.file("player_pay.ini")); }, 10, 5},
      {"played-games store deleted", [](StorageFixture& f) { Files::remove(f.file("played_games.ini")); }, 7, 0},
      {"both garbage, their good copies beside them",
       [](StorageFixture& f) {
         write_file_atomic(f.file("player_pay.ini"), "WTM1 not a sealed map");
         write_file_atomic(f.file("played_games.ini"), "");
       },
       7, 5},
      {"both garbage, no good copies",
       [](StorageFixture& f) {
         write_file_atomic(f.file("player_pay.ini"), "WTM1 not a sealed map");
         write_file_atomic(f.file("played_games.ini"), "");
         Files::remove(f.file("player_pay.ini.bak"));
         Files::remove(f.file("played_games.ini.bak"));
       },
       10, 0},
  };
  const auto pay = read_file(file("player_pay.ini"));
  const auto games = read_file(file("played_games.ini"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f : {"player_pay.ini", "player_pay.ini.bak"}) write_file_atomic(file(f), *pay);
    for (const char* f : {"played_games.ini", "played_games.ini.bak"}) write_file_atomic(file(f), *games);
    // Runs after both stores and their copies are whole again and before the start, so that the
    // damage of one case does not carry over into the next.
    c.damage(*this);
    Game& g = start();
    load_or_create_save(g);
    EXPECT_FALSE(logged("reset"));
    EXPECT_EQ(state().building_money, 1250.5) << "progress is kept";
    EXPECT_EQ(state().charges, c.charges);
    EXPECT_EQ(state().played_rounds, c.played);
    // Read through the store's own function and not from state(), which would look right even if
    // nothing had been written back.
    EXPECT_EQ(read_charges(g), c.charges) << "the store exists again";
    EXPECT_EQ(read_played_rounds(g), c.played);
  }
}

// Saves rewrite their own fields and leave the rest of the file alone. PowerUp and Payout must
// survive save_player together with their checks, and a later building save must not bring back
// older money.
TEST_F(Progress, UpdatesKeepTheOtherKeys) {
  load_or_create_save(*game);
  const IniFile before = save_file();
  state().building_money = 10.25;
  state().wheel_money = 0;
  state().wheel_level = 5;
  ASSERT_TRUE(save_player(*game));
  IniFile after = save_file();
  EXPECT_EQ(after.get("Player", "BuildingsMoney"), "10.25");
  EXPECT_EQ(after.get("Player", "WheelMoney"), "0");
  EXPECT_EQ(after.get("Player", "Wheel_Level"), "5");
  for (const char* key : {"Payout", "CkeckPayout", "PowerUp", "CheckPower"})
    EXPECT_EQ(after.get("Player", key), before.get("Player", key)) << key;
  // Compares the whole section as a list, so the order of its keys has to stay the same as well.
  EXPECT_EQ(after.sections()[1].second, before.sections()[1].second) << "Buildings untouched";

  ASSERT_TRUE(save_building_level(*game, building_level_key(3), 20, level_check_key(3), building_level_word(*game, 3)));
  after = save_file();
  EXPECT_EQ(after.get("Buildings", "lvl_b4"), "20");
  EXPECT_EQ(after.get("Player", "BuildingsMoney"), "10.25");

  start();
  load_or_create_save(*game);
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(state().building_money, 10.25);
  EXPECT_EQ(state().wheel_level, 5);
  EXPECT_EQ(state().saved_buildings["lvl_b4"], "20");
}

// A check must be made over the text the value will have after it is read back. 12.999 rounds to
// "13.00", which reads as 13 and is hashed as "13"; a check over "13.00" would fail at the next
// start and reset an honest player. -0.001 must become "0" without a sign, and 2.675 becomes
// "2.67" because its binary value lies just below the half.
TEST_F(StorageFixture, EveryValueTheGameWritesPassesItsOwnCheck) {
  // Values whose two-decimal text reads back as another text ("13.00" reads as 13).
  const struct {
    double value;
    const char* stored;
  } cases[] = {{12.999, "13"},  {0.001, "0"},        {-0.001, "0"}, {1234.0000001, "1234"},         {10.5, "10.50"},
               {2.675, "2.67"}, {0.1 + 0.2, "0.30"}, {-40, "-40"},  {1e17, "100000000000000000.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Game& g = start();
    load_or_create_save(g);
    state().building_money = c.value;
    state().wheel_money = c.value;
    state().wheel_level = c.value;
    ASSERT_TRUE(save_player(g));
    ASSERT_TRUE(save_building_level(g, building_level_key(5), c.value, level_check_key(5), building_level_word(g, 5)));
    state().charges = c.value;
    // save_player leaves PowerUp as it is, so the charges reach the player file through
    // save_new_player. The save_player after it stores money and wheel level from state() again.
    ASSERT_TRUE(save_new_player(g));
    ASSERT_TRUE(save_player(g));
    EXPECT_EQ(save_file().get("Player", "WheelMoney"), c.stored);
    EXPECT_EQ(save_file().get("Player", "PowerUp"), c.stored);
    start();
    load_or_create_save(*game);
    EXPECT_FALSE(logged("reset"));
    // Two decimals can move a value by up to 0.005, as with 2.675 and 2.67; the rest is slack for
    // binary fractions.
    EXPECT_NEAR(state().building_money, c.value, 0.006);
    EXPECT_NEAR(state().wheel_level, c.value, 0.006);
    std::filesystem::remove(file("player_data.ini"));
  }
}

TEST_F(Progress, SaveThatVanishesMidRunIsRebuiltFromMemory) {
  // Needed before the file is removed: the rebuild takes all values from state(), and the Game
  // that SetUp leaves has not loaded the progress yet.
  load_or_create_save(*game);
  Files::remove(file("player_data.ini"));
  state().building_money = 42;
  ASSERT_TRUE(save_player(*game));
  EXPECT_TRUE(logged("rebuilt from the game in memory"));
  start();
  load_or_create_save(*game);
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(state().building_money, 42);
  // Money was the one value changed after the load, so the wheel money, the library and the zoo's
  // level prove that the rebuild writes the whole save and not just the fields save_player
  // updates.
  EXPECT_EQ(state().wheel_money, 2400);
  EXPECT_EQ(state().saved_buildings["3"], "1");
  EXPECT_EQ(state().saved_buildings["lvl_b1"], "3");
}

TEST_F(Progress, UnwritableResetIsRetriedAFewTimesThenRunsOnInMemory) {
  edit_save("Player", "WheelMoney", "999999");
  // A folder in the temporary file's place makes every write of the save fail, even as root.
  std::filesystem::create_directory(file("player_data.ini.tmp"));
  Game& g = start();
  load_or_create_save(g);
  int resets = 0;
  // Each comparison adds 1 for a line that holds the text. The bounds below demand at least one
  // reset but at most three, so a save that stays tampered on disk cannot keep the load resetting
  // and reading again without end.
  for (const auto& line : platform->log_lines) resets += line.find("reset B") != std::string::npos;
  EXPECT_GE(resets, 1);
  EXPECT_LE(resets, 3);
  // The reset save waits in memory, is what the load reads back, and is written again later.
  EXPECT_GT(g.files.unsaved_count(), 0u);
  // The same outcome as reset B on a writable disk, including the single charge and the loss of
  // the library.
  EXPECT_EQ(state().building_money, 0);
  EXPECT_EQ(state().wheel_money, 300);
  EXPECT_EQ(state().wheel_level, 1);
  EXPECT_EQ(state().charges, 1);
  EXPECT_EQ(state().saved_buildings["3"], "0");
  EXPECT_EQ(state().saved_buildings["0"], "1");
  EXPECT_EQ(state().saved_buildings.size(), 24u);
  // Once the folder is writable again, the next start resets for good and loads clean.
  std::filesystem::remove(file("player_data.ini.tmp"));
  start();
  load_or_create_save(*game);
  // The log examined below is that of this second start; the one before it is free to log its
  // reset of the still tampered file.
  start();
  load_or_create_save(*game);
  EXPECT_FALSE(logged("reset"));
  EXPECT_EQ(state().wheel_money, 300);
}

TEST_F(StorageFixture, FirstStartInAnUnwritableFolderPlaysAsANewPlayer) {
  // The save folder lies under a regular file: nothing can be created there.
  write_file_atomic(save / "blocker", "x");
  // Set before start() creates the Game. A directory cannot be made below a regular file, whatever
  // rights the user has.
  save = save / "blocker" / "save";
  Game& g = start();
  load_or_create_save(g);
  EXPECT_EQ(state().building_money, 0);
  EXPECT_EQ(state().wheel_money, 300);
  EXPECT_EQ(state().wheel_level, 1);
  EXPECT_EQ(state().charges, 10);
  EXPECT_EQ(state().saved_buildings["0"], "1");
  EXPECT_EQ(state().saved_buildings["5"], "0");
  EXPECT_TRUE(logged("cannot be written"));
  EXPECT_FALSE(logged("reset")) << "an unwritable first start is no tampered save";
  // With no stamp file on disk, the payout stamp still reads as the current time, so a building
  // counts no waiting time from a missing or zero date.
  EXPECT_DOUBLE_EQ(read_payout_stamp(g, 4), platform->local_datetime());
  // Each parent_path drops one component: first the inner save, then blocker, which leaves the
  // fixture's own folder.
  save = save.parent_path().parent_path();  // for TearDown
}

}  // namespace
}  // namespace wt::test
