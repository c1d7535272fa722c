// A game killed in the middle of saving: the next start must load the old or the new values,
// never a torn file that it would punish with a reset.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "storage/save_file.h"
#include "storage/side_stores.h"
#include "storage_fixture.h"

namespace wt::test {
namespace {

struct Values {
  double money, wheel, level, zoo_level, charges;
};
constexpr Values set_a{1200, 3400, 3, 2, 5};
constexpr Values set_b{98765.25, 15, 17, 19, 11};

void save_values(Game& g, const Values& v) {
  g.state.building_money = v.money;
  g.state.wheel_money = v.wheel;
  g.state.wheel_level = v.level;
  g.state.charges = v.charges;
  save_player(g);
  save_building_level(g, building_level_key(0), v.zoo_level, level_check_key(0), building_level_word(g, 0));
  save_charges(g);
  save_payout_stamp(g, 5);
}

TEST_F(StorageFixture, KilledWhileSavingLoadsTheOldOrTheNewValues) {
  Game& first = start();
  load_or_create_save(first);
  save_values(first, set_a);
  const int kills = 250;
  int torn_moments = 0;  // kills that left a temporary file behind: the child was mid-write
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delay_us(0, 15000);

  for (int n = 0; n < kills; ++n) {
    Game& g = start();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Save forever, alternating the two sets, until killed.
      for (std::uint64_t k = 0;; ++k) save_values(g, k % 2 ? set_a : set_b);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    for (const char* tmp : {"player_data.ini.tmp", "player_pay.ini.tmp", "build_data.ini.tmp"})
      torn_moments += Files::remove(file(tmp));

    Game& next = start();
    load_or_create_save(next);
    SCOPED_TRACE("kill " + std::to_string(n));
    ASSERT_FALSE(logged("reset")) << "a kill while saving must never reset the save";
    ASSERT_FALSE(logged("missing or unreadable"));
    const GameState& s = state();
    const bool player_a = s.building_money == set_a.money && s.wheel_money == set_a.wheel &&
                          s.wheel_level == set_a.level;
    const bool player_b = s.building_money == set_b.money && s.wheel_money == set_b.wheel &&
                          s.wheel_level == set_b.level;
    ASSERT_TRUE(player_a || player_b) << s.building_money << " " << s.wheel_money << " " << s.wheel_level;
    const std::string zoo = s.saved_buildings.at("lvl_b1");
    ASSERT_TRUE(zoo == "2" || zoo == "19") << zoo;
    ASSERT_TRUE(s.charges == set_a.charges || s.charges == set_b.charges) << s.charges;
    read_payout_stamp(next, 5);
    ASSERT_FALSE(logged("read_payout_stamp")) << "the stamp survives";
  }
  RecordProperty("kills", kills);
  RecordProperty("kills_mid_write", torn_moments);
  std::printf("crash test: %d kills, %d left a temporary file (killed mid-write)\n", kills, torn_moments);
  EXPECT_GT(torn_moments, 0) << "no kill hit a write: the test proves nothing";
}

}  // namespace
}  // namespace wt::test
