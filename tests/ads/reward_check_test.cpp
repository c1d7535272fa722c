// What a reward notification may grant: the amount check, and a bad notification end to end.
#include "ads/ads_fixture.h"
#include "ads/reward_check.h"
#include "core/service_config.h"

namespace wt::test {
namespace {

// Each row holds the text as the network sends it and the expected result. The range includes both
// ends: 0 and 1000000 pass, 1000001 does not. Spaces around a number are ignored, but a text of
// spaces alone counts as missing. 1e400 is beyond what a double can hold and must be reported as
// too large, not as not finite.
TEST(RewardCheck, OnlyAWholeAmountInRangeIsGranted) {
  const struct {
    const char* text;
    bool valid;
    double amount;
    const char* problem;
  } cases[] = {
      {"200", true, 200, ""},
      {" 300 ", true, 300, ""},
      {"0", true, 0, ""},
      {"1000000", true, 1000000, ""},
      {"", false, 0, "amount missing"},
      {"   ", false, 0, "amount missing"},
      {"abc", false, 0, "amount not a number"},
      {"12abc", false, 0, "amount not a number"},
      {"+5", false, 0, "amount not a number"},
      {"0x10", false, 0, "amount not a number"},
      {"-5", false, 0, "amount negative"},
      {"1000001", false, 0, "amount too large"},
      {"1e400", false, 0, "amount too large"},
      {"nan", false, 0, "amount not finite"},
      {"inf", false, 0, "amount not finite"},
      {"-inf", false, 0, "amount not finite"},
      {"2.5", false, 0, "amount not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    const reward_amount r = check_reward_amount(c.text);
    EXPECT_EQ(r.valid, c.valid);
    // Checked for refused texts too: their amount must be 0, so -5 or 2.5 never comes back as a
    // number to a caller.
    EXPECT_EQ(r.amount, c.amount);
    EXPECT_EQ(r.problem, c.problem);
  }
}

// Takes bad amounts through the whole path of tap, video, notification and reward, with a new game
// for each so that the log counts start at zero.
TEST(RewardCheck, ABadAmountGrantsNothingAndTheGameGoesOn) {
  for (const char* amount : {"", "lots", "-200", "1e400", "nan", "99999999999"}) {
    SCOPED_TRACE(amount);
    AdsRun r;
    r.zone(video_offer::wheel_money).amount = amount;
    const double before = r.game->state.wheel_money;
    r.tap(r.offer());
    r.watch_to_end();
    EXPECT_EQ(r.game->state.wheel_money, before);
    // Every problem text of the check begins with the word amount, so this one beginning fits all
    // the cases, whichever reason is given.
    EXPECT_EQ(r.count_log("Video reward refused: amount"), 1);
    EXPECT_EQ(r.count_log("name=Wheel_Money"), 0);
    EXPECT_FALSE(r.platform->sounds_paused());
    // No id or key of the network reaches the log.
    const auto config = ad_config_for(*r.game);
    // The ids searched for below come from this configuration; without it the search would have
    // nothing to look for.
    ASSERT_TRUE(config);
    for (const std::string& secret :
         {config->app_id, config->wheel_money_zone, config->building_money_zone, config->charges_zone})
      EXPECT_FALSE(r.platform->log_contains(secret));
    // The offer still works afterwards.
    r.zone(video_offer::wheel_money).amount = "200";
    r.frames(1);
    r.tap(r.offer());
    r.watch_to_end();
    // The refused reward left the balance at before, so one good video brings it to exactly before
    // + 200.
    EXPECT_EQ(r.game->state.wheel_money, before + 200);
  }
}

}  // namespace
}  // namespace wt::test
