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
#include "city/building.h"
#include "city/catalogue.h"
#include "round/leave_button.h"
#include "round/leave_dialog.h"
#include "round/round_end.h"
#include "round/round_fixture.h"
#include "storage/save_file.h"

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
    // Each case starts in the city: a round an earlier case left open would be put back.
    std::filesystem::remove(save / "round_snapshot.ini");
    start();
    watch = std::make_unique<PlayWatch>([](Game& g) { return dump_state(g); },
                                        [this] { return reload_save(options(), save, platform->local_datetime()); });
  }
  void watched_frames(int n) {
    for (int i = 0; i < n; ++i) {
      game->frame();
      watch->after_frame(*game, platform->os_paused(), platform->rewards_polled());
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
    std::vector<const BrokenRule*> below;
    for (const BrokenRule& b : watch->broken())
      if (b.rule == "money_below_zero") below.push_back(&b);
    ASSERT_EQ(below.size(), 1u);
    EXPECT_NE(below[0]->detail.find(c.name), std::string::npos) << below[0]->detail;
  }
}

// A money that moves in a frame in which nothing the player could see moves it, or by another
// amount than what moved it, breaks the rule of that kind of movement.
TEST_F(PlayWatchTest, EveryMoneyMovementNeedsItsCauseAndItsExactAmount) {
  const struct {
    const char* slip;
    bool on_wheel;
    double GameState::*field;
    double change;
    const char* rule;
  } cases[] = {
      {"wheel money credited with no payout collected", false, &GameState::wheel_money, 50, "payout_collected"},
      {"wheel money charged outside a round's start", false, &GameState::wheel_money, -80, "round_price"},
      {"wheel money charged again in the round", true, &GameState::wheel_money, -80, "round_price"},
      {"building money charged with no level bought", false, &GameState::building_money, -30, "purchase_price"},
      {"building money credited with no video", false, &GameState::building_money, 30, "video_reward"},
      {"charges credited with no video", false, &GameState::charges, 2, "video_reward"},
      {"round money charged with no vowel bought", true, &GameState::round_money, -200, "vowel_price"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slip);
    begin();
    state().building_money = 1000;  // before the watch's first frame: where it starts from
    if (c.on_wheel) {
      const wheel_button* b = game->room.find<wheel_button>();
      platform->tap(next_frame(), b->x, b->y);
      ASSERT_TRUE(watched_until([&] { return game->screen() == Screen::wheel; }, 20));
      state().round_money = 400;  // as if tiles had paid
    }
    watched_frames(3);
    ASSERT_TRUE(watch->broken().empty()) << watch->broken()[0].rule << ": " << watch->broken()[0].detail;
    state().*c.field += c.change;
    watched_frames(1);
    ASSERT_FALSE(watch->broken().empty());
    EXPECT_EQ(watch->broken()[0].rule, c.rule) << watch->broken()[0].detail;
  }
}

// The round's start charges the price of the level it was bought at, once: the fair start is
// quiet, and the same start charging twice is caught.
TEST_F(PlayWatchTest, TheRoundPriceIsChargedExactlyOnceAtTheStart) {
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "charged twice" : "fair");
    begin();
    watched_frames(3);
    const wheel_button* b = game->room.find<wheel_button>();
    const double price = b->value;
    platform->tap(next_frame(), b->x, b->y);
    while (game->screen() != Screen::wheel && platform->polls() < 40) {
      game->frame();
      if (twice && game->screen() == Screen::wheel) state().wheel_money -= price;
      watch->after_frame(*game, false);
    }
    watched_frames(3);
    EXPECT_EQ(rules_broken(), twice ? std::vector<std::string>{"round_price"} : std::vector<std::string>{});
  }
}

