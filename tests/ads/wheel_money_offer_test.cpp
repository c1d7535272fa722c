// The footer's wheel-money offer end to end on the stand-in network, and the routing of every
// notification to the offer that asked for the video.
#include <fstream>
#include <sstream>

#include "ads/ads_fixture.h"
#include "ads/building_money_popup.h"
#include "ads/video_button.h"
#include "ads/video_offers.h"
#include "ads/wheel_money_offer.h"
#include "core/texts.h"
#include "engine/files.h"

namespace wt::test {
namespace {

// A file that can't be opened gives an empty text, not an error.
std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the balance from the file, not from the running game. When the file or the key is missing
// the result is -1, which no balance expected here equals, so a save that was not written fails
// the check.
double saved_wheel_money(AdsRun& r) {
  const IniFile ini = IniFile::parse(read_text(r.save.path / "player_data.ini"));
  return ini.get_real("Player", "WheelMoney", -1);
}

TEST(WheelMoneyOffer, WatchedVideoPaysTheNetworksAmountAndSavesAtOnce) {
  AdsRun r;
  r.zone(video_offer::wheel_money).amount = "200";
  // The balance and the amount on display are separate values, so each is noted and each must rise
  // by the reward.
  const double before = r.game->state.wheel_money, shown = r.game->state.wheel_money_shown;
  ASSERT_TRUE(r.offer().visible);
  r.tap(r.offer());
  // The tap has run 3 of the video's 30 frames, so the video is still playing at this point.
  EXPECT_TRUE(r.platform->sounds_paused()) << "sounds wait while the video plays";
  EXPECT_TRUE(r.game->room.exists<stand_in_video>());
  r.watch_to_end();
  EXPECT_EQ(r.game->state.wheel_money, before + 200);
  EXPECT_EQ(r.game->state.wheel_money_shown, shown + 200);
  // No frame runs between watch_to_end and this read, so the save can't be one that a later event
  // happened to write.
  EXPECT_EQ(saved_wheel_money(r), before + 200) << "saved at once";
  EXPECT_FALSE(r.platform->sounds_paused());
  EXPECT_FALSE(r.game->room.exists<stand_in_video>());
  EXPECT_EQ(r.count_log("Async social event received"), 1);
  EXPECT_EQ(r.count_log("track_custom_event category=AdColony name=Wheel_Money"), 1);
}

// Each row changes one thing about an ordinary video: set_up prepares the zone before the tap,
// after_tap brings the video to its outcome. The checks after it are the same for all rows, apart
// from the log text and whether the player is told.
TEST(WheelMoneyOffer, OutcomesThatPayNothing) {
  const struct {
    const char* name;
    std::function<void(AdsRun&)> set_up;
    std::function<void(AdsRun&)> after_tap;
    const char* log;
    bool told;  // the player is told that the video failed (not when they closed it themselves)
  } cases[] = {
      {"another currency", [](AdsRun& r) { r.zone(video_offer::wheel_money).currency = "Gems"; },
       [](AdsRun& r) { r.watch_to_end(); }, "another currency", true},
      {"closed early",
       {},
       [](AdsRun& r) { r.close_early(); },
       "Non-101 social async action returned. Nothing awarded.",
       false},
      {"closed early with the back key",
       {},
       [](AdsRun& r) {
         // The key is queued for the next frame, while the video is on screen. It must close the
         // video and not reach the game beneath, which would answer with a dialog.
         r.platform->back_key(r.game->frame_number() + 1);
         r.frames(3);
         EXPECT_FALSE(r.platform->dialog_open()) << "no question over the video";
       },
       "Non-101 social async action returned. Nothing awarded.",
       false},
      {"failed to play", [](AdsRun& r) { r.zone(video_offer::wheel_money).failure_rate = 1; },
       [](AdsRun& r) { r.frames(2); }, "Non-101 social async action returned. Nothing awarded.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdsRun r;
    // Rows that need no preparation leave set_up empty, and calling an empty std::function throws.
    if (c.set_up) c.set_up(r);
    const double before = r.game->state.wheel_money;
    r.tap(r.offer());
    c.after_tap(r);
    EXPECT_EQ(r.game->state.wheel_money, before);
    // Compared with the balance, not with an earlier display value: at the start both are the
    // same, and an unpaid video must leave them so.
    EXPECT_EQ(r.game->state.wheel_money_shown, before);
    EXPECT_FALSE(r.platform->sounds_paused()) << "sounds resume after every outcome";
    EXPECT_EQ(r.count_log(c.log), 1);
    EXPECT_EQ(r.count_log("name=Wheel_Money"), 0);
    EXPECT_FALSE(r.game->room.exists<stand_in_video>());
    r.frames(1);
    // One comparison covers both directions: the note must be there when told is true and absent
    // when the player closed the video.
    EXPECT_EQ(r.platform->recorder.has_text(text_for(r.game->state, "videofail1")), c.told);
    if (c.told) {
      // Runs for the note's full length, counted from a moment when it is already on screen, so it
      // must be gone afterwards.
      r.frames(wheel_money_offer::failure_note_length);
      EXPECT_FALSE(r.platform->recorder.has_text(text_for(r.game->state, "videofail1"))) << "the note goes";
    }
  }
}

TEST(WheelMoneyOffer, HiddenAndDeafWithoutAVideo) {
  AdsRun r;
  r.zone(video_offer::wheel_money).available = false;
  r.frames(1);
  const wheel_money_offer& o = r.offer();
  EXPECT_FALSE(o.visible);
  // The offer object still has a position while hidden, so the tap lands exactly where it would
  // be.
  r.tap_at(o.x, o.y);
  EXPECT_FALSE(r.game->room.exists<stand_in_video>());
  EXPECT_FALSE(r.platform->sounds_paused()) << "a refused tap leaves the sounds playing";
  EXPECT_FALSE(r.platform->log_contains("ads show"));

  // On the desktop there is no network at all.
  test::Run desktop;
  // AdsRun goes through these steps in its constructor, but it also selects Android. The plain Run
  // keeps the default platform, so the way into the city is repeated here.
  desktop.frames(2);
  desktop.pass_start_screen();
  desktop.frames(2);
  // The offer must exist and be hidden; a missing object would say nothing about its visibility.
  ASSERT_NE(desktop.game->room.find<wheel_money_offer>(), nullptr);
  EXPECT_FALSE(desktop.game->room.find<wheel_money_offer>()->visible);
}

TEST(VideoRouting, EveryVideoPaysOnlyTheOfferThatAskedForIt) {
  // The building-money zone reports the wheel offer's currency: its reward must not also pay
  // the footer's wheel-money offer, which lies on the same screen.
  AdsRun r;
  r.zone(video_offer::building_money).currency = "Money";
  r.zone(video_offer::building_money).amount = "500";
  // Both balances are noted, because the mistake looked for here is a second payment to the other
  // offer: building money must rise by 500 and wheel money by nothing.
  const double wheel = r.game->state.wheel_money, building = r.game->state.building_money;
  open_building_money_offer(*r.game, 300);
  r.frames(30);
  const video_button* b = r.game->room.find<video_button>();
  ASSERT_NE(b, nullptr);
  r.tap(*b);
  r.watch_to_end();
  EXPECT_EQ(r.game->state.building_money, building + 500);
  EXPECT_EQ(r.game->state.wheel_money, wheel) << "one video, one reward";
  EXPECT_EQ(r.count_log("name=Building_Money"), 1);
  // The balance alone would not show an offer that took the notification and paid 0, but its event
  // in the log would.
  EXPECT_EQ(r.count_log("name=Wheel_Money"), 0);
  EXPECT_FALSE(r.game->room.exists<building_money_popup>()) << "the reward closes the popup";
}

TEST(VideoRouting, ANotificationNoOfferAskedForGrantsNothing) {
  AdsRun r;
  // A copy, not a reference, so it keeps the values from before the notifications.
  const GameState before = r.game->state;
  InputEvent e;
  e.type = InputEvent::Type::ad_reward;
  // 101 is the id of a watched video, and the currency and amount fit the wheel offer. The
  // notification lacks nothing but a request, so only that can be the reason for refusing it.
  e.reward_id = "101";
  e.currency_name = "Money";
  e.amount_text = "200";
  r.platform->schedule(r.game->frame_number() + 1, e);
  r.frames(2);
  // Nor does one arriving after the outcome of a request has been received.
  r.tap(r.offer());
  // The answer to this video ends the request, so the same event sent again afterwards finds none
  // open.
  r.watch_to_end();
  r.platform->schedule(r.game->frame_number() + 1, e);
  r.frames(2);
  // Three notifications arrive in all. Had each one paid 200 the balance would be 600 higher; only
  // the one from the video counts.
  EXPECT_EQ(r.game->state.wheel_money, before.wheel_money + 200) << "only the watched video paid";
  // One refusal before any video was asked for and one after the request had ended.
  EXPECT_EQ(r.count_log("without an open offer"), 2);
  EXPECT_FALSE(r.platform->sounds_paused());
}

}  // namespace
}  // namespace wt::test
