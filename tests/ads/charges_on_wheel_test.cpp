// The charges popup opened on the wheel screen during a solve, as the charges button opens it
// when no charge is left: the countdown and the wheel stand still until it closes.
#include "ads/charges_popup.h"
#include "ads/video_close_button.h"
#include "ads/video_offers.h"
#include "guess/guess_fixture.h"

namespace wt::test {
namespace {

struct ChargesOnWheel : GuessFixture {};

TEST_F(ChargesOnWheel, TheSolveCountdownStandsStillWhileThePopupIsOpen) {
  start("BANANE");
  wheel_entry();
  ASSERT_TRUE(run_until([&] { return ready(); }));
  tap_object<solve_button>();
  ASSERT_TRUE(turn().solve_open);
  const solve_countdown* countdown = game->room.find<solve_countdown>();
  ASSERT_NE(countdown, nullptr);
  ASSERT_TRUE(run_until([&] { return countdown->time_left == countdown_steps - 1; }));
  frames(17);
  const int tick_in = countdown->timer(solve_countdown_timer::tick);

  state().charges = 0;
  open_charges_offer(*game);
  EXPECT_TRUE(wheel_update_blocked(turn(), {false, turn().video_offer_open, false}));
  frames(countdown_steps * countdown_tick + 200);  // longer than the whole countdown
  ASSERT_TRUE(game->room.exists<solve_countdown>()) << "no answer was submitted meanwhile";
  EXPECT_EQ(countdown->time_left, countdown_steps - 1);
  EXPECT_EQ(countdown->timer(solve_countdown_timer::tick), tick_in);
  EXPECT_EQ(turn().answer, TurnState::Answer::none);

  tap_object<video_close_button>();
  ASSERT_FALSE(game->room.exists<charges_popup>());
  frames(tick_in + 1);
  EXPECT_EQ(countdown->time_left, countdown_steps - 2) << "it went on from where it stood";
}

}  // namespace
}  // namespace wt::test
