// The game executable, driven by taps alone: from the city's wheel button into a round, the
// leave button, its dialog's No and then Yes, and back to the city, with two dumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "support/test_dir.h"
#include "support/game_binary.h"

namespace wt::test {
namespace {

nlohmann::json run(const std::filesystem::path& dir, int frames, const std::string& tag) {
  const auto dump = dir / (tag + ".json");
  // A stream, not a chain of +: GCC 12 misreads the chain (-Wrestrict).
  std::ostringstream c;
  c << "'" << game_binary() << "' --headless --frames " << frames << " --seed 3 --input '"
    << (dir / "taps.txt").string() << "' --save-dir '" << (dir / "save").string() << "' --dump '" << dump.string()
    << "' >/dev/null 2>&1";
  const std::string cmd = c.str();
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto text = read_file(dump);
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

TEST(BinaryRound, LeavingThroughTheDialogReturnsToTheCityWithoutPay) {
  ASSERT_TRUE(std::filesystem::exists(game_binary()));
  const auto dir = fresh_test_dir("wt_binary_round");
  // The desktop window gives a 1440 x 1920 screen: the wheel button at the footer's middle,
  // the leave button at the right edge below the vowel button's place, No and Yes below the
  // dialog's middle.
  // First "Start Game" and the first start's tutorial.
  std::ofstream(dir / "taps.txt") << "2 press 720 1520\n3 release 720 1520\n5 press 720 960\n6 release 720 960\n"
                                  << "10 press 720 1806\n11 release 720 1806\n"
                                  << "100 press 1340 1170\n101 release 1340 1170\n"
                                  << "300 press 510 1110\n301 release 510 1110\n"
                                  << "320 press 1340 1170\n321 release 1340 1170\n"
                                  << "500 press 930 1110\n501 release 930 1110\n";
  const nlohmann::json open = run(dir, 200, "open");
  ASSERT_FALSE(open.is_null());
  EXPECT_EQ(open["screen"], "wheel");
  EXPECT_EQ(open["round"]["leave_dialog_open"], true);
  const double wheel_money = open["state"]["wheel_money"];
  EXPECT_LT(wheel_money, 300) << "the round's price was paid";

  std::filesystem::remove_all(dir / "save");
  const nlohmann::json no = run(dir, 310, "no");
  EXPECT_EQ(no["screen"], "wheel");
  EXPECT_EQ(no["round"]["leave_dialog_open"], false) << "No closes the dialog, the round goes on";

  std::filesystem::remove_all(dir / "save");
  const nlohmann::json left = run(dir, 600, "left");
  EXPECT_EQ(left["screen"], "city");
  EXPECT_EQ(left["state"]["building_money"], 0);
  EXPECT_EQ(left["state"]["wheel_money"], wheel_money) << "the price is not returned";
  EXPECT_EQ(left["state"]["moves_left"], 10);
  EXPECT_EQ(left["settings"]["started"], 1);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wt::test