// One report per stretch of frames in which a rule stays broken, and one for every new stretch:
// a fault that keeps coming back is still reported the 25th time.
TEST_F(PlayWatchTest, ABrokenRuleIsReportedOncePerStretchAndAgainInTheNext) {
  begin();
  watched_frames(2);
  for (int stretch = 0; stretch < 25; ++stretch) {
    const double money = state().building_money;
    state().building_money = -10;
    watched_frames(4);
    state().building_money = money;
    watched_frames(1);
  }
  int below = 0;
  for (const BrokenRule& b : watch->broken()) below += b.rule == "money_below_zero";
  EXPECT_EQ(below, 25);
}

// A purchase is followed by a look at the save at once: a level bought and charged in memory
// but never written is caught in that very frame.
TEST_F(PlayWatchTest, TheSaveIsComparedRightAfterAPurchase) {
  begin();
  building* zoo = nullptr;
  for (building* b : game->room.all<building>())
    if (b->building_type == 0) zoo = b;
  ASSERT_NE(zoo, nullptr);
  ASSERT_TRUE(zoo->owned);
  const double price = upgrade_price_of(0, zoo->level + 1);
  state().building_money = price;  // as if earned and saved
  save_player(*game);
  watched_frames(3);
  watch->check_save(*game);
  ASSERT_TRUE(watch->broken().empty()) << watch->broken()[0].detail;
  zoo->level += 1;
  state().building_money -= price;
  watched_frames(1);
  EXPECT_EQ(rules_broken(), std::vector<std::string>{"save_reload"});
}

