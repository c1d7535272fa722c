// The game executable on an empty save folder, then on a save raised by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/files.h"
#include "support/game_binary.h"

namespace wt::test {
namespace {

// Runs the game executable twice from outside, against a save directory inside a temporary folder
// that exists for the length of the test. The first run has to create player_data.ini with a new
// player's values. The test then edits that file, starts the game again and reads the resulting
// state from a JSON dump. The constructor makes the folder under a random name, and the destructor
// removes it with an error code, so a failed cleanup cannot throw.
struct Folder {
  std::filesystem::path path;
  Folder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("wt_storage_bin_" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// The result is the raw value of std::system, and 0 means the game ran and exited with 0. Stderr
// is appended, so both runs share one log.txt.
int run(const std::string& bin, const Folder& dir, const std::string& extra) {
  const std::string cmd = "'" + bin + "' --headless --frames 30 --save-dir '" + (dir.path / "save").string() + "' " +
                          extra + " 2>>'" + (dir.path / "log.txt").string() + "'";
  return std::system(cmd.c_str());
}

TEST(BinarySave, FirstRunWritesTheFreshSaveAndAHandRaisedWheelMoneyResets) {
  const std::string bin = game_binary();
  ASSERT_TRUE(std::filesystem::exists(bin)) << "no game binary at '" << bin << "'";
  Folder dir;
  ASSERT_EQ(run(bin, dir, ""), 0);
  const auto save = dir.path / "save" / "player_data.ini";
  auto ini = Files::read_ini(save);
  ASSERT_TRUE(ini) << "the first run wrote no player_data.ini";
  EXPECT_EQ(ini->get("Player", "BuildingsMoney"), "0");
  EXPECT_EQ(ini->get("Player", "WheelMoney"), "300");
  EXPECT_EQ(ini->get("Player", "Wheel_Level"), "1");
  EXPECT_EQ(ini->get("Player", "PowerUp"), "10");
  // Flags count from 0 and levels from 1: i = 3 reads keys "3" and "lvl_b4".
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ini->get("Buildings", std::to_string(i)), i < 3 ? "1" : "0") << "building " << i;
    EXPECT_EQ(ini->get("Buildings", "lvl_b" + std::to_string(i + 1)), "1") << "building " << i;
  }

  // The check value beside WheelMoney stays that of 300, so it no longer fits.
  ini->set("Player", "WheelMoney", "100000");
  ASSERT_TRUE(Files::write_ini(save, *ini));
  const auto dump = dir.path / "dump.json";
  ASSERT_EQ(run(bin, dir, "--dump '" + dump.string() + "'"), 0);
  const auto text = read_file(dump);
  ASSERT_TRUE(text);
  const nlohmann::json j = nlohmann::json::parse(*text);
  const auto& st = j["state"];
  EXPECT_EQ(st["building_money"], 0);
  EXPECT_EQ(st["wheel_money"], 300);
  EXPECT_EQ(st["wheel_level"], 1);
  // One charge, not the 10 of a first start, shows that a reset took place.
  EXPECT_EQ(st["charges"], 1);
  EXPECT_EQ(st["played_rounds"], 0);
}

}  // namespace
}  // namespace wt::test
