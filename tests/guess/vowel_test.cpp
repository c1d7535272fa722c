// Buying vowels with the round money, the wheel's free vowel, and cancelling a purchase.
#include "guess/guess_fixture.h"
#include "round/leave_button.h"
#include "round/leave_dialog.h"
#include "round/round_end.h"
#include "core/depths.h"

namespace wt::test {
namespace {

using Vowels = GuessFixture;

// B once at 200: the round money is exactly one vowel price.
void earn_one_price(Vowels& f) {
  f.wheel_entry();
  f.spin_to_amount(200);
  f.tap_consonant("B");
  ASSERT_TRUE(f.run_until([&] { return f.ready(); }));
  ASSERT_DOUBLE_EQ(f.state().round_money, f.state().vowel_price);
}

TEST_F(Vowels, ButtonShowsOnlyWhileTheMoneyCoversThePrice) {
  start("BANANE");
  wheel_entry();
  vowel_button* button = game->room.find<vowel_button>();
  frames(120);
  EXPECT_FALSE(button->active);
  // Hidden, it takes no tap.
  tap_at(button->x, button->y);
  EXPECT_FALSE(turn().vowel_keyboard_open);
  spin_to_amount(100);
  tap_consonant("B");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_FALSE(button->active);  // 100 is below the price of 200
  EXPECT_DOUBLE_EQ(button->depth, wheel_screen_depth::button_hidden);
}

TEST_F(Vowels, MoneyExactlyThePriceBuysOneVowelThatPaysNothing) {
  start("BANANE");
  earn_one_price(*this);
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(run_until([&] { return button->active; }));
  tap_object<vowel_button>();
  EXPECT_TRUE(turn().vowel_purchase_running);
  EXPECT_TRUE(wheel_update_blocked(turn(), {}));
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  EXPECT_EQ(game->room.find<vowel_keyboard>()->hide_price, 0);  // the price tag shows
  turn().result = 500;  // a value still standing from the wheel must not pay a vowel
  tap_vowel("A");
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  EXPECT_FALSE(key<vowel_key>("A")->visible);
  ASSERT_TRUE(run_until([&] { return ready() && !turn().vowel_purchase_running; }));
  EXPECT_EQ(tiles_uncovered(), 1 + 2);  // B and both A
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  ASSERT_TRUE(run_until([&] { return button->depth == wheel_screen_depth::button_hidden; }));
  EXPECT_FALSE(button->active);
  // The next consonant pays normally again.
  spin_to_amount(100);
  tap_consonant("N");
  ASSERT_TRUE(run_until_closing_notices([&] { return turn().letters_in_flight == 0; }));
  EXPECT_DOUBLE_EQ(state().round_money, 200);
}

// A second tap while the last purchase's keys are still leaving used to be taken and then
// wiped by that leave: no keyboard, nothing charged, and the leave button gone for good.
TEST_F(Vowels, ATapWhileTheLastPurchaseLeavesIsRefusedAndTheNextTapBuys) {
  start("TATTOO SALON");
  wheel_entry();
  spin_to_amount(200);
  tap_consonant("T");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  ASSERT_DOUBLE_EQ(state().round_money, 600);
  buy_vowel("A");
  ASSERT_DOUBLE_EQ(state().round_money, 400);
  vowel_button* button = game->room.find<vowel_button>();
  frames(10);
  const auto leaving = [&] {
    for (vowel_key* k : game->room.all<vowel_key>())
      if (k->motion.is(keyboard_motion::leave)) return true;
    return game->room.find<vowel_keyboard>()->motion.is(keyboard_motion::leave);
  };
  ASSERT_TRUE(leaving());  // the keys are still on their way out
  leave_button* leave = game->room.find<leave_button>();
  ASSERT_NE(leave, nullptr);
  const auto leave_motion = leave->motion;
  ASSERT_NE(leave_motion, leave_button::Motion::shrink);
  const int wrong_before = platform->sound(SoundId::wrong).plays;
  tap_at(button->x, button->y);
  EXPECT_EQ(leave->motion, leave_motion);  // the leave button stays as it was
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, wrong_before + 1);
  EXPECT_DOUBLE_EQ(state().round_money, 400);
  // Once the purchase is over the button opens the keyboard again, and the vowel is charged.
  ASSERT_TRUE(run_until([&] { return ready() && !leaving() && button->active; }));
  tap_object<vowel_button>();
  EXPECT_EQ(leave->motion, leave_button::Motion::shrink);
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  tap_vowel("O");
  EXPECT_DOUBLE_EQ(state().round_money, 200);
  ASSERT_TRUE(run_until([&] { return ready() && !button->pressed; }));
}

TEST_F(Vowels, MissedVowelCostsTheFullPriceAndEndsLikeAMiss) {
  start("BANANE");
  earn_one_price(*this);
  ASSERT_TRUE(run_until([&] { return game->room.find<vowel_button>()->active == 1; }));
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  tap_vowel("O");
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  EXPECT_FALSE(key<vowel_key>("O")->visible);
  EXPECT_TRUE(game->room.exists<dropping_letter>());
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, 1);
  ASSERT_TRUE(run_until([&] { return ready(); }));
}

