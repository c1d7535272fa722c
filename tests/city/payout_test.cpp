// Payouts: the interval counted from the stamp across every absence and per frame on the
// city screen, one waiting marker per building, collection at the tap, and the coin's way to
// the footer.
#include <gtest/gtest.h>

#include <cmath>

#include "app/pause_watcher.h"
#include "city/flying_money.h"
#include "city/money_spark.h"
#include "city/payout_marker.h"
#include "city/wheel_money_display.h"
#include "city_fixture.h"
#include "engine/files.h"
#include "storage/side_stores.h"

namespace wt::test {
namespace {

// One second as a fraction of a day, the unit in which the platform's clock counts.
constexpr double seconds = 1.0 / 86400.0;
// Game frames per second, used to turn intervals into the frame counts that buildings keep.
constexpr int fps = 60;

class Payouts : public CityFixture {
 protected:
  // Writes building `type`'s stamp `age_seconds` before the platform's clock (negative: ahead).
  void stamp_age(int type, double age_seconds) {
    const double now = platform->local_datetime();
    // The stamp is taken from the clock, so the clock is moved for the save and put back
    // afterwards. For an age of 80 the stamp lies 80 / 86400 of a day before now. Without the way
    // back, later ages would be measured from the wrong time.
    platform->set_datetime(now - age_seconds * seconds);
    ASSERT_TRUE(save_payout_stamp(*game, type));
    platform->set_datetime(now);
  }
  // Starts the city with the given levels, the stamps aged as given before the first frame.
  void start_with_stamps(std::array<int, 12> levels, std::initializer_list<std::pair<int, double>> ages,
                         double building_money = 0) {
    start(levels, building_money);
    // Age 0 for the whole city first, so that only the buildings listed in ages have time to their
    // credit.
    for (int t = 0; t < 12; ++t) stamp_age(t, 0);
    for (const auto& [type, age] : ages) stamp_age(type, age);
  }
  // Gives null when no marker waits on the building. Markers vanish on collection, so a pointer
  // from here should not be kept across steps.
  payout_marker* marker_of(int type) {
    for (payout_marker* m : game->room.all<payout_marker>())
      if (m->building_type == type) return m;
    return nullptr;
  }
  int markers() { return static_cast<int>(game->room.count<payout_marker>()); }
  // Taps a marker and lets the bounce run until the marker is gone.
  void collect(int type) {
    payout_marker* m = marker_of(type);
    ASSERT_NE(m, nullptr) << "no marker on building " << type;
    tap_at(m->x, m->y, 0);
    step(40);
    ASSERT_EQ(marker_of(type), nullptr) << "the marker goes during the bounce";
  }
  // Reads the amount from disk rather than from memory. The -1 stands for a missing file or key,
  // so it cannot pass for a real saved amount.
  double saved_wheel_money() {
    const auto ini = Files::read_ini(save_dir / "player_data.ini");
    return ini ? ini->get_real("Player", "WheelMoney", -1) : -1;
  }
};

TEST_F(Payouts, ZooHalfFullAfterOneMinuteTwentySecondsAndItsMarkerAMinuteLater) {
  start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0, 80}});
  step(1);
  building& zoo = building_at(0);
  // The Zoo's interval is 2 minutes, or 7200 frames. An age of 80 s rounds to one minute, which
  // gives 3600 frames and a bar at one half.
  EXPECT_EQ(zoo.payout_counter, 2 * 60 * fps);
  EXPECT_DOUBLE_EQ(zoo.payout_fraction(), 0.5) << "80 s round to one whole minute";
  step(1);
  EXPECT_EQ(zoo.elapsed_frames, 60 * fps + 1) << "and counting goes on per frame";
  // The counter stands at 3601, so 3599 more frames fill it to 7200. The marker comes on the frame
  // after that.
  step(60 * fps - 1);
  EXPECT_EQ(markers(), 0) << "one frame early";
  step(1);
  ASSERT_NE(marker_of(0), nullptr) << "a minute of frames after entry";
  EXPECT_EQ(markers(), 1) << "the fresh Kino and Restaurant wait";
  // The bar depends on this flag while a marker waits, because elapsed_frames then stays at 0 and
  // would show an empty bar.
  EXPECT_EQ(zoo.payout, 1);
  EXPECT_DOUBLE_EQ(zoo.payout_fraction(), 1) << "the bar stays full while the marker waits";
  const payout_marker& m = *marker_of(0);
  EXPECT_EQ(m.amount, 14);
  EXPECT_DOUBLE_EQ(m.x, zoo.centre_x() + 20);
  EXPECT_DOUBLE_EQ(m.y, zoo.centre_y() - 100);
  // The smaller depth is in front and gets the tap first.
  EXPECT_LT(m.depth, zoo.depth) << "a tap on the marker reaches it, not the building";
}

