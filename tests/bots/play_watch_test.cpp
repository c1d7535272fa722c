// The checks the playing programs run after every frame: each rule caught when it is broken
// on purpose, and left quiet when the game plays fair.
#include <gtest/gtest.h>

#include <cmath>

#include "app/bots/bot_runs.h"
#include "app/bots/play_watch.h"
#include "app/dump.h"
#include "app/pause_button.h"
#include "app/pause_close_button.h"
#include "app/pause_popup.h"
#include "round/round_fixture.h"

namespace wt::test {
namespace {

struct PlayWatchTest : RoundFixture {
  std::unique_ptr<PlayWatch> watch;
  HeadlessOptions options() const {
    HeadlessOptions o;
    o.data_dir = default_asset_dir() / "data";
    o.art_dir = default_asset_dir() / "art";
    o.save_dir = save;
    return o;
  }
  void begin() {
    start();
    watch = std::make_unique<PlayWatch>([](Game& g) { return dump_state(g); },
                                        [this] { return reload_save(options(), save, platform->local_datetime()); });
  }
  void watched_frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->frame();
      watch->after_frame(*game, platform->os_paused());
    }
  }
  bool watched_until(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) watched_frames(1);
    return done();
  }
  std::vector<std::string> rules_broken() const {
    std::vector<std::string> out;
    for (const BrokenRule& b : watch->broken()) out.push_back(b.rule);
    return out;
  }
};

TEST_F(PlayWatchTest, MoneyBelowZeroIsCaughtInEachOfTheMoneys) {
  const struct {
    const char* name;
    double GameState::*field;
  } cases[] = {{"building_money", &GameState::building_money},
               {"wheel_money", &GameState::wheel_money},
               {"round_money", &GameState::round_money},
               {"charges", &GameState::charges}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin();
    watched_frames(3);
    EXPECT_TRUE(watch->broken().empty());
    state().*c.field = -10;
    watch->after_frame(*game, false);
    ASSERT_EQ(watch->broken().size(), 1u);
    EXPECT_EQ(watch->broken()[0].rule, "money_below_zero");
    EXPECT_NE(watch->broken()[0].detail.find(c.name), std::string::npos) << watch->broken()[0].detail;
  }
}

// A won round played to the city: the payout it records is the rule's, and a stray credit
// between the verdict and the city breaks it.
TEST_F(PlayWatchTest, APayoutOtherThanRoundMoneyPlusBonusTimesOneAndAHalfIsCaught) {
  for (const bool stray_credit : {false, true}) {
    SCOPED_TRACE(stray_credit ? "a stray credit" : "fair");
    begin();
    const wheel_button* b = game->room.find<wheel_button>();
    ASSERT_NE(b, nullptr);
    platform->tap(next_frame(), b->x, b->y);
    ASSERT_TRUE(watched_until([&] { return game->screen() == Screen::wheel; }, 20));
    watched_frames(2);
    judge(true, 120, 3);
    ASSERT_TRUE(watched_until([&] { return panel() && panel()->phase == result_panel::Phase::resting; }, 300));
    if (stray_credit) state().building_money += 7;
    platform->release(next_frame(), collect()->x, collect()->y);
    ASSERT_TRUE(watched_until([&] { return game->screen() == Screen::city; }, 4000));
    watched_frames(2);
    ASSERT_EQ(watch->rounds().size(), 1u);
    const RoundRecord& r = watch->rounds()[0];
    EXPECT_EQ(r.end, RoundRecord::End::won);
    EXPECT_DOUBLE_EQ(r.bonus, std::round((std::pow(3, 1.15) * 100 + 10 + 100) / 10) * 10);
    if (stray_credit) {
      EXPECT_EQ(rules_broken(), std::vector<std::string>{"payout"});
    } else {
      EXPECT_TRUE(watch->broken().empty()) << watch->broken()[0].detail;
      EXPECT_DOUBLE_EQ(r.payout, (120 + r.bonus) * 1.5);
    }
  }
}

TEST_F(PlayWatchTest, AValueTheSaveDoesNotHoldIsCaughtOnReload) {
  begin();
  watched_frames(5);
  watch->check_save(*game);
  EXPECT_TRUE(watch->broken().empty()) << watch->broken()[0].detail;
  state().wheel_money += 50;  // in memory only, never written
  watch->check_save(*game);
  ASSERT_EQ(rules_broken(), std::vector<std::string>{"save_reload"});
  EXPECT_NE(watch->broken()[0].detail.find("wheel_money"), std::string::npos) << watch->broken()[0].detail;
}

// A minute of game time without input and without change is a stuck state, reported once with
// a dump of the moment; a tap that opens or closes something every few seconds keeps it away.
TEST_F(PlayWatchTest, AStillScreenIsStuckAfterAMinuteAndInputThatTakesIsNot) {
  for (const bool in_round : {false, true}) {
    SCOPED_TRACE(in_round ? "wheel" : "city");
    begin();
    if (in_round) {
      const wheel_button* b = game->room.find<wheel_button>();
      ASSERT_NE(b, nullptr);
      platform->tap(next_frame(), b->x, b->y);
    }
    // The wheel's entry and the solve button's grow-in move things for a while, then nothing.
    watched_frames(static_cast<int>(stuck_frames) + 400);
    ASSERT_EQ(watch->stuck().size(), 1u);
    const char* screen = in_round ? "wheel" : "city";
    EXPECT_EQ(watch->stuck()[0].screen, screen);
    EXPECT_EQ(watch->stuck()[0].dump["screen"], screen);
  }

  begin();
  for (int i = 0; i < 5; ++i) {
    const pause_button* p = game->room.find<pause_button>();
    ASSERT_NE(p, nullptr);
    platform->tap(next_frame(), p->x, p->y);  // opens the popup, and the next time closes it again
    watched_frames(1000);
    if (game->room.exists<pause_popup>()) {
      const pause_close_button* c = game->room.find<pause_close_button>();
      ASSERT_NE(c, nullptr);
      platform->tap(next_frame(), c->x, c->y);
      watched_frames(100);
    }
  }
  EXPECT_TRUE(watch->stuck().empty());
}

}  // namespace
}  // namespace wt::test
