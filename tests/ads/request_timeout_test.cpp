// A video request whose notification never comes: after the timeout in foreground wall-clock
// time it ends as failed, the player is told, the sounds resume and later videos work; an
// answer that comes after the timeout grants nothing.
#include "ads/ads_fixture.h"

namespace wt::test {
namespace {

// The network plays the video to its end, then loses its notification: the game never hears
// back.
void lose_the_answer(AdsRun& r, std::vector<InputEvent>& lost) {
  r.frames(short_video_frames + 2);
  r.platform->at(r.game->frame_number() + 1, [&r, &lost] {
    r.platform->ad_network.close_stand_in();
    r.platform->ad_network.tick(lost);
  });
  r.frames(2);
}

const video_request_router& router(AdsRun& r) { return *r.game->room.find<video_request_router>(); }

TEST(VideoRequestTimeout, AVideoThatNeverAnswersTimesOutAndLaterVideosWork) {
  AdsRun r;
  r.zone(video_offer::wheel_money).amount = "200";
  const double timeout = request_timeout_seconds(*r.game);
  EXPECT_EQ(timeout, 120) << "the shipped setting";
  const int frames_per_second = r.game->frame_rate();
  const double wheel = r.game->state.wheel_money;

  r.tap(r.offer());
  ASSERT_TRUE(router(r).waiting);
  std::vector<InputEvent> lost;
  lose_the_answer(r, lost);
  ASSERT_EQ(lost.size(), 1u) << "the network had an answer, and lost it";
  // Sent to the background for ten minutes: that time does not count.
  r.platform->set_paused(true);
  r.frames(600 * frames_per_second);
  r.platform->set_paused(false);
  r.frames(static_cast<int>(timeout - 5) * frames_per_second);
  EXPECT_TRUE(router(r).waiting) << "still waiting five seconds before the timeout";
  EXPECT_TRUE(r.platform->sounds_paused());
  EXPECT_FALSE(r.offer().visible) << "and no other video is offered";
  EXPECT_FALSE(request_video(*r.game, video_offer::charges, no_instance)) << "nor can be asked for";
  EXPECT_FALSE(r.game->room.exists<video_failed_notice>());

  r.frames(6 * frames_per_second);
  EXPECT_FALSE(router(r).waiting);
  EXPECT_FALSE(r.platform->sounds_paused()) << "sounds resume at the timeout";
  EXPECT_TRUE(r.game->room.exists<video_failed_notice>()) << "told as for a failed video";
  EXPECT_EQ(r.count_log("timed out without a notification"), 1);
  EXPECT_EQ(r.game->state.wheel_money, wheel);

  // The next video plays and pays.
  r.frames(video_failed_notice::shown_frames + 2);
  EXPECT_FALSE(r.game->room.exists<video_failed_notice>()) << "the notice goes by itself";
  ASSERT_TRUE(r.offer().visible);
  r.tap(r.offer());
  r.watch_to_end();
  EXPECT_EQ(r.game->state.wheel_money, wheel + 200);
  EXPECT_FALSE(r.platform->sounds_paused());
}

TEST(VideoRequestTimeout, AnAnswerAfterTheTimeoutGrantsNothing) {
  AdsRun r;
  r.zone(video_offer::wheel_money).amount = "200";
  const double wheel = r.game->state.wheel_money;
  r.tap(r.offer());
  std::vector<InputEvent> late;
  lose_the_answer(r, late);
  ASSERT_EQ(late.size(), 1u);
  ASSERT_EQ(late[0].reward_id, "101") << "a watched video's answer";
  r.frames(static_cast<int>(request_timeout_seconds(*r.game) + 1) * r.game->frame_rate());
  ASSERT_FALSE(router(r).waiting);
  r.platform->schedule(r.game->frame_number() + 1, late[0]);
  r.frames(2);
  EXPECT_EQ(r.game->state.wheel_money, wheel) << "nothing granted";
  EXPECT_EQ(r.count_log("after its request timed out. Nothing awarded."), 1);
  EXPECT_EQ(r.count_log("track_custom_event"), 0);
  EXPECT_FALSE(r.platform->sounds_paused());
  // It was the timed-out request's answer: one more unasked notification is refused as such.
  r.platform->schedule(r.game->frame_number() + 1, late[0]);
  r.frames(2);
  EXPECT_EQ(r.count_log("without an open offer"), 1);
  EXPECT_EQ(r.game->state.wheel_money, wheel);
}

}  // namespace
}  // namespace wt::test
