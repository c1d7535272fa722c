// The game executable itself: a headless run with a French device and its state dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "core/game_settings.h"
#include "shipped_game_fixture.h"
#include "support/game_binary.h"

namespace wt {
namespace {
using test::game_binary;

// Starts the real executable through the shell and judges it only by its exit status and its dump.
// The save folder is new, so the values below are those of a first start.
TEST(Binary, FrenchHeadlessRunDumpsTheCityInEnglish) {
  const std::string bin = game_binary();
  ASSERT_TRUE(std::filesystem::exists(bin)) << "no game binary at '" << bin << "'";
  test::TempDir dir;
  const auto dump = dir.path / "out.json";
  // The paths stand in single quotes so that a space in one does not split it into two arguments.
  // Standard error goes to a file in the same temporary folder.
  const std::string cmd = std::string("'") + bin + "' --headless --frames 120 --lang fr --save-dir '" +
                          (dir.path / "save").string() + "' --dump '" + dump.string() + "' 2>'" +
                          (dir.path / "log.txt").string() + "'";
  // A run that crashes or ends with an error stops the test here, before a dump that may be
  // missing or incomplete is parsed.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto text = read_file(dump);
  ASSERT_TRUE(text);
  const nlohmann::json j = nlohmann::json::parse(*text);

  EXPECT_EQ(j["screen"], "city");
  EXPECT_EQ(j["frame"], 120);
  const auto& st = j["state"];
  // The device asks for fr, which is not among the game's languages, so the game must settle on
  // en. The next check makes sure that texts were really loaded for it.
  EXPECT_EQ(st["language"], "en");
  EXPECT_GT(st["texts"].get<int>(), 0);
  EXPECT_EQ(st["building_money"], 0);
  EXPECT_EQ(st["round_money"], 0);
  EXPECT_EQ(st["wheel_money"], 300);
  EXPECT_EQ(st["wheel_level"], 1);
  EXPECT_EQ(st["moves_left"], 10);
  EXPECT_EQ(st["charges"], 10);
  EXPECT_EQ(st["played_rounds"], 0);
  EXPECT_EQ(st["vowel_price"], 200);
  // 600 / 800 = 3 / 4, so the upright window has the proportions this flag stands for.
  EXPECT_EQ(st["four_by_three"], 1) << "the desktop window is 600 x 800";

  const auto& gg = j["settings"];
  EXPECT_EQ(gg["round_building_type"], 0);
  EXPECT_EQ(gg["started"], 0);
  EXPECT_EQ(gg["music_off"], 0);
  EXPECT_EQ(gg["effects_off"], 0);
  const struct {
    const char* name;
    Color c;
  } palette[] = {
      {"menu_purple", {121, 24, 95}},   {"menu_pink", {195, 39, 89}},         {"menu_orange", {255, 120, 0}},
      {"menu_red", {152, 0, 0}},        {"hud_orange", {255, 120, 0}},        {"category_green", {215, 255, 164}},
      {"subcategory_red", {182, 0, 0}}, {"solve_vowel_purple", {98, 16, 75}}, {"segment_extra_moves", {119, 0, 154}},
      {"segment_50", {152, 0, 87}},     {"segment_vowel", {220, 83, 0}},      {"segment_10_label", {255, 156, 0}},
      {"segment_1500", {115, 196, 0}},  {"segment_300", {76, 152, 1}},        {"segment_20", {23, 150, 0}},
      {"segment_1000", {0, 145, 64}},   {"segment_150", {0, 148, 132}},       {"segment_spin_again", {0, 105, 171}},
      {"segment_10", {38, 38, 188}},    {"segment_250", {64, 0, 159}}};
  // The sizes are compared first: the loop below looks only at the names in this table, so a
  // colour added to the game but not here would otherwise go unnoticed.
  ASSERT_EQ(gg["palette"].size(), std::size(palette));
  for (const auto& p : palette) {
    SCOPED_TRACE(p.name);
    // The dump writes a colour as an array of red, green and blue in that order, so the comparison
    // fails on swapped channels too.
    EXPECT_EQ(gg["palette"][p.name], nlohmann::json::array({p.c.r, p.c.g, p.c.b}));
  }
  // Exactly one of each must exist in the city: a count of 2 would mean that one was created again
  // on the way there, for example on a change of screen.
  for (const char* kind : {"game_settings", "back_key_guard", "tap_dispatcher", "city_screen_controller",
                           "pause_watcher", "city_background"})
    EXPECT_EQ(j["instances"][kind], 1) << kind;
}

// A save folder written by the game before its code was reorganised (a first start, one round
// started: 300 -> 220 wheel money, the Kino's no-repeat list stored on an OS pause) loads with
// the same values, and nothing in it is reset or rewritten.
TEST(Binary, SaveFolderOfTheEarlierLayoutLoadsUnchanged) {
  const std::string bin = game_binary();
  ASSERT_TRUE(std::filesystem::exists(bin)) << "no game binary at '" << bin << "'";
  const char* source = std::getenv("WT_SOURCE_DIR");
  // Checked before the path is built, because a path can't be made from a null pointer.
  ASSERT_NE(source, nullptr);
  const auto fixture = std::filesystem::path(source) / "tests/fixtures/save_before_layers";
  test::TempDir dir;
  const auto save = dir.path / "save";
  // The game runs on a copy, as it may write to its save folder. The fixture stays as it was and
  // serves below as the reference for the comparison.
  std::filesystem::copy(fixture, save, std::filesystem::copy_options::recursive);
  const auto dump = dir.path / "out.json";
  // The clock is fixed so that the result does not depend on the day the test is run.
  const std::string cmd = std::string("'") + bin + "' --headless --frames 60 --clock 2026-12-01T11:00:00 --save-dir '" +
                          save.string() + "' --dump '" + dump.string() + "' 2>'" + (dir.path / "log.txt").string() +
                          "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto text = read_file(dump);
  ASSERT_TRUE(text);
  const nlohmann::json j = nlohmann::json::parse(*text);
  EXPECT_EQ(j["screen"], "city");
  const auto& st = j["state"];
  EXPECT_EQ(st["wheel_money"], 220);
  EXPECT_EQ(st["building_money"], 0);
  EXPECT_EQ(st["wheel_level"], 1);
  EXPECT_EQ(st["charges"], 10);
  EXPECT_EQ(st["played_rounds"], 0);
  // The saved building values are texts, not numbers, so they are compared with "1" and "0". One
  // building of each kind shows that the two are kept apart.
  EXPECT_EQ(st["saved_buildings"]["2"], "1");
  EXPECT_EQ(st["saved_buildings"]["3"], "0");
  const auto& lists = j["settings"]["no_repeat_lists"];
  EXPECT_EQ(lists["kino"].size(), 112u) << "the Kino's list comes back from words.ini";
  // Only the Kino's list was stored, so another theme's list must come back empty and not filled
  // from the wrong section.
  EXPECT_EQ(lists["zoo"].size(), 0u);
  auto log = read_file(dir.path / "log.txt");
  ASSERT_TRUE(log);
  // The word reset anywhere in the run's standard error fails the test, and the whole log is then
  // printed to show what was reset.
  EXPECT_EQ(log->find("reset"), std::string::npos) << *log;
  for (const char* file :
       {"player_data.ini", "build_data.ini", "player_pay.ini", "played_games.ini", "sound.ini", "words.ini"}) {
    SCOPED_TRACE(file);
    // Compares the complete contents, so even a rewrite with the same values in another order or
    // format counts as a change.
    EXPECT_EQ(read_file(save / file), read_file(fixture / file)) << "a load alone writes nothing";
  }
}

}  // namespace
}  // namespace wt
