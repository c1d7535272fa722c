// The game executable across three starts on one save folder: a first start, the same city a
// day later with every owned building's payout waiting, and a third start that collects them
// by taps, adding exactly their incomes to the wheel money and saving it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/files.h"
#include "support/test_dir.h"
#include "support/game_binary.h"

namespace wt::test {
namespace {

namespace fs = std::filesystem;

// The runs share one folder, so the save written by one start is what the next one loads. Each run
// gets its own dump file, while the taps file is rewritten and the log grows.
class AwayPayouts : public ::testing::Test {
 protected:
  fs::path dir = fresh_test_dir("wt_away");
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // One headless run on the shared save folder; its dump.
  nlohmann::json run(const std::string& clock, int frames, const std::string& input = {}) {
    const std::string bin = game_binary();
    EXPECT_TRUE(fs::exists(bin)) << "no game binary at '" << bin << "'";
    const fs::path dump = dir / ("dump_" + std::to_string(runs_++) + ".json");
    std::string cmd = "'" + bin + "' --headless --frames " + std::to_string(frames) + " --clock " + clock +
                      " --save-dir '" + (dir / "save").string() + "' --dump '" + dump.string() + "'";
    if (!input.empty()) {
      const fs::path in = dir / "taps.txt";
      // The stream is a temporary, closed at the end of this statement, so the taps are fully on
      // disk before the game starts.
      std::ofstream(in) << input;
      cmd += " --input '" + in.string() + "'";
    }
    cmd += " 2>>'" + (dir / "log.txt").string() + "'";
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a failed
    // run the code goes on to look for the dump.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto text = read_file(dump);
    if (!text) {
      ADD_FAILURE() << "no dump";
      // An empty result is a null JSON value. For the first start, the test's check for
      // "buildings" then fails and ends it.
      return {};
    }
    return nlohmann::json::parse(*text);
  }

 private:
  int runs_ = 0;
};

TEST_F(AwayPayouts, ADayAwayLeavesOnePayoutPerOwnedBuildingAndTapsCollectThem) {
  const nlohmann::json first = run("2026-03-01T10:00:00", 30);
  ASSERT_TRUE(first.contains("buildings"));
  ASSERT_EQ(first["buildings"].size(), 12u);
  for (const auto& b : first["buildings"]) EXPECT_FALSE(b["payout_waiting"].get<bool>()) << b.dump();

  // The same save opened 24 hours later. This run sends no input, so the payouts it finds are
  // still there for the third start to collect.
  const nlohmann::json later = run("2026-03-02T10:00:00", 30);
  ASSERT_EQ(later["screen"], "city");
  ASSERT_EQ(later["buildings"].size(), 12u);
  // Every run opens on the start screen: its button goes first.
  std::string taps;
  for (const auto& a : later["tap_areas"])
    if (a["kind"] == "start_button") {
      const std::string at =
          std::to_string(a["centre"][0].get<double>()) + " " + std::to_string(a["centre"][1].get<double>());
      taps += "3 press " + at + "\n4 release " + at + "\n";
    }
  ASSERT_FALSE(taps.empty()) << "the start screen's button is in the dump";
  double incomes = 0;
  // Building taps begin at frame 10, after the start button's release at frame 4, and are ten
  // frames apart. Three owned buildings give presses at 10, 20 and 30, each released one frame
  // later.
  int owned = 0, frame = 10;
  for (const auto& b : later["buildings"]) {
    SCOPED_TRACE(b.dump());
    EXPECT_TRUE(b.contains("type") && b.contains("owned") && b.contains("level"));
    const bool is_owned = b["owned"].get<bool>();
    EXPECT_EQ(b["payout_waiting"].get<bool>(), is_owned) << "every owned building, and only those";
    if (!is_owned) continue;
    ++owned;
    ASSERT_TRUE(b.contains("marker"));
    EXPECT_EQ(b["marker"]["amount"], b["income"]);
    incomes += b["income"].get<double>();
    const std::string at =
        std::to_string(b["marker"]["x"].get<double>()) + " " + std::to_string(b["marker"]["y"].get<double>());
    taps += std::to_string(frame) + " press " + at + "\n" + std::to_string(frame + 1) + " release " + at + "\n";
    frame += 10;
  }
  EXPECT_EQ(owned, 3) << "Zoo, Kino and Restaurant";
  EXPECT_EQ(incomes, 14 + 35 + 100);
  // Taken before any payout is collected, so the third start should end at this amount plus 149.
  const double before = later["state"]["wheel_money"].get<double>();

  // The last release is at frame 31, which leaves about 200 of the 240 frames for the shown amount
  // to finish counting up.
  const nlohmann::json collected = run("2026-03-02T10:01:00", 240, taps);
  EXPECT_EQ(collected["state"]["wheel_money"].get<double>(), before + incomes);
  EXPECT_EQ(collected["state"]["wheel_money_shown"].get<double>(), before + incomes) << "counted up in the footer";
  for (const auto& b : collected["buildings"]) EXPECT_FALSE(b["payout_waiting"].get<bool>()) << b.dump();
  const auto ini = Files::read_ini(dir / "save" / "player_data.ini");
  ASSERT_TRUE(ini);
  // Read from the file itself, not the dump, so money credited only in memory fails here. The
  // fallback of -1 keeps a missing entry from passing.
  EXPECT_EQ(ini->get_real("Player", "WheelMoney", -1), before + incomes) << "saved";
}

}  // namespace
}  // namespace wt::test