TEST_F(Vowels, FreeVowelShowsNoPriceCostsNothingAndCannotBeCancelled) {
  start("BANANE");
  wheel_entry();
  ASSERT_TRUE(spin_to_vowel());
  vowel_keyboard* keyboard = game->room.find<vowel_keyboard>();
  EXPECT_TRUE(keyboard->hide_price);
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  // Its cancel button lies behind the keyboard: pressing there does nothing.
  vowel_cancel_button* cancel = game->room.find<vowel_cancel_button>();
  ASSERT_NE(cancel, nullptr);
  EXPECT_GT(cancel->depth, keyboard->depth);
  tap_at(cancel->x, cancel->y);
  EXPECT_TRUE(turn().vowel_keyboard_open);
  tap_vowel("E");
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_EQ(tiles_uncovered(), 1);
  // Every vowel of the board used up: the segment has none to give.
  tap_vowel("A");  // the keyboard has gone: nothing happens
  EXPECT_TRUE(key<vowel_key>("A")->visible);
  // The vowel after a free one costs its price again.
  spin_to_amount(100);
  tap_consonant("N");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  ASSERT_DOUBLE_EQ(state().round_money, 200);
  buy_vowel("A");
  EXPECT_DOUBLE_EQ(state().round_money, 0);
}

// Neither the vowel button nor its keyboard takes a tap while the wheel turns.
TEST_F(Vowels, TheVowelButtonTakesNoTapDuringASpin) {
  start("BANANE");
  earn_one_price(*this);
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(run_until([&] { return button->active; }));
  turn().spinning = true;  // as the wheel sets it from its release to its stop
  tap_object<vowel_button>();
  EXPECT_FALSE(turn().vowel_keyboard_open);
  EXPECT_FALSE(turn().vowel_purchase_running);
  turn().spinning = false;
  tap_object<vowel_button>();
  EXPECT_TRUE(turn().vowel_keyboard_open);
}

TEST_F(Vowels, VowelSegmentWithNothingToRevealGivesNoFreeVowel) {
  start("BANANE");
  wheel_entry();
  for (vowel_key* k : game->room.all<vowel_key>())
    if (k->letter == "A" || k->letter == "E") k->visible = false;
  EXPECT_FALSE(spin_to_vowel());
  EXPECT_FALSE(turn().vowel_keyboard_open);
  EXPECT_TRUE(run_until([&] { return ready(); }));
}

TEST_F(Vowels, CancelAfterForfeitingTheGuessLeavesTheWheelLockedUntilAVowelIsBought) {
  start("BANANE");
  earn_one_price(*this);
  spin_to_amount(300);
  // The consonant keyboard waits for a guess; the vowel button sends it away.
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  EXPECT_GT(game->room.find<consonant_keyboard>()->y, game->room_height * 0.7);
  vowel_cancel_button* cancel = game->room.find<vowel_cancel_button>();
  ASSERT_NE(cancel, nullptr);
  tap_at(cancel->x, cancel->y);
  EXPECT_FALSE(game->room.exists<vowel_cancel_button>());
  EXPECT_DOUBLE_EQ(state().round_money, 200);  // nothing paid
  frames(300);
  EXPECT_FALSE(turn().vowel_purchase_running);
  EXPECT_TRUE(turn().lock_wheel);
  EXPECT_FALSE(turn().score_result);
  // A solve is refused too.
  tap_object<solve_button>();
  frames(2);
  EXPECT_FALSE(turn().solve_open);
  // Only a purchase carries the turn on.
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(run_until([&] { return button->depth == wheel_screen_depth::button_shown; }));
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  tap_vowel("E");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_DOUBLE_EQ(state().round_money, 0);
}

