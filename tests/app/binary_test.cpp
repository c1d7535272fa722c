// The game executable itself: a headless run with a French device and its state dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "core/game_settings.h"
#include "shell_fixture.h"

namespace wt {
namespace {

// The game beside this test program when the environment does not name it.
std::string game_binary() {
  if (const char* env = std::getenv("WT_BINARY"); env && *env) return env;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : (self.parent_path() / "wheeltown").string();
}

TEST(Binary, FrenchHeadlessRunDumpsTheCityInEnglish) {
  const std::string bin = game_binary();
  ASSERT_TRUE(std::filesystem::exists(bin)) << "no game binary at '" << bin << "'";
  test::TempDir dir;
  const auto dump = dir.path / "out.json";
  const std::string cmd = std::string("'") + bin + "' --headless --frames 120 --lang fr --save-dir '" +
                          (dir.path / "save").string() + "' --dump '" + dump.string() + "' 2>'" +
                          (dir.path / "log.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto text = read_file(dump);
  ASSERT_TRUE(text);
  const nlohmann::json j = nlohmann::json::parse(*text);

  EXPECT_EQ(j["screen"], "city");
  EXPECT_EQ(j["frame"], 120);
  const auto& st = j["state"];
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
  EXPECT_EQ(st["four_by_three"], 1) << "the desktop window is 600 x 800";

  const auto& gg = j["settings"];
  EXPECT_EQ(gg["round_building_type"], 0);
  EXPECT_EQ(gg["started"], 0);
  EXPECT_EQ(gg["music_off"], 0);
  EXPECT_EQ(gg["effects_off"], 0);
  const struct {
    const char* name;
    Color c;
  } palette[] = {{"menu_purple", {121, 24, 95}},  {"menu_pink", {195, 39, 89}},  {"menu_orange", {255, 120, 0}},
                 {"menu_red", {152, 0, 0}},     {"hud_orange", {255, 120, 0}}, {"category_green", {215, 255, 164}},
                 {"subcategory_red", {182, 0, 0}},     {"solve_vowel_purple", {98, 16, 75}},   {"segment_extra_moves", {119, 0, 154}},
                 {"segment_50", {152, 0, 87}},     {"segment_vowel", {220, 83, 0}},    {"segment_10_label", {255, 156, 0}},
                 {"segment_1500", {115, 196, 0}},  {"segment_300", {76, 152, 1}},    {"segment_20", {23, 150, 0}},
                 {"segment_1000", {0, 145, 64}},   {"segment_150", {0, 148, 132}},   {"segment_spin_again", {0, 105, 171}},
                 {"segment_10", {38, 38, 188}},    {"segment_250", {64, 0, 159}}};
  ASSERT_EQ(gg["palette"].size(), std::size(palette));
  for (const auto& p : palette) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(gg["palette"][p.name], nlohmann::json::array({p.c.r, p.c.g, p.c.b}));
  }
  for (const char* kind : {"game_settings", "back_key_guard", "tap_dispatcher", "city_screen_controller", "pause_watcher", "city_background"})
    EXPECT_EQ(j["instances"][kind], 1) << kind;
}

}  // namespace
}  // namespace wt
