// The desktop stand-in of the video network: its settings per zone and its outcomes.
#include <gtest/gtest.h>

#include "platform/services.h"

namespace wt {
namespace {

// Tests the network class on its own, without a game: settings are parsed from text, the zones
// registered, a video shown and ticked, and the outcome read from a list of events. Outcomes come
// out through tick alone, so a test that closes a video ticks once more before it looks. The
// amount is passed on as text, even when it is no number.
const std::string w = "vz00000000000000000a", b = "vz00000000000000000b", m = "vz00000000000000000c";

struct StandIn : ::testing::Test {
  // Declared before the network whose log callback writes into it, so it is built first and
  // destroyed last.
  std::vector<std::string> log;
  DesktopAdNetwork ads{[this](std::string_view l) { log.emplace_back(l); }};
  std::vector<InputEvent> out;
  void start(std::string_view settings) {
    ads.configure(IniFile::parse(settings), 7);
    ads.initialize("app000000000000000001", {w, b, m});
  }
  void run(int frames) {
    for (int f = 0; f < frames; ++f) ads.tick(out);
  }
};

TEST_F(StandIn, ZonesFollowTheSettingsFile) {
  start(
      "[stand_in_ads]\nvideo_seconds=\"0.5\"\n"
      "w_currency=\"Money\"\nw_amount=\"250\"\n"
      "b_available=\"0\"\n"
      "m_currency=\"Charges\"\nm_amount=\"not a number\"\n");
  // Half a second at 60 frames a second makes 30 frames.
  EXPECT_EQ(ads.video_frames, 30);
  EXPECT_TRUE(ads.available(w));
  EXPECT_FALSE(ads.available(b));
  EXPECT_TRUE(ads.available(m));
  ads.show(m);
  ASSERT_TRUE(ads.stand_in_video());
  EXPECT_EQ(ads.stand_in_video()->frames_total, 30);
  run(30);
  ads.close_stand_in();
  run(1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].reward_id, "101");
  EXPECT_EQ(out[0].currency_name, "Charges");
  EXPECT_EQ(out[0].amount_text, "not a number") << "the network's text, unchecked: the game checks it";
}

TEST_F(StandIn, OutcomesOtherThanAWatchedVideo) {
  const struct {
    const char* name;
    const char* settings;
    std::string zone;
    int frames_before_close;  // -1: no close
    std::string_view id;
  } cases[] = {
      {"closed early", "", w, 10, DesktopAdNetwork::closed_early_id},
      {"failed", "[stand_in_ads]\nw_failure_rate=\"1\"\n", w, -1, DesktopAdNetwork::failed_id},
      {"unavailable", "[stand_in_ads]\nb_available=\"0\"\n", b, -1, DesktopAdNetwork::unavailable_id},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopAdNetwork net([](std::string_view) {});
    net.configure(IniFile::parse(c.settings), 1);
    net.initialize("app000000000000000001", {w, b, m});
    net.show(c.zone);
    std::vector<InputEvent> events;
    // The cases with -1 have no video to close; the single tick after this block is enough to
    // bring their outcome.
    if (c.frames_before_close >= 0) {
      for (int f = 0; f < c.frames_before_close; ++f) net.tick(events);
      EXPECT_TRUE(events.empty());
      ASSERT_TRUE(net.stand_in_video());
      EXPECT_FALSE(net.stand_in_video()->finished());
      net.close_stand_in();
    }
    net.tick(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].reward_id, c.id);
    EXPECT_FALSE(net.stand_in_video());
  }
}

TEST_F(StandIn, AFailureRateFailsAboutThatShareOfVideos) {
  start("[stand_in_ads]\nw_failure_rate=\"0.25\"\nvideo_seconds=\"0.1\"\n");
  int failed = 0;
  for (int i = 0; i < 400; ++i) {
    // Emptied for each video, so that the size check below counts the outcome of this one only.
    out.clear();
    ads.show(w);
    if (ads.stand_in_video()) {
      // A video of 0.1 seconds lasts 6 frames, so 10 ticks run past its end and the close counts
      // as watched.
      run(10);
      ads.close_stand_in();
    }
    run(1);
    ASSERT_EQ(out.size(), 1u);
    if (out[0].reward_id == DesktopAdNetwork::failed_id) ++failed;
  }
  // A rate of 0.25 gives about 100 failures in 400 videos. The bounds lie 40 away on either side,
  // more than four times the usual spread of about 9, so chance alone hardly ever fails the test.
  EXPECT_GT(failed, 60);
  EXPECT_LT(failed, 140);
}

}  // namespace
}  // namespace wt
