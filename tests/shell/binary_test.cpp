// The game executable itself: a headless run with a French device and its state dump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "shell/gg_settings.h"
#include "shell_fixture.h"

namespace wt {
namespace {

// The game beside this test program when the environment does not name it.
std::string game_binary() {
  // An empty WT_BINARY counts as unset, so the search then goes on beside the test program.
  if (const char* env = std::getenv("WT_BINARY"); env && *env) return env;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read the result is an empty path, which the caller's exists()
  // assertion turns into a plain failure instead of a strange shell command.
  return ec ? std::string() : (self.parent_path() / "wheeltown").string();
}

TEST(Binary, FrenchHeadlessRunDumpsTheCityInEnglish) {
  const std::string bin = game_binary();
  ASSERT_TRUE(std::filesystem::exists(bin)) << "no game binary at '" << bin << "'";
  test::TempDir dir;
  const auto dump = dir.path / "out.json";
  // The shell splits this line, so each path stands in single quotes to survive spaces. Only
  // stderr goes to log.txt; the dump is a file of its own, so log output cannot mix into the JSON.
  const std::string cmd = std::string("'") + bin + "' --headless --frames 120 --lang fr --save-dir '" +
                          (dir.path / "save").string() + "' --dump '" + dump.string() + "' 2>'" +
                          (dir.path / "log.txt").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  auto text = read_file(dump);
  ASSERT_TRUE(text);
  const nlohmann::json j = nlohmann::json::parse(*text);

  EXPECT_EQ(j["screen"], "happy_wheel");
  EXPECT_EQ(j["frame"], 120);
  const auto& st = j["state"];
  // The device asks for "fr", yet the state must hold "en".
  EXPECT_EQ(st["Game_Lang"], "en");
  EXPECT_GT(st["Translation"].get<int>(), 0);
  EXPECT_EQ(st["money_buildings"], 0);
  EXPECT_EQ(st["money_buildings_tmp"], 0);
  EXPECT_EQ(st["money_happy_wheel"], 300);
  EXPECT_EQ(st["happy_wheel_lvl"], 1);
  EXPECT_EQ(st["ask_times"], 10);
  EXPECT_EQ(st["Power_Up"], 10);
  EXPECT_EQ(st["played_games"], 0);
  EXPECT_EQ(st["vocal_cost"], 200);
  EXPECT_EQ(st["ratio_43"], 1) << "the desktop window is 600 x 800";

  const auto& gg = j["gg_settings"];
  EXPECT_EQ(gg["btype"], 0);
  EXPECT_EQ(gg["game_started"], 0);
  EXPECT_EQ(gg["music_off"], 0);
  EXPECT_EQ(gg["effects_off"], 0);
  const struct {
    const char* name;
    Color c;
  } palette[] = {{"col_m_lila", {121, 24, 95}},  {"col_m_pink", {195, 39, 89}},  {"col_m_orange", {255, 120, 0}},
                 {"col_m_rot", {152, 0, 0}},     {"col_w_orange", {255, 120, 0}}, {"col_w_green", {215, 255, 164}},
                 {"col_w_red", {182, 0, 0}},     {"col_w_lila", {98, 16, 75}},   {"col_w_zuge", {119, 0, 154}},
                 {"col_w_50", {152, 0, 87}},     {"col_w_voc", {220, 83, 0}},    {"col_w_br", {255, 156, 0}},
                 {"col_w_1500", {115, 196, 0}},  {"col_w_300", {76, 152, 1}},    {"col_w_20", {23, 150, 0}},
                 {"col_w_1000", {0, 145, 64}},   {"col_w_150", {0, 148, 132}},   {"col_w_new", {0, 105, 171}},
                 {"col_w_10", {38, 38, 188}},    {"col_w_250", {64, 0, 159}}};
  // The loop below looks up only the names listed here, so a colour added to the dump would go
  // unnoticed without this size check.
  ASSERT_EQ(gg["palette"].size(), std::size(palette));
  for (const auto& p : palette) {
    SCOPED_TRACE(p.name);
    // A colour is dumped as an array in the order r, g, b: col_m_lila must read [121, 24, 95]. The
    // JSON is const, so [] cannot add a missing key; each name has to be in the dump.
    EXPECT_EQ(gg["palette"][p.name], nlohmann::json::array({p.c.r, p.c.g, p.c.b}));
  }
  // Exactly one of each must exist after 120 frames, so a second copy fails as well as a missing
  // one.
  for (const char* kind : {"gg_settings", "Device_Closeapp", "mouseControl", "init_game_area", "calc_time", "bgr_wheel"})
    EXPECT_EQ(j["instances"][kind], 1) << kind;
}

}  // namespace
}  // namespace wt
