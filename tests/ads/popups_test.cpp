// The building-money popup over the detail panel and the charges popup on the wheel screen.
#include "ads/ads_fixture.h"
#include "ads/building_money_popup.h"
#include "ads/charges_popup.h"
#include "ads/video_button.h"
#include "ads/video_close_button.h"
#include "ads/video_offer_blocker.h"
#include "ads/video_offers.h"
#include "core/texts.h"
#include "city/building.h"
#include "city/buy_button.h"
#include "city/detail_panel.h"
#include "engine/files.h"
#include "guess/solve_countdown.h"
#include "storage/side_stores.h"

namespace wt::test {
namespace {

// Runs one frame before it asks the recorder, so a change made just before the call has had a
// frame to reach the screen. Each call therefore also moves the game's time on by one frame.
bool shown(AdsRun& r, std::string_view text) {
  r.frames(1);
  return r.platform->recorder.has_text(text);
}

TEST(BuildingMoneyPopup, AnUpgradeShortOfMoneyOffersTheMissingAmount) {
  AdsRun r;
  GameState& g = r.game->state;
  building* zoo = r.game->room.get<building>(g.city_buildings.at(0));
  ASSERT_NE(zoo, nullptr);
  // Owned has to be set before the tap: the button found afterwards must be in upgrade mode, which
  // the test asserts before it relies on the upgrade price.
  zoo->owned = true;
  r.tap(*zoo);
  r.frames(60);
  buy_button* upgrade = r.game->room.find<buy_button>();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(upgrade->upgrade_mode);
  // Price and balance are set by hand so that the shortfall is known: 1500 - 1200 = 300, the
  // number the popup must hold and show.
  upgrade->upgrade_price = 1500;
  g.building_money = 1200;
  r.tap(*upgrade);
  const building_money_popup* popup = r.game->room.find<building_money_popup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->missing, 300);
  EXPECT_TRUE(r.game->room.exists<video_offer_blocker>());
  EXPECT_EQ(g.building_money, 1200) << "nothing spent";
  r.frames(30);
  EXPECT_TRUE(shown(r, "You still need 300"));
  EXPECT_TRUE(shown(r, "Get more with a video"));

  // The reward is what the network reports, not the missing amount.
  r.zone(video_offer::building_money).amount = "500";
  r.tap(*r.game->room.find<video_button>());
  r.watch_to_end();
  // 1200 + 500 from the zone = 1700. Paying out the missing 300 instead would give 1500, so the
  // two amounts can't be mixed up.
  EXPECT_EQ(g.building_money, 1700);
  // No frame runs between the end of the video and this read, so the file must already have been
  // written while the reward was handled.
  const auto saved = Files::read_ini(r.save.path / "player_data.ini");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->get_string("Player", "BuildingsMoney", ""), "1700") << "the reward is saved at once";
  EXPECT_FALSE(r.game->room.exists<building_money_popup>());
  EXPECT_FALSE(r.game->room.exists<video_offer_blocker>());
  EXPECT_TRUE(r.game->room.exists<detail_panel>()) << "the panel stays open for the upgrade";
}

TEST(BuildingMoneyPopup, WithoutAVideoItSaysSoOffersNoButtonAndCloses) {
  AdsRun r;
  r.zone(video_offer::building_money).available = false;
  // Opened directly with the missing amount, so this test needs neither a building nor the detail
  // panel.
  open_building_money_offer(*r.game, 300);
  r.frames(30);
  // The button object exists even with no video to offer; only its visibility and its collision
  // box change. The same pointer is used again below, while the popup is still open.
  video_button* b = r.game->room.find<video_button>();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->visible);
  EXPECT_FALSE(b->collision_box()) << "nothing to tap that cannot act";
  EXPECT_TRUE(shown(r, "You still need 300"));
  EXPECT_TRUE(shown(r, text_for(r.game->state, "novideo1")));
  EXPECT_FALSE(shown(r, "Get more with a video"));
  // Aims at the spot where the hidden button stands. Neither a video nor a pause of the sounds may
  // follow, since nothing would come to end that pause.
  r.tap_at(b->x, b->y);
  EXPECT_FALSE(r.game->room.exists<stand_in_video>());
  EXPECT_FALSE(r.platform->sounds_paused());
  // A video that becomes available is offered at once.
  r.zone(video_offer::building_money).available = true;
  // This check has to come before the one on visible: shown runs the frame in which the popup can
  // notice the changed zone.
  EXPECT_TRUE(shown(r, "Get more with a video"));
  EXPECT_TRUE(b->visible);
  // The video is taken away again so that closing is tested in the state without a video too; the
  // extra frame lets the popup take that in before the tap.
  r.zone(video_offer::building_money).available = false;
  r.frames(1);
  r.tap(*r.game->room.find<video_close_button>());
  // The tap has already run three frames, so all four kinds of object must be gone by now. One
  // left behind, the blocker for instance, would outlive the popup it belongs to.
  for (bool left : {r.game->room.exists<building_money_popup>(), r.game->room.exists<video_button>(),
                    r.game->room.exists<video_close_button>(), r.game->room.exists<video_offer_blocker>()})
    EXPECT_FALSE(left);
}