// A won round played to the city: the payout it records is the rule's, and a stray credit
// between the verdict and the city breaks it.
// The round is paid in the frame of its verdict: a wrong amount there, or a second credit while
// the result shows, is caught in its frame (the money rule) and in the round's record.
TEST_F(PlayWatchTest, APayoutOtherThanRoundMoneyPlusBonusTimesOneAndAHalfIsCaught) {
  enum class Fault { none, wrong_amount_at_the_verdict, paid_again_while_counting };
  for (const Fault fault : {Fault::none, Fault::wrong_amount_at_the_verdict, Fault::paid_again_while_counting}) {
    SCOPED_TRACE(static_cast<int>(fault));
    begin();
    const wheel_button* b = game->room.find<wheel_button>();
    ASSERT_NE(b, nullptr);
    platform->tap(next_frame(), b->x, b->y);
    ASSERT_TRUE(watched_until([&] { return game->screen() == Screen::wheel; }, 20));
    watched_frames(2);
    judge(true, 120, 3);
    // Saved, as the game's own credits are: the city's load would otherwise drop it again.
    const auto credit = [&](double amount) {
      state().building_money += amount;
      ASSERT_TRUE(save_player(*game));
    };
    if (fault == Fault::wrong_amount_at_the_verdict) credit(7);
    ASSERT_TRUE(watched_until([&] { return panel() && panel()->phase == result_panel::Phase::resting; }, 300));
    platform->release(next_frame(), collect()->x, collect()->y);
    watched_frames(20);
    if (fault == Fault::paid_again_while_counting) credit(panel()->paid);
    ASSERT_TRUE(watched_until([&] { return game->screen() == Screen::city; }, 4000));
    watched_frames(2);
    ASSERT_EQ(watch->rounds().size(), 1u);
    const RoundRecord& r = watch->rounds()[0];
    EXPECT_EQ(r.end, RoundRecord::End::won);
    EXPECT_DOUBLE_EQ(r.bonus, std::round((std::pow(3, 1.15) * 100 + 10 + 100) / 10) * 10);
    if (fault != Fault::none) {
      EXPECT_EQ(rules_broken(), (std::vector<std::string>{"payout", "payout"}));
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

// Two tap areas shown at once that overlap are reported, once per stretch and by both kinds;
// one on its way in, one behind a blocker or one drawn away (scale 0) is not counted.
TEST_F(PlayWatchTest, OverlappingTapAreasShownAtOnceAreReported) {
  begin();
  enter_round();
  watched_frames(300);
  ASSERT_TRUE(watch->overlaps().empty()) << watch->overlaps().front().detail;
  leave_button* leave = game->room.find<leave_button>();
  ASSERT_NE(leave, nullptr);
  // A second leave button stands where the first one is, half a button aside.
  leave_button& other = game->room.create<leave_button>(leave->x - 50, leave->y);
  TapPlaces places;
  EXPECT_TRUE(tap_overlaps(*game, places).empty()) << "the new one has not stood still yet";
  const std::vector<TapOverlap> found = tap_overlaps(*game, places);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].first, "leave_button");
  EXPECT_EQ(found[0].second, "leave_button");
  other.x -= 30;  // moving: not a place to aim at
  EXPECT_TRUE(tap_overlaps(*game, places).empty());
  EXPECT_EQ(tap_overlaps(*game, places).size(), 1u);
  other.xscale = other.yscale = 0;
  EXPECT_TRUE(tap_overlaps(*game, places).empty()) << "drawn away";
  other.xscale = other.yscale = 1;
  open_leave_dialog(*game);  // its blocker lies over both
  EXPECT_TRUE(tap_overlaps(*game, places).empty());
  close_leave_dialog(*game);
  // Watched over frames: one report for the whole stretch.
  watched_frames(30);
  EXPECT_EQ(watch->overlaps().size(), 1u);
  EXPECT_TRUE(watch->broken().empty()) << "reported apart from the broken rules";
  other.destroy();
  watched_frames(2);
  EXPECT_EQ(watch->overlaps().size(), 1u);
}

// A tap area that reaches into the screen's covered top edge is reported once it has stood
// there a while; one passing through, and the wheel's face, are not.
TEST_F(PlayWatchTest, TapAreasInTheCoveredEdgesAreReported) {
  begin();
  enter_round();
  watched_frames(300);
  game->state.safe_area.top = 160;
  TapPlaces places;
  for (int i = 0; i < 3; ++i) tap_overlaps(*game, places);
  EXPECT_TRUE(tap_overlaps(*game, places).empty()) << "the round's own buttons keep below it";
  leave_button& high = game->room.create<leave_button>(700, 100);
  for (int i = 0; i < edge_still_frames; ++i)
    EXPECT_TRUE(tap_overlaps(*game, places).empty()) << "not stood long enough yet, call " << i;
  const std::vector<TapOverlap> found = tap_overlaps(*game, places);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].first, "leave_button");
  EXPECT_EQ(found[0].second, screen_edge_kind);
  high.y = game->room_height + 20;  // half below the screen
  for (int i = 0; i <= edge_still_frames; ++i) tap_overlaps(*game, places);
  const auto edge_findings = [&] {
    int n = 0;
    for (const TapOverlap& o : tap_overlaps(*game, places)) n += o.second == screen_edge_kind;
    return n;
  };
  EXPECT_EQ(edge_findings(), 1) << "past the bottom edge too";
  high.destroy();
  for (int i = 0; i <= edge_still_frames; ++i) tap_overlaps(*game, places);
  EXPECT_EQ(edge_findings(), 0) << "the wheel's face may run past";
}

// Two buttons side by side that share a sliver of under a unit (as two breathing ones that
// meet may) do not overlap; three units into each other they do.
TEST_F(PlayWatchTest, ASliverOfUnderAUnitIsAnEdgeNotAnOverlap) {
  begin();
  enter_round();
  watched_frames(300);
  leave_button& a = game->room.create<leave_button>(300, 700);
  const double width = a.collision_box()->width();
  leave_button& b = game->room.create<leave_button>(300 + width - 0.8, 700);
  TapPlaces places;
  const auto between = [&] {
    int n = 0;
    for (const TapOverlap& o : tap_overlaps(*game, places))
      n += o.first == "leave_button" && o.second == "leave_button";
    return n;
  };
  between();
  EXPECT_EQ(between(), 0);
  b.x -= 2.2;
  between();
  EXPECT_EQ(between(), 1);
}

}  // namespace
}  // namespace wt::test
