// A game killed in the middle of saving: the next start must load the old or the new values,
// never a torn file that it would punish with a reset.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "app/app.h"
#include "city/wheel_button.h"
#include "round/building_money_count.h"
#include "round/collect_button.h"
#include "round/result_panel.h"
#include "round/round_end.h"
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
    ASSERT_FALSE(logged("player_data.ini missing"));
    ASSERT_FALSE(logged("damaged"));
    const GameState& s = state();
    const bool player_a =
        s.building_money == set_a.money && s.wheel_money == set_a.wheel && s.wheel_level == set_a.level;
    const bool player_b =
        s.building_money == set_b.money && s.wheel_money == set_b.wheel && s.wheel_level == set_b.level;
    ASSERT_TRUE(player_a || player_b) << s.building_money << " " << s.wheel_money << " " << s.wheel_level;
    const std::string zoo = s.saved_buildings.at("lvl_b1");
    ASSERT_TRUE(zoo == "2" || zoo == "19") << zoo;
    ASSERT_TRUE(s.charges == set_a.charges || s.charges == set_b.charges) << s.charges;
    read_payout_stamp(next, 5);
    ASSERT_FALSE(logged("counting from now")) << "the stamp survives";
  }
  RecordProperty("kills", kills);
  RecordProperty("kills_mid_write", torn_moments);
  std::printf("crash test: %d kills, %d left a temporary file (killed mid-write)\n", kills, torn_moments);
  EXPECT_GT(torn_moments, 0) << "no kill hit a write: the test proves nothing";
}

// The shipped game on the fixture's folder.
HeadlessOptions shipped_options(const std::filesystem::path& save) {
  HeadlessOptions o;
  o.data_dir = default_asset_dir() / "data";
  o.art_dir = default_asset_dir() / "art";
  o.save_dir = save;
  return o;
}

// A player with 700 building money, on the wheel screen of a round that a right answer will
// win with 6,765: (4050 + the bonus of 460 for three moves left) * 1.5.
std::unique_ptr<Game> round_about_to_be_won(HeadlessPlatform& p) {
  auto g = run_to_city(p);
  g->state.building_money = 700;
  EXPECT_TRUE(save_player(*g));
  const wheel_button* button = g->room.find<wheel_button>();
  if (!button) return nullptr;
  p.tap(p.polls() + 1, button->x, button->y);
  for (int i = 0; i < 5; ++i) g->frame();
  if (g->screen() != Screen::wheel) return nullptr;
  g->state.round_money = 4050;
  g->state.moves_left = 3;
  return g;
}
constexpr double money_after_the_win = 700 + 6765;

// A game killed at any frame of a won round's end, from the verdict through the collect, the
// count-up and the way to the city, and after the last of them: the next start has the round
// paid, exactly once, from the verdict on. Before the verdict the round is not kept yet (a kill
// there finds the money from before the round); the verdict's own commit is killed at each of
// its calls by the boundary-kill test.
TEST_F(StorageFixture, KilledAtAnyFrameOfTheRoundEndKeepsTheWin) {
  const HeadlessOptions o = shipped_options(save);
  HeadlessPlatform platform_in_round(o);
  auto g = round_about_to_be_won(platform_in_round);
  ASSERT_NE(g, nullptr);
  const double wheel_money = g->state.wheel_money;
  const double paid = money_after_the_win;
  // Each child judges the round itself, at its first moment; the collect button rests 50
  // frames later and the release comes a little after.
  const double cx = g->room_width / 2, cy = g->room_height / 2 + 230;
  platform_in_round.release(platform_in_round.polls() + 60, cx, cy);

  // A dry run in a child finds the frame at which the game is back in the city, and the
  // frames of the count-up.
  const std::filesystem::path count_file = save.parent_path() / (save.filename().string() + "_frames");
  const pid_t dry = fork();
  ASSERT_GE(dry, 0);
  if (dry == 0) {
    answer_judged(*g, true);
    int n = 0, count_from = -1, count_to = -1;
    while (g->screen() == Screen::wheel && n < 5000) {
      g->frame(), ++n;
      if (g->room.exists<building_money_count>()) {
        if (count_from < 0) count_from = n;
        count_to = n;
      }
    }
    std::ofstream(count_file) << n << " " << count_from << " " << count_to;
    std::_Exit(g->screen() == Screen::city ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(dry, &status, 0), dry);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the dry run reaches the city";
  int end_frames = 0, count_from = 0, count_to = 0;
  std::ifstream(count_file) >> end_frames >> count_from >> count_to;
  std::filesystem::remove(count_file);
  ASSERT_GT(end_frames, 150) << "panel, collect, count-up and the second's wait";
  ASSERT_GT(count_to, count_from + 10) << "the count-up runs for a while";

  int kills = 0, lost = 0, paid_twice = 0, during_count = 0;
  for (int k = 0; k <= end_frames + 2; ++k) {
    // Each child starts from the save as it stood before the verdict.
    ASSERT_TRUE(save_player(*g));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      answer_judged(*g, true);
      for (int i = 0; i < k; ++i) g->frame();
      raise(SIGKILL);
    }
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    SCOPED_TRACE("killed after " + std::to_string(k) + " frames of the round end");
    HeadlessPlatform p(o);
    auto next = run_to_city(p);
    ASSERT_FALSE(p.log_contains("reset")) << "a kill must never reset the save";
    const double money = next->state.building_money;
    EXPECT_EQ(money, paid) << "the win is kept from its verdict on";
    ASSERT_EQ(next->state.wheel_money, wheel_money);
    ++kills;
    lost += money < paid;
    paid_twice += money > paid;
    during_count += k >= count_from && k <= count_to;
  }
  std::printf(
      "round end kills: %d from the verdict to the city, %d of them during the count-up: %d lost the win, "
      "%d paid it twice\n",
      kills, during_count, lost, paid_twice);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(paid_twice, 0);
  EXPECT_GT(during_count, 10);
}

// The device's back key answered "Yes" while the count-up runs ends the game there: the next
// start has the round paid.
TEST_F(StorageFixture, TheBackKeyDuringTheCountUpKeepsTheWin) {
  const HeadlessOptions o = shipped_options(save);
  {
    HeadlessPlatform p(o);
    auto g = round_about_to_be_won(p);
    ASSERT_NE(g, nullptr);
    answer_judged(*g, true);
    for (int i = 0; i < 60 && !(g->room.find<result_panel>()->phase == result_panel::Phase::resting); ++i) g->frame();
    const collect_button* c = g->room.find<collect_button>();
    ASSERT_NE(c, nullptr);
    p.release(p.polls() + 1, c->x, c->y);
    for (int i = 0; i < 10; ++i) g->frame();
    ASSERT_TRUE(g->room.exists<building_money_count>()) << "the count-up runs";
    p.back_key(p.polls() + 1);
    g->frame();
    ASSERT_TRUE(p.dialog_open());
    p.answer_dialog(p.last_dialog(), true);
    g->frame();
    ASSERT_FALSE(g->running()) << "Yes ends the game";
    ASSERT_TRUE(g->room.exists<building_money_count>()) << "ended while counting";
  }
  HeadlessPlatform p(o);
  auto next = run_to_city(p);
  EXPECT_EQ(next->state.building_money, money_after_the_win);
}

}  // namespace
}  // namespace wt::test
