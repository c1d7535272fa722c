// The game executable headless on a phone: tap the wheel button in the city, wait for the
// wheel's entry, swipe it with the mouse (press, hold lines, release), and find the stop's
// outcome in the dump, on the segment the dump's angle puts under the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "support/test_dir.h"
#include "support/game_binary.h"

namespace wt::test {
namespace {

nlohmann::json run(const std::filesystem::path& dir, const std::string& input, int frames) {
  const auto in = dir / "input.txt", dump = dir / "dump.json";
  std::ofstream(in) << input;
  std::ostringstream c;
  c << "'" << game_binary() << "' --headless --display 1080x1920 --seed 7 --frames " << frames << " --input '"
    << in.string() << "' --save-dir '" << (dir / "save").string() << "' --dump '" << dump.string() << "' 2>'"
    << (dir / "log.txt").string() << "'";
  const std::string cmd = c.str();
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto text = read_file(dump);
  return text ? nlohmann::json::parse(*text) : nlohmann::json{};
}

TEST(WheelRun, TapTheWheelButtonWaitSwipeAndTheOutcomeIsInTheDump) {
  ASSERT_TRUE(std::filesystem::exists(game_binary()));
  const auto dir = fresh_test_dir("wt_wheel_run");
  // The wheel button sits at the footer's middle (y = 2560 - 113.5); the wheel rests with its
  // centre at y 1875 on this phone.
  // A first start opens on the start screen ("Start Game" at y 2160 on this phone) and then
  // the tutorial: both are tapped away first.
  const std::string taps =
      "10 press 720 2160\n"
      "11 release 720 2160\n"
      "20 press 720 1280\n"
      "21 release 720 1280\n"
      "60 press 720 2446\n"
      "61 release 720 2446\n";
  const nlohmann::json before = run(dir, taps, 150);
  ASSERT_EQ(before["screen"], "wheel");
  ASSERT_TRUE(before.contains("wheel"));
  EXPECT_EQ(before["wheel"]["spinning"], false);
  EXPECT_EQ(before["wheel"]["stop_position"], 0);
  EXPECT_EQ(before["wheel"]["outcome"], "none");
  EXPECT_EQ(before["wheel"]["x"], 720);
  EXPECT_EQ(before["wheel"]["y"], 1875);
  const double budget = before["state"]["moves_left"];

  std::filesystem::remove_all(dir / "save");
  // The wheel takes swipes once the solve button has grown in after the wheel's entry.
  const std::string swipe = taps +
                            "300 press 300 2100\n"
                            "301 hold 500 2110\n"
                            "302 hold 800 2120\n"
                            "303 hold 1000 2120\n"
                            "304 release 1200 2120\n";
  const nlohmann::json after = run(dir, swipe, 1100);
  ASSERT_EQ(after["screen"], "wheel");
  const auto& w = after["wheel"];
  EXPECT_EQ(w["spinning"], false);
  const int stop = w["stop_position"];
  ASSERT_GE(stop, 1);
  ASSERT_LE(stop, 12);
  const std::string outcome = w["outcome"];
  EXPECT_NE(outcome, "none");
  // The segment the face shows under the pointer (90°) at the dump's angle.
  const double face = std::fmod(90 - w["angle"].get<double>() + 720, 360);
  EXPECT_EQ(static_cast<int>(face / 30) + 1, stop) << "angle " << w["angle"];
  const char* by_position[] = {"amount",     "vowel",  "amount", "extra_moves", "amount", "amount",
                               "spin_again", "amount", "amount", "amount",      "amount", "amount"};
  EXPECT_EQ(outcome, by_position[stop - 1]);
  if (outcome == "amount") {
    EXPECT_GT(w["amount"].get<double>(), 0);
  } else {
    EXPECT_EQ(w["amount"], 0);
  }
  EXPECT_EQ(after["state"]["moves_left"], budget - 1 + (outcome == "extra_moves" ? 2 : 0));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wt::test
