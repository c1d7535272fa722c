// Autoplay and the monkey played for a short while, in-process: the rules hold, nothing gets
// stuck, and a seed gives its run again, byte for byte.
#include <gtest/gtest.h>

#include <set>

#include "app/bots/bot_runs.h"
#include "engine/files.h"
#include "support/test_dir.h"

namespace wt::test {
namespace {

struct PlayingPrograms : ::testing::Test {
  std::filesystem::path dir;
  int runs = 0;
  void SetUp() override { dir = fresh_test_dir("wt_play"); }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A device on a fresh save folder of its own.
  HeadlessOptions device(int w, int h, std::string lang, OsType os = OsType::android, Insets insets = {}) {
    HeadlessOptions o;
    o.safe_area = insets;
    o.width = w;
    o.height = h;
    o.os = os;
    o.device = h * 10 < w * 16 ? DeviceClass::tablet : DeviceClass::phone;
    o.language = std::move(lang);
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = dir / ("save" + std::to_string(++runs));
    std::filesystem::create_directories(o.save_dir);
    return o;
  }
  static std::string faults(const nlohmann::json& r) {
    return r["stuck"].dump().substr(0, 2000) + " " + r["broken_rules"].dump();
  }
};

TEST_F(PlayingPrograms, AutoplayPlaysRoundsOnPhoneAndTabletInBothLanguages) {
  const struct {
    int w, h;
    const char* lang;
  } devices[] = {{1080, 1920, "en"}, {1536, 2048, "de"}};
  for (const auto& d : devices) {
    SCOPED_TRACE(std::to_string(d.w) + "x" + std::to_string(d.h) + " " + d.lang);
    const nlohmann::json r = run_autoplay(device(d.w, d.h, d.lang), 6, 7, 400000);
    EXPECT_TRUE(r["stuck"].empty() && r["broken_rules"].empty()) << faults(r);
    EXPECT_EQ(r["rounds"], 6);
    // A round ends in exactly one of three ways, so the counts must add up to the rounds asked
    // for.
    EXPECT_EQ(r["won"].get<int>() + r["lost"].get<int>() + r["left"].get<int>(), 6);
    EXPECT_GE(r["won"].get<int>(), 1) << "the strategy wins rounds";
    EXPECT_EQ(r["round_log"].size(), 6u);
    EXPECT_GT(r["final"]["building_money"].get<double>() + r["final"]["wheel_level"].get<double>(), 1)
        << "winnings arrived in the city";
    // What the last round left is what the city holds at the end.
    EXPECT_EQ(r["round_log"].back()["wheel_level"], r["final"]["wheel_level"]);
  }
}

TEST_F(PlayingPrograms, TheSameSeedGivesTheSameReportAndAnotherSeedAnotherGame) {
  // Both runs start from an empty save folder of their own, so equal dumps also show that the
  // report depends neither on the folder's name nor on an earlier save. The third run differs only
  // in the seed, 4 instead of 3.
  const auto a = run_autoplay(device(1080, 1920, "en"), 4, 3, 300000).dump();
  const auto b = run_autoplay(device(1080, 1920, "en"), 4, 3, 300000).dump();
  const auto c = run_autoplay(device(1080, 1920, "en"), 4, 4, 300000).dump();
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  const auto m1 = run_monkey(device(600, 800, "de", OsType::desktop), 6000, 5).dump();
  const auto m2 = run_monkey(device(600, 800, "de", OsType::desktop), 6000, 5).dump();
  EXPECT_EQ(m1, m2);
}

TEST_F(PlayingPrograms, TheMonkeyBreaksNoRuleAndGetsNothingStuck) {
  const nlohmann::json r = run_monkey(device(1080, 1920, "en"), 30000, 11);
  EXPECT_TRUE(r["stuck"].empty() && r["broken_rules"].empty()) << faults(r);
  EXPECT_EQ(r["frames"], 30000);
}

// Two things a player can tap, shown at the same moment, never share any part of their tap
// areas, and none reaches past the screen or under its covered edges: over every frame of a
// short autoplay and monkey run on each screen shape, phones from 9:16 to 9:20 (one with a
// notch and a home indicator), tablets of 3:4, 4:5 and 5:8, a shape between those and a
// phone's, and the desktop window.

TEST_F(PlayingPrograms, NoTwoTapAreasShownAtOnceOverlapOnAnyScreenShape) {
  const struct {
    int w, h;
    OsType os;
    const char* lang;
    Insets insets;
  } shapes[] = {{1080, 1920, OsType::android, "de", {}},
                {1080, 2400, OsType::android, "en", {}},
                {1170, 2532, OsType::ios, "de", {132, 102, 0, 0}},
                {1440, 3200, OsType::android, "en", {}},
                {1536, 2048, OsType::ios, "en", {}},
                {1620, 2160, OsType::android, "de", {}},
                {1600, 2000, OsType::android, "en", {}},
                {1200, 1920, OsType::android, "de", {}},
                {1080, 1850, OsType::android, "en", {}},
                {600, 800, OsType::desktop, "de", {}}};
  for (const auto& d : shapes) {
    SCOPED_TRACE(std::to_string(d.w) + "x" + std::to_string(d.h));
    const nlohmann::json a = run_autoplay(device(d.w, d.h, d.lang, d.os, d.insets), 3, 2, 300000);
    EXPECT_TRUE(a["tap_overlaps"].empty()) << a["tap_overlaps"].dump();
    EXPECT_EQ(a["rounds"], 3);
    const nlohmann::json m = run_monkey(device(d.w, d.h, d.lang, d.os, d.insets), 20000, 3);
    EXPECT_TRUE(m["tap_overlaps"].empty()) << m["tap_overlaps"].dump();
  }
}

}  // namespace
}  // namespace wt::test