TEST(VideoPopups, AVideoThatFailsIsToldInThePopupUntilTheNextOneStarts) {
  // Both popups use the same kind of video button, so the same steps run for each, in a new game
  // each time so that no failure carries over. The trace gives the offer's number when a check
  // fails.
  for (const video_offer offer : {video_offer::building_money, video_offer::charges}) {
    SCOPED_TRACE(static_cast<int>(offer));
    AdsRun r;
    // A rate of 1 makes the first video fail and the 0 set further down lets the second one start,
    // so neither result rests on chance.
    r.zone(offer).failure_rate = 1;
    if (offer == video_offer::charges) open_charges_offer(*r.game);
    else open_building_money_offer(*r.game, 300);
    r.frames(30);
    r.tap(*r.game->room.find<video_button>());
    r.frames(3);
    ASSERT_TRUE(r.game->room.exists<video_button>()) << "the popup stays open";
    EXPECT_TRUE(shown(r, text_for(r.game->state, "videofail1")));
    r.zone(offer).failure_rate = 0;
    r.tap(*r.game->room.find<video_button>());
    // The tap ran only 3 frames of a 30-frame video, so the second video has no outcome yet. The
    // mark must therefore be cleared by the start of a video, not by its success.
    EXPECT_FALSE(r.game->room.find<video_button>()->failed) << "a new video is under way";
  }
}

TEST(ChargesPopup, HoldsTheSolveCountdownWhereItStood) {
  AdsRun r;
  Game& g = *r.game;
  // Placed in the room by hand, without a round or an open solve, so the popup's flag in the turn
  // state is what this test puts to the proof.
  solve_countdown& countdown = g.room.create<solve_countdown>(g.room_width / 2, 800);
  // Long enough for the first tick and one more, plus 20 frames into the next interval. That
  // leaves countdown_steps - 2 and a timer that is partly run down, so a timer restarted by the
  // popup would show.
  r.frames(countdown_first_tick + countdown_tick + 20);
  const double time_left = countdown.time_left;
  ASSERT_EQ(time_left, countdown_steps - 2);
  const int tick_in = countdown.timer(solve_countdown_timer::tick);
  open_charges_offer(g);
  EXPECT_TRUE(g.state.turn.video_offer_open);
  // Ten whole tick intervals: a countdown that went on running would have lost steps by the end of
  // them.
  r.frames(10 * countdown_tick);
  EXPECT_EQ(countdown.time_left, time_left) << "no tick while the popup is open";
  EXPECT_EQ(countdown.timer(solve_countdown_timer::tick), tick_in);
  r.tap(*g.room.find<video_close_button>());
  EXPECT_FALSE(g.room.exists<charges_popup>());
  EXPECT_FALSE(g.state.turn.video_offer_open);
  // The timer is read afresh instead of using tick_in, because the tap on the close button ran
  // frames of its own in which the countdown may already have moved on. One frame more than the
  // rest brings exactly one tick.
  r.frames(countdown.timer(solve_countdown_timer::tick) + 1);
  EXPECT_EQ(countdown.time_left, time_left - 1) << "the next tick comes as it would have";
}

TEST(ChargesPopup, AWatchedVideoAddsTheNetworksChargesAndStoresThem) {
  AdsRun r;
  Game& g = *r.game;
  // Set through a named text: GCC 12 warns falsely on a short literal assigned here.
  const std::string three = "3";
  r.zone(video_offer::charges).amount = three;
  // From 2, not 0: a reward that set the count instead of adding to it would show.
  g.state.charges = 2;
  open_charges_offer(g);
  r.frames(30);
  EXPECT_TRUE(shown(r, "Out of charges?"));
  r.tap(*g.room.find<video_button>());
  r.watch_to_end();
  // 2 charges + 3 from the zone = 5.
  EXPECT_EQ(g.state.charges, 5);
  // Asks for the stored count as well: a reward that changed only the state in memory would pass
  // the check above and fail here.
  EXPECT_EQ(read_charges(g), 5.0);
  EXPECT_FALSE(g.room.exists<charges_popup>());
  EXPECT_FALSE(g.state.turn.video_offer_open);
  EXPECT_EQ(r.count_log("track_custom_event category=AdColony name=Power_Up"), 1);
}

}  // namespace
}  // namespace wt::test