// Time away counts in whole minutes, rounded to the nearest: 1 min 40 s is the Zoo's full two
// minutes (down would give one), 29 s nothing, 30 s a minute.
TEST_F(Payouts, TimeAwayRoundsToTheNearestWholeMinute) {
  const struct { double seconds, minutes; } cases[] = {{29, 0}, {30, 1}, {89, 1}, {100, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0, c.seconds}});
    step(1);
    building& zoo = building_at(0);
    EXPECT_EQ(zoo.elapsed_frames, c.minutes * 60 * fps);
    step(2);
    EXPECT_EQ(marker_of(0) != nullptr, c.minutes >= 2) << "the full interval pays at once";
    TearDown();
    SetUp();
  }
}

TEST_F(Payouts, MoebelhausThreeDaysAwayPaysOnceAndCountsAnewAfterCollection) {
  std::array<int, 12> levels{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  start_with_stamps(levels, {{11, 3 * 86400}});
  step(1);
  // The first frame only works out the elapsed time from the stamp. The marker follows on the
  // second.
  EXPECT_EQ(markers(), 0);
  step(1);
  ASSERT_NE(marker_of(11), nullptr) << "two frames after entry";
  EXPECT_EQ(markers(), 1);
  EXPECT_EQ(marker_of(11)->amount, 4240) << "its income once, not three times";

  // Kept from before the tap, so that both the amount in memory and the one on disk can be
  // compared with it.
  const double before = game->state.wheel_money;
  collect(11);
  EXPECT_EQ(game->state.wheel_money, before + 4240);
  EXPECT_EQ(saved_wheel_money(), before + 4240) << "saved at the tap";
  step(300);
  EXPECT_EQ(markers(), 0);
  // About 340 frames have passed since the tap, 40 of them in collect. The window of 250 to 320
  // leaves room for the bounce before counting starts again.
  EXPECT_GT(building_at(11).elapsed_frames, 250) << "counting again from 0";
  EXPECT_LT(building_at(11).elapsed_frames, 320);

  // The stamp is now: coming back shortly after shows the bar barely filled, not a marker.
  game->goto_screen(Screen::city);
  // Three frames are enough for a due marker to appear after a return, as the next test shows, so
  // its absence here means something.
  step(3);
  EXPECT_EQ(markers(), 0);
  EXPECT_LT(building_at(11).payout_fraction(), 0.01);
}

TEST_F(Payouts, AnUncollectedMarkerReturnsOnTheNextEntryAndTheWaitIsNotCredited) {
  // Three minutes are more than the Zoo's two, so the payout is due on entry.
  start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0, 3 * 60}});
  step(2);
  ASSERT_NE(marker_of(0), nullptr);
  step(600);
  EXPECT_EQ(building_at(0).elapsed_frames, 0) << "the interval does not run while the marker waits";
  game->goto_screen(Screen::city);  // leave and come back: screen objects are rebuilt
  step(1);
  EXPECT_EQ(markers(), 0);
  step(2);
  ASSERT_NE(marker_of(0), nullptr) << "the marker is back";
  EXPECT_EQ(markers(), 1);
  collect(0);
  step(2);
  // Collection has to renew the stamp. With the old one, three minutes of age would fill the
  // interval again at once.
  EXPECT_LT(building_at(0).elapsed_frames, 60) << "the time the marker waited is not credited";
}

TEST_F(Payouts, TwoQuickTapsCollectOnceAndTheCoinCountsIntoTheFooter) {
  start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{2, 20 * 60}});
  step(3);
  payout_marker* m = marker_of(2);
  ASSERT_NE(m, nullptr);
  const double mx = m->x, my = m->y;
  platform->tap(next_frame(), mx, my);
  platform->tap(next_frame() + 2, mx, my);
  step(5);
  EXPECT_EQ(game->state.wheel_money, 400) << "300 and the Restaurant's 100, once";
  EXPECT_EQ(game->state.wheel_money_shown, 300) << "the display waits for the coin";

  // The coin leaves the building, grows, flies with its four sparks and pops the display.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 60 && !game->room.exists<flying_money>(); ++i) step();
    return game->room.exists<flying_money>();
  }());
  EXPECT_EQ(game->room.count<money_spark>(), 4u);
  const flying_money& coin = *game->room.find<flying_money>();
  EXPECT_EQ(coin.money, 100);
  // While the coin grows, its sparks fan out at 10 units a frame: left, left and up, up.
  const double sx = coin.x, sy = coin.y;
  step(10);
  EXPECT_FALSE(coin.flying) << "still growing";
  const std::pair<double, double> fan[4] = {{-200, 0}, {-200, -50}, {-200, -150}, {0, -200}};
  const auto sparks = game->room.all<money_spark>();
  ASSERT_EQ(sparks.size(), 4u);
  // Ten frames and the frame the coin appeared in, which the sparks already moved in.
  for (std::size_t i = 0; i < 4; ++i) {
    const double len = std::hypot(fan[i].first, fan[i].second);
    EXPECT_NEAR(sparks[i]->x, sx + fan[i].first / len * 110, 1e-6) << i;
    EXPECT_NEAR(sparks[i]->y, sy + fan[i].second / len * 110, 1e-6) << i;
  }
  bool popped = false;
  for (int i = 0; i < 200 && game->room.exists<flying_money>(); ++i) {
    step();
    if (const auto* d = game->room.find<wheel_money_display>(); d && d->popping) popped = true;
  }
  EXPECT_FALSE(game->room.exists<flying_money>()) << "it lands";
  EXPECT_TRUE(popped) << "the wheel-money display pops as the coin arrives";
  EXPECT_EQ(platform->sound(SoundId::coin_flip).plays, 1) << "and the coin chinks as it lands";
  step(40);
  EXPECT_EQ(game->state.wheel_money_shown, 400) << "counted up to the real amount";
  EXPECT_EQ(footer_wheel_button().money_to_count_in, 0) << "nothing left pending";
  step(60);
  EXPECT_EQ(game->room.count<money_spark>(), 0u) << "the sparks pass below the display and go";
  EXPECT_EQ(game->state.wheel_money, 400);
}