// Found by the monkey: with every vowel bought the button still opened an empty keyboard, which
// forfeited the waiting guess; cancelled, the round was then locked until a purchase that could
// no longer happen. Now the tap does nothing and the guess stays.
TEST_F(Vowels, WithEveryVowelBoughtTheButtonOpensNothingAndTheGuessStays) {
  start("BANANE");
  earn_one_price(*this);
  for (vowel_key* k : game->room.all<vowel_key>()) k->visible = false;  // all bought earlier
  spin_to_amount(300);
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("N")->active == 1; }));
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(button->active);
  tap_object<vowel_button>();
  frames(60);
  EXPECT_FALSE(turn().vowel_keyboard_open);
  EXPECT_FALSE(turn().vowel_purchase_running);
  EXPECT_FALSE(turn().ready_to_spin) << "the guess still waits";
  EXPECT_EQ(key<consonant_key>("N")->active, 1);
  tap_consonant("N");
  ASSERT_TRUE(run_until_closing_notices([&] { return turn().letters_in_flight == 0 && tiles_uncovered() == 3; }));
  EXPECT_DOUBLE_EQ(state().round_money, 200 + 2 * 300);  // the turn's amount was not forfeited
}

TEST_F(Vowels, KeyboardsFollowTheDeviceLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> vowels;
  };
  for (const Case& c : {Case{"de", {"A", "\xC3\x84", "E", "I", "O", "\xC3\x96", "U", "\xC3\x9C"}},
                        Case{"en", {"A", "E", "I", "O", "U"}}, Case{"fr", {"A", "E", "I", "O", "U"}}}) {
    SCOPED_TRACE(c.language);
    start("BANANE", c.language);
    std::vector<std::string> letters;
    for (vowel_key* k : game->room.all<vowel_key>()) letters.push_back(k->letter);
    EXPECT_EQ(letters, c.vowels);
    EXPECT_EQ(game->room.count<consonant_key>(), 21u);
    // The keys of both sets stand centred under the middle of the screen.
    const auto keys = game->room.all<vowel_key>();
    EXPECT_NEAR((keys.front()->x + keys.back()->x) / 2, game->room_width / 2, 1);
    TearDown();
  }
}

// A free vowel from the wheel has no cancel button to take the leave button's place: the round
// can still be left while it is chosen, and a "no" to the leave question keeps the choice open.
TEST_F(Vowels, TheRoundCanBeLeftWhileAFreeVowelIsChosen) {
  start("TATTOO");
  wheel_entry();
  ASSERT_TRUE(spin_to_vowel());
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  frames(60);
  leave_button* leave = game->room.find<leave_button>();
  ASSERT_NE(leave, nullptr);
  EXPECT_EQ(leave->depth, wheel_screen_depth::leave_button);
  EXPECT_DOUBLE_EQ(leave->xscale, leave->full_scale);
  tap_at(leave->x, leave->y);
  ASSERT_TRUE(run_until([&] { return leave_dialog_open(*game); }, 10));
  const leave_dialog_button* no = nullptr;
  ASSERT_TRUE(run_until(
      [&] {
        for (const leave_dialog_button* b : game->room.all<leave_dialog_button>())
          if (!b->confirm) no = b;
        return no != nullptr;
      },
      60));
  frames(40);
  tap_at(no->x, no->y);
  ASSERT_TRUE(run_until([&] { return !leave_dialog_open(*game); }, 60));
  EXPECT_TRUE(turn().vowel_keyboard_open);
  tap_vowel("A");
  ASSERT_TRUE(run_until([&] { return tiles_uncovered() == 1; }, 300));
}

// Found by the tap-overlap check of the playing programs: a purchase opened between the wheel's
// stop on an amount and the consonant keyboard it calls 30 frames later lay under that keyboard,
// both keyboards taking taps. The button refuses in that moment.
TEST_F(Vowels, APurchaseWaitsUntilTheWheelsOutcomeHasCome) {
  start("BANANE");
  earn_one_price(*this);
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(run_until([&] { return button->active; }));
  spin_and_stop();
  ASSERT_EQ(turn().phase(), RoundPhase::playing_out_stop);
  const int wrong = platform->sound(SoundId::wrong).plays;
  tap_object<vowel_button>();
  EXPECT_FALSE(turn().vowel_purchase_running);
  EXPECT_FALSE(turn().vowel_keyboard_open);
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, wrong + 1) << "refused visibly";
  call_consonant_keyboard(*game, 100, Color{0, 145, 64});
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1; }));
  // While the keyboard waits for a guess a purchase may still replace it.
  tap_object<vowel_button>();
  EXPECT_TRUE(turn().vowel_purchase_running);
}

}  // namespace
}  // namespace wt::test
