// The desktop stand-ins of the ad network and the attribution service.
#include <gtest/gtest.h>

#include "platform/services.h"

namespace wt {
namespace {

// Each test gets a fresh fixture and so an empty log. The services write through sink, which
// appends to log, and logged searches the lines for a part of their text.
struct Services : ::testing::Test {
  std::vector<std::string> log;
  LogFn sink = [this](std::string_view l) { log.emplace_back(l); };
  bool logged(std::string_view needle) const {
    for (const auto& l : log)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
};

TEST_F(Services, VideoRewardsLikeTheNetworkPerZone) {
  DesktopAdNetwork ads(sink);
  // Short enough that the five ticks in the loops below run past the video's end.
  ads.video_frames = 3;
  const std::string w = "vz00000000000000000a", b = "vz00000000000000000b", m = "vz00000000000000000c";
  EXPECT_FALSE(ads.available(w)) << "nothing before the initialisation";
  ads.initialize("app000000000000000001", {w, b, m});
  const struct {
    std::string zone;
    const char* currency;
    const char* amount;
  } cases[] = {{w, "Money", "200"}, {b, "Building_Money", "500"}, {m, "Power_Up", "3"}};
  // One full round per zone: show, tick past the end, close, tick again. Neither the end of the
  // video nor the closing puts out the reward directly; it comes with the first tick after
  // close_stand_in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    ASSERT_TRUE(ads.available(c.zone));
    ads.show(c.zone);
    EXPECT_FALSE(ads.available(c.zone)) << "one video at a time";
    std::vector<InputEvent> out;
    for (int f = 0; f < 5; ++f) ads.tick(out);
    EXPECT_TRUE(out.empty()) << "the video waits for its close control";
    // Stops the test before the next line would use a video that is not there.
    ASSERT_TRUE(ads.stand_in_video());
    EXPECT_TRUE(ads.stand_in_video()->finished());
    ads.close_stand_in();
    ads.tick(out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::ad_reward);
    EXPECT_EQ(out[0].reward_id, "101");
    EXPECT_EQ(out[0].currency_name, c.currency);
    EXPECT_EQ(out[0].amount_text, c.amount);
    // The list is emptied so that the following tick is judged by its own events alone.
    out.clear();
    ads.tick(out);
    EXPECT_TRUE(out.empty()) << "one reward per video";
  }
  std::vector<InputEvent> out;
  ads.show("vz0000000000000000ff");  // not a zone of this app
  // No close_stand_in is needed here: an unknown zone gets its single answer within the ticks,
  // marked by the id for unavailable.
  for (int f = 0; f < 5; ++f) ads.tick(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].reward_id, DesktopAdNetwork::unavailable_id) << "the network always answers";
  for (const auto& id : {std::string("app000000000000000001"), w, b, m}) EXPECT_FALSE(logged(id)) << id;
}

TEST_F(Services, AttributionLogsEveryCallWithoutItsSecrets) {
  LoggingAttribution a(sink, "device-7");
  // The user id given to the constructor is handed back in through user_id() and may appear in the
  // log; the first two arguments may not. The final true is logged as existing=1.
  a.initialize("4821", "0123456789abcdef0123456789abcdef", a.user_id(), true);
  a.on_started_session();
  a.track_custom_event("NewBuilding", "Zoo", 1);
  EXPECT_TRUE(logged("attribution initialize"));
  EXPECT_TRUE(logged("user=device-7 existing=1"));
  EXPECT_TRUE(logged("attribution on_started_session"));
  EXPECT_TRUE(logged("category=NewBuilding name=Zoo n=1"));
  EXPECT_FALSE(logged("4821"));
  // Searches for the first half of the key, so a log line with a shortened key would fail too.
  EXPECT_FALSE(logged("0123456789abcdef"));
  // Two ids that differ in one digit stay distinguishable after redaction, and an empty value is
  // shown as unset.
  EXPECT_NE(redacted("4821"), redacted("4822"));
  EXPECT_EQ(redacted(""), "<unset>");
}

}  // namespace
}  // namespace wt