TEST_F(Payouts, AnUpgradeWhileAMarkerWaitsKeepsItsAmountAndTheNextPayoutPaysTheNewIncome) {
  // Exactly one interval of age brings the marker, and the 1000 building money pays for the
  // upgrade at 820.
  start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0, 2 * 60}}, 1000);
  step(2);
  ASSERT_NE(marker_of(0), nullptr);
  open_panel(0);
  press_action();
  ASSERT_EQ(building_at(0).level, 2);
  EXPECT_EQ(marker_of(0)->amount, 14) << "the waiting payout keeps the level-1 income";
  const auto* close = game->room.find<panel_close_button>();
  ASSERT_NE(close, nullptr);
  // The panel has to be gone before the collection, because its blocker would catch the tap on the
  // marker.
  tap_at(close->x, close->y, 60);
  ASSERT_EQ(panel(), nullptr);
  collect(0);
  // The starting 300 plus the 14 fixed when the marker appeared.
  EXPECT_EQ(game->state.wheel_money, 314);
  // A whole interval of 7200 frames and two more for the marker. It takes its amount on appearing,
  // so now the new level counts.
  step(2 * 60 * fps + 2);
  ASSERT_NE(marker_of(0), nullptr);
  EXPECT_EQ(marker_of(0)->amount, 19) << "the Zoo's level-2 income";
}

TEST_F(Payouts, AClockSetBackCountsNothingUntilItPassesTheStampAndLosesNothing) {
  start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{0, -3600}});
  step(2);
  const building& zoo = building_at(0);
  EXPECT_EQ(markers(), 0);
  EXPECT_EQ(zoo.payout_fraction(), 0);
  step(600);
  EXPECT_EQ(zoo.elapsed_frames, -3600 * fps + 601) << "the hour ahead is waited out first";
  EXPECT_EQ(zoo.payout_fraction(), 0);
  EXPECT_EQ(game->state.wheel_money, 300);
}

TEST_F(Payouts, AnOsPauseOverAnIntervalBringsTheMarkerAndLeavesAWaitingOneAlone) {
  start_with_stamps({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{2, 15 * 60}});
  game->room.create<pause_watcher>(0, 0);
  step(3);
  ASSERT_NE(marker_of(2), nullptr) << "the Restaurant's payout waits";
  // The id is kept instead of the pointer, to tell the same marker from a new one put in its
  // place.
  const InstanceId waiting = marker_of(2)->id();
  step(60);
  EXPECT_EQ(markers(), 1);

  platform->set_paused(true);
  // Lets the pause be noticed before the clock moves, so that the jump falls inside it.
  step(2);
  // Six minutes cover the Zoo's 2 and the Kino's 5.
  platform->set_datetime(platform->local_datetime() + 6 * 60 * seconds);  // six minutes away
  platform->set_paused(false);
  step(1);
  // The frame of the return brings no marker yet. The two due ones come within the next two
  // frames.
  EXPECT_EQ(markers(), 1);
  step(2);
  EXPECT_NE(marker_of(0), nullptr) << "the Zoo's two minutes passed during the pause";
  EXPECT_NE(marker_of(1), nullptr) << "and the Kino's five";
  ASSERT_NE(marker_of(2), nullptr);
  EXPECT_EQ(marker_of(2)->id(), waiting) << "the waiting marker is the same one";
  // Three in total also shows that the Restaurant did not get a second marker beside its waiting
  // one.
  EXPECT_EQ(markers(), 3);
}

}  // namespace
}  // namespace wt::test
