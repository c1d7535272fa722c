// Typing the solution under the countdown: open, type, delete, cancel, submit, buy a vowel.
#include "app/dump.h"
#include "app/back_key_guard.h"
#include "core/texts.h"
#include "guess/guess_fixture.h"
#include "round/charges_button.h"
#include "guess/typing.h"
#include "storage/side_stores.h"
#include "core/depths.h"

namespace wt::test {
namespace {

struct Solve : GuessFixture {
  // BANANE with both N revealed at 200 each: the round money covers two vowels.
  void start_with_two_prices() {
    start("BANANE");
    wheel_entry();
    spin_to_amount(200);
    tap_consonant("N");
    ASSERT_TRUE(run_until([&] { return ready(); }));
    ASSERT_DOUBLE_EQ(state().round_money, 400);
  }
  // The player taps the solve button; done when both keyboards rest for typing.
  void open_solve() {
    tap_object<solve_button>();
    ASSERT_TRUE(turn().solve_open);
    ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1 && vowel_keys_resting(); }));
  }
  void type(const std::vector<std::string>& letters) {
    for (const std::string& l : letters) {
      if (key<consonant_key>(l)) tap_consonant(l);
      else tap_vowel(l);
    }
  }
};

TEST_F(Solve, RightAnswerWinsWrongAnswerLosesWithMovesLeft) {
  // BANANE with its N revealed: the open tiles are B, A, A and E.
  struct Case {
    std::vector<std::string> typed;
    bool right;
  };
  for (const Case& c : {Case{{"B", "A", "A", "E"}, true}, Case{{"B", "A", "A", "A"}, false}, Case{{"B"}, false}}) {
    start("BANANE");
    wheel_entry();
    spin_to_amount(100);
    tap_consonant("N");
    ASSERT_TRUE(run_until([&] { return ready(); }));
    ASSERT_DOUBLE_EQ(state().round_money, 200);
    const double moves = state().moves_left;
    open_solve();
    type(c.typed);
    submit_answer(*game);
    EXPECT_EQ(turn().answer, TurnState::Answer::checking);
    EXPECT_TRUE(turn().answer_lock);
    EXPECT_TRUE(wheel_update_blocked(turn(), {}));
    frames(1);
    EXPECT_EQ(turn().answer, c.right ? TurnState::Answer::won : TurnState::Answer::lost);
    EXPECT_EQ(results(), 1);
    EXPECT_EQ(won(), c.right);
    EXPECT_DOUBLE_EQ(state().round_money, c.right ? 200 : 0);
    EXPECT_EQ(platform->sound(c.right ? SoundId::award : SoundId::wrong).plays, 1);
    EXPECT_DOUBLE_EQ(state().played_rounds, 0);  // opened with moves left: not counted
    EXPECT_DOUBLE_EQ(state().moves_left, moves);
    // OK again, or the countdown running out, changes nothing.
    tap_object<answer_button>();
    frames(4000);
    EXPECT_EQ(results(), 1);
    TearDown();
  }
}

TEST_F(Solve, TypingSkipsRevealedTilesAndBlanksAndDelTakesLettersBack) {
  start("AB CD");
  wheel_entry();
  spin_to_amount(100);
  tap_consonant("B");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  open_solve();
  const std::vector<letter_tile*> tiles = board_tiles(*game);
  auto cursor_letter = [&]() -> std::string {
    for (std::size_t i = 0; i < tiles.size(); ++i)
      if (tiles[i]->cursor_shown == 1) return std::to_string(i);
    return "none";
  };
  auto typed = [&] { return typed_answer(*game); };
  // The board: A B . C D in one row; the revealed B counts as typed.
  EXPECT_EQ(typed(), "B");
  const std::string first = cursor_letter();
  tap_consonant("X");
  EXPECT_EQ(typed(), "XB");
  tap_consonant("Y");
  EXPECT_EQ(typed(), "XBY");
  tap_consonant("Z");
  tap_consonant("K");  // no open tile left: nothing typed
  EXPECT_EQ(typed(), "XBYZ");
  EXPECT_EQ(cursor_letter(), "none");
  tap_object<delete_button>();
  EXPECT_EQ(typed(), "XBY");
  tap_object<delete_button>();
  tap_object<delete_button>();
  EXPECT_EQ(typed(), "B");
  EXPECT_EQ(cursor_letter(), first);
  tap_object<delete_button>();  // nothing typed before the cursor: nothing changes
  EXPECT_EQ(typed(), "B");
  EXPECT_EQ(cursor_letter(), first);
  // Typed keys stay: the same letter twice.
  tap_consonant("Z");
  tap_consonant("Z");
  EXPECT_EQ(typed(), "ZBZ");
}

TEST_F(Solve, CancelReturnsToReadyWithEverythingTypedLost) {
  start("BANANE");
  wheel_entry();
  open_solve();
  EXPECT_TRUE(game->room.exists<solve_cancel_button>());
  EXPECT_TRUE(turn().lock_wheel);
  type({"B", "A"});
  const double time_before = game->room.find<solve_countdown>()->time_left;
  solve_cancel_button* cancel = game->room.find<solve_cancel_button>();
  tap_at(cancel->x, cancel->y);
  EXPECT_FALSE(game->room.exists<solve_countdown>());
  EXPECT_FALSE(game->room.exists<answer_button>());
  EXPECT_FALSE(game->room.exists<delete_button>());
  EXPECT_FALSE(game->room.exists<buy_toggle>());
  EXPECT_FALSE(game->room.exists<solve_cancel_button>());
  EXPECT_EQ(typed_answer(*game), "");
  for (letter_tile* t : board_tiles(*game)) EXPECT_EQ(t->colour, white);
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_TRUE(turn().score_result);
  EXPECT_DOUBLE_EQ(state().played_rounds, 0);
  // The next attempt starts from a full countdown.
  open_solve();
  EXPECT_GT(game->room.find<solve_countdown>()->time_left, time_before - 1);
  EXPECT_DOUBLE_EQ(game->room.find<solve_countdown>()->time_left, countdown_steps);
}

TEST_F(Solve, LastChanceSolveHasNoCancelAndCountsARound) {
  start("BANANE");
  wheel_entry();
  state().moves_left = 1;
  spin_to_amount(100);
  tap_consonant("K");
  frames(13);
  EXPECT_FALSE(turn().solve_open);
  frames(2);  // 15 frames after the tap, the dropping letter opens the solve
  EXPECT_TRUE(turn().solve_open);
  ASSERT_TRUE(run_until([&] { return game->room.exists<answer_button>(); }));
  EXPECT_FALSE(game->room.exists<solve_cancel_button>());
  EXPECT_DOUBLE_EQ(state().played_rounds, 1);
  EXPECT_EQ(read_played_rounds(*game).value_or(-1), 1);
}

TEST_F(Solve, CountdownSubmitsWhateverIsTyped3700FramesAfterItWasCreated) {
  start("BANANE");
  wheel_entry();
  const std::uint64_t tap = next_frame();
  tap_object<solve_button>();
  // The countdown came the frame after the tap.
  const std::uint64_t created = tap + 1;
  ASSERT_TRUE(turn().solve_open);
  ASSERT_TRUE(run_until([&] { return turn().answer != TurnState::Answer::none; }, 4000));
  EXPECT_EQ(platform->polls(), created + 3700);
  EXPECT_DOUBLE_EQ(game->room.find<solve_countdown>()->time_left, 0);
  EXPECT_TRUE(game->room.find<solve_countdown>()->ran_out) << "the round end says the time ran out";
  frames(1);
  EXPECT_EQ(turn().answer, TurnState::Answer::lost);
}

// The round money exactly one vowel's price buys that vowel in a solve too.
TEST_F(Solve, BuyModeOpensWithExactlyOneVowelsPrice) {
  start("BANANE");
  wheel_entry();
  spin_to_amount(100);
  tap_consonant("N");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  ASSERT_DOUBLE_EQ(state().round_money, state().vowel_price);
  open_solve();
  tap_object_by_box<buy_toggle>();
  EXPECT_EQ(game->room.find<buy_toggle>()->buy_mode, 1);
}

// Without the round money for a vowel, Buy looks inactive and a tap on it is refused visibly.
TEST_F(Solve, BuyWithoutTheMoneyForAVowelIsPaleAndRefusesWithAShake) {
  start("BANANE");
  wheel_entry();
  ASSERT_EQ(state().round_money, 0);
  open_solve();
  frames(1);
  const DrawRecord* label = platform->recorder.find_text(text_for(state(), "buy"));
  ASSERT_NE(label, nullptr);
  EXPECT_LT(label->alpha, 1);
  const int wrongs = platform->sound(SoundId::wrong).plays;
  tap_object_by_box<buy_toggle>();
  const buy_toggle* toggle = game->room.find<buy_toggle>();
  EXPECT_FALSE(toggle->buy_mode);
  EXPECT_TRUE(toggle->shake.active());
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, wrongs + 1);
}

TEST_F(Solve, BuyModePausesTheCountdownAndBuysVowelsInTheMiddleOfASolve) {
  start_with_two_prices();
  open_solve();
  type({"B"});
  ASSERT_EQ(typed_answer(*game), "BNN");
  tap_object_by_box<buy_toggle>();
  buy_toggle* toggle = game->room.find<buy_toggle>();
  ASSERT_TRUE(toggle->buy_mode);
  EXPECT_EQ(typed_answer(*game), "");  // entering the buy mode clears what was typed
  solve_countdown* countdown = game->room.find<solve_countdown>();
  const double time_left = countdown->time_left;
  frames(600);
  EXPECT_DOUBLE_EQ(countdown->time_left, time_left);
  EXPECT_GT(game->room.find<consonant_keyboard>()->y, game->room_height);  // away while buying
  // Two purchases: the first leaves one price, the second leaves less, and the buy mode ends.
  tap_vowel("A");
  EXPECT_DOUBLE_EQ(state().round_money, 200);
  EXPECT_TRUE(toggle->buy_mode);
  ASSERT_TRUE(run_until([&] { return turn().letters_in_flight == 0; }));
  EXPECT_DOUBLE_EQ(state().round_money, 200);  // revealed vowels pay nothing
  EXPECT_TRUE(turn().lock_wheel);              // the solve keeps the wheel locked
  tap_vowel("O");
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  EXPECT_FALSE(toggle->buy_mode);
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1; }));
  EXPECT_FALSE(countdown->paused);
  frames(countdown_tick * 2);
  EXPECT_LT(countdown->time_left, time_left);
  // With too little money the toggle does nothing.
  tap_object_by_box<buy_toggle>();
  EXPECT_FALSE(toggle->buy_mode);
  // The cursor is back on the first open tile, and the answer can still be typed.
  type({"B", "E"});
  tap_object<answer_button>();
  frames(1);
  EXPECT_EQ(turn().answer, TurnState::Answer::won);
  // The outcome, until the result panel shows it, stands in the state dump.
  const nlohmann::json dump = dump_state(*game);
  EXPECT_EQ(dump["turn"]["answer"], "won");
  EXPECT_EQ(dump["turn"]["used_letters"], nlohmann::json::array({"N", "A", "O"}));
  EXPECT_EQ(dump["turn"]["answer_lock"], 1);
}

// With the countdown at 0 the answer is about to be judged: Buy would wipe a right answer
// just before the judgement. It is refused and looks it, and the typed answer wins.
TEST_F(Solve, BuyIsRefusedOnceTheCountdownHasRunOutAndTheTypedAnswerIsJudged) {
  start_with_two_prices();
  open_solve();
  type({"B", "A", "A", "E"});
  ASSERT_EQ(typed_answer(*game), "BANANE");
  solve_countdown* countdown = game->room.find<solve_countdown>();
  ASSERT_TRUE(run_until([&] { return countdown->time_left == 0; }, 4000));
  buy_toggle* toggle = game->room.find<buy_toggle>();
  ASSERT_NE(toggle, nullptr);
  frames(1);
  const DrawRecord* label = platform->recorder.find_text("Buy");
  ASSERT_NE(label, nullptr);
  EXPECT_LT(label->alpha, 1);  // drawn pale
  tap_object_by_box<buy_toggle>();
  EXPECT_FALSE(toggle->buy_mode);
  EXPECT_TRUE(toggle->shake.active()) << "refused visibly";
  EXPECT_EQ(typed_answer(*game), "BANANE");
  ASSERT_TRUE(run_until([&] { return turn().answer == TurnState::Answer::won; }, 120));
}

// The buy mode holds the countdown to the frame: the tick that was due when it began comes as
// many frames after it ends, never at once and never skipped.
TEST_F(Solve, BuyModeFreezesTheCountdownsTimersToTheFrame) {
  start_with_two_prices();
  open_solve();
  solve_countdown* countdown = game->room.find<solve_countdown>();
  ASSERT_TRUE(run_until([&] { return countdown->time_left == countdown_steps - 2; }, 400));
  frames(20);  // 40 frames before the next tick
  const double before = countdown->time_left;
  const int due_in = countdown->timer(solve_countdown_timer::tick);
  ASSERT_GT(due_in, 1);
  tap_object_by_box<buy_toggle>();
  buy_toggle* toggle = game->room.find<buy_toggle>();
  ASSERT_TRUE(toggle->buy_mode);
  frames(3 * countdown_tick + 25);  // not a whole number of ticks: a running timer would show
  EXPECT_EQ(countdown->time_left, before);
  ASSERT_TRUE(run_until([&] { return toggle->active; }));
  tap_object_by_box<buy_toggle>();
  ASSERT_FALSE(toggle->buy_mode);
  // Two frames of each switching tap ran unfrozen.
  int waited = 0;
  while (countdown->time_left == before && waited < 200) frames(1), ++waited;
  EXPECT_EQ(countdown->time_left, before - 1);
  EXPECT_NEAR(waited + 4, due_in, 2);
}

// OK (and Enter, which presses it) judges only a whole answer: a touch on a half-typed one
// would lose the round and its money. It is refused visibly until the last open tile is typed.
TEST_F(Solve, OkAndEnterWaitForEveryOpenTile) {
  start("BANANE");  // open tiles B, A, N, A, N, E
  wheel_entry();
  open_solve();
  answer_button* ok = game->room.find<answer_button>();
  ASSERT_NE(ok, nullptr);
  struct Step {
    std::vector<std::string> typed;  // typed before this step
    bool by_enter;
  };
  int wrong = platform->sound(SoundId::wrong).plays;
  for (const Step& st : {Step{{}, true}, Step{{}, false}, Step{{"B", "A", "N"}, true}, Step{{"A", "N"}, false}}) {
    type(st.typed);
    EXPECT_FALSE(ok->answer_complete());
    if (st.by_enter) press_key("enter");
    else tap_object<answer_button>();
    frames(2);
    EXPECT_EQ(turn().answer, TurnState::Answer::none) << "nothing judged";
    EXPECT_FALSE(turn().answer_lock);
    EXPECT_EQ(platform->sound(SoundId::wrong).plays, ++wrong) << "refused with the shake's sound";
  }
  type({"E"});
  EXPECT_TRUE(ok->answer_complete());
  press_key("enter");
  ASSERT_TRUE(run_until([&] { return turn().answer == TurnState::Answer::won; }, 5));
}

// Letters typed on the computer while the solve's keys are still coming in are typed, in order,
// as soon as the keys take input; a key that has reached its place takes a tap while it
// still bounces.
TEST_F(Solve, KeysTypedWhileTheSolveComesInAreNotLost) {
  start("BANANE");
  wheel_entry();
  tap_object<solve_button>();
  for (const char* l : {"B", "A", "N", "A"}) press_key(l);  // two frames each
  ASSERT_FALSE(key<consonant_key>("B")->active) << "typed before the keys have landed";
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("N")->takes_input(); }, 200));
  EXPECT_FALSE(key<consonant_key>("N")->active) << "still bouncing";
  ASSERT_TRUE(run_until([&] { return typed_answer(*game).size() >= 4; }, 10));
  consonant_key* n = key<consonant_key>("N");
  tap_at(n->x, n->y);
  EXPECT_EQ(typed_answer(*game).substr(0, 5), "BANAN");
  ASSERT_TRUE(run_until([&] { return key<vowel_key>("E")->active; }, 60));
  press_key("E");
  EXPECT_TRUE(game->room.find<answer_button>()->answer_complete());
}

// The countdown never runs while the player cannot act on the solve: the game away in the
// background, a notice over the board, the device's quit question.
TEST_F(Solve, TheCountdownStandsStillWhileTheGameIsAwayOrSomethingLiesOverTheSolve) {
  struct Case {
    const char* name;
    std::function<void()> open, close;
  };
  const std::vector<Case> cases{
      {"the game in the background", [&] { platform->set_paused(true); }, [&] { platform->set_paused(false); }},
      {"the first-charges notice", [&] { open_first_charges_panel(*game); }, [&] { close_notice(); }},
      {"the quit question", [&] { platform->back_key(next_frame()); },
       [&] {
         const auto* guard = game->room.find<back_key_guard>();
         ASSERT_TRUE(guard && guard->dialog);
         platform->answer_dialog(*guard->dialog, false);
         frames(2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start("BANANE");
    wheel_entry();
    open_solve();
    solve_countdown* countdown = game->room.find<solve_countdown>();
    ASSERT_TRUE(run_until([&] { return countdown->time_left == countdown_steps - 1; }, 400));
    c.open();
    frames(2);
    const double before = countdown->time_left;
    frames(3 * countdown_tick + 25);
    EXPECT_EQ(countdown->time_left, before);
    EXPECT_EQ(turn().answer, TurnState::Answer::none);
    c.close();
    ASSERT_TRUE(run_until([&] { return countdown->time_left < before; }, countdown_tick + 5));
    TearDown();
  }
}

// Found by the money rules of the playing programs: a purchase that ends the buy mode while
// the consonant keyboard is still leaving for it asked the keyboard back in, which its leave
// refused; the keyboard never came back for the solve, and every vowel tapped from then on was
// revealed without being paid for.
TEST_F(Solve, BuyModeEndedByAPurchaseWhileTheKeyboardLeavesBringsItBackForTyping) {
  start("BANANE");
  wheel_entry();
  spin_to_amount(150);
  tap_consonant("N");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  ASSERT_DOUBLE_EQ(state().round_money, 300);  // one vowel and a half
  open_solve();
  tap_object_by_box<buy_toggle>();
  buy_toggle* toggle = game->room.find<buy_toggle>();
  ASSERT_TRUE(toggle->buy_mode);
  consonant_keyboard* board = game->room.find<consonant_keyboard>();
  ASSERT_TRUE(board->motion.is(keyboard_motion::leave) || board->leave_requested);
  tap_vowel("A");  // leaves 100, below the price: the buy mode ends at once
  EXPECT_DOUBLE_EQ(state().round_money, 100);
  EXPECT_FALSE(toggle->buy_mode);
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1 && board->in_solve_mode(); }, 600));
  ASSERT_TRUE(run_until([&] { return turn().letters_in_flight == 0; }));
  // A vowel now types, and costs nothing.
  type({"B", "E"});
  EXPECT_DOUBLE_EQ(state().round_money, 100);
  tap_object<answer_button>();
  frames(1);
  EXPECT_EQ(turn().answer, TurnState::Answer::won);
}

// Found by the monkey: a solve broken off while its buy mode was on left the vowel keys buying,
// so a later purchase kept the vowel keyboard open and every vowel tapped there cost the price
// again, down to round money below zero.
TEST_F(Solve, ASolveBrokenOffInBuyModeLeavesPlainPurchasesBehind) {
  start_with_two_prices();
  open_solve();
  tap_object_by_box<buy_toggle>();
  ASSERT_EQ(game->room.find<buy_toggle>()->buy_mode, 1);
  solve_cancel_button* cancel = game->room.find<solve_cancel_button>();
  ASSERT_NE(cancel, nullptr);
  tap_at(cancel->x, cancel->y);
  ASSERT_FALSE(game->room.exists<buy_toggle>());
  for (const vowel_key* k : game->room.all<vowel_key>()) EXPECT_FALSE(k->buy_mode) << k->letter;
  EXPECT_EQ(game->room.find<vowel_keyboard>()->price_for_buy_mode, 0);
  ASSERT_TRUE(run_until([&] { return ready(); }));
  // A purchase now buys one vowel, for one price, and the keyboard goes.
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(run_until([&] { return button->active; }));
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  tap_vowel("A");
  EXPECT_DOUBLE_EQ(state().round_money, 200);
  ASSERT_TRUE(run_until([&] { return !vowel_keys_resting(); }, 200)) << "the vowel keyboard leaves after one vowel";
  tap_vowel("E");  // a key on its way out takes no tap
  EXPECT_DOUBLE_EQ(state().round_money, 200);
  ASSERT_TRUE(run_until([&] { return ready() && !turn().vowel_purchase_running; }));
}

// Found by the monkey: a solve opened while the vowel keyboard was still leaving a purchase, the
// vowel's tiles paying during the solve's first frames, which brought the vowel button back;
// tapped there, it opened a purchase inside the solve. The vowel keyboard then never left
// again, and the purchase never ended: the wheel refused every swipe for the rest of the round.
TEST_F(Solve, ASolveOpenedWhileAPurchaseLeavesKeepsTheVowelsInOrder) {
  start_with_two_prices();
  vowel_button* button = game->room.find<vowel_button>();
  ASSERT_TRUE(run_until([&] { return button->active; }));
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  tap_vowel("A");
  ASSERT_TRUE(run_until([&] { return !turn().vowel_purchase_running; }, 5));
  ASSERT_EQ(turn().letters_in_flight, 1) << "the A is still on its way";
  tap_object<solve_button>();
  ASSERT_TRUE(turn().solve_open);
  ASSERT_TRUE(run_until([&] { return turn().letters_in_flight == 0; }, 300));
  // The vowel button takes no tap inside the solve (the Buy toggle buys there).
  frames(30);
  tap_at(button->x, button->y);
  frames(5);
  EXPECT_FALSE(turn().vowel_purchase_running);
  ASSERT_TRUE(run_until([&] { return key<consonant_key>("Z")->active == 1 && vowel_keys_resting(); }));
  solve_cancel_button* cancel = game->room.find<solve_cancel_button>();
  ASSERT_NE(cancel, nullptr);
  tap_at(cancel->x, cancel->y);
  vowel_keyboard* keyboard = game->room.find<vowel_keyboard>();
  ASSERT_TRUE(run_until([&] { return ready() && keyboard->y > game->room_height; }, 600))
      << "the vowel keyboard leaves";
  // The next purchase runs as any other: one vowel, one price, and the wheel is free again.
  ASSERT_TRUE(run_until([&] { return button->active && button->depth == wheel_screen_depth::button_shown; }, 300));
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }, 300));
  EXPECT_TRUE(game->room.exists<vowel_cancel_button>());
  tap_vowel("E");
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  ASSERT_TRUE(run_until([&] { return ready() && !turn().vowel_purchase_running; }, 600));
}

TEST_F(Solve, UsedKeysStayHiddenOnTheSolveKeyboard) {
  start("BANANE");
  wheel_entry();
  spin_to_amount(100);
  tap_consonant("K");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  open_solve();
  consonant_key* k = key<consonant_key>("K");
  EXPECT_FALSE(k->visible);
  tap_at(k->x, k->y);
  EXPECT_EQ(typed_answer(*game), "");
  EXPECT_TRUE(key<consonant_key>("L")->visible);
}

// Refused visibly: the button shakes and the "wrong" sound plays, as the city's buttons do.
TEST_F(Solve, SolveIsRefusedWhileATurnIsBeingPlayedOut) {
  start("BANANE");
  wheel_entry();
  solve_button* button = game->room.find<solve_button>();
  ASSERT_NE(button, nullptr);
  int wrongs = 0;
  const auto expect_refused = [&](const char* when) {
    frames(2);
    EXPECT_FALSE(turn().solve_open) << when;
    EXPECT_TRUE(button->shake.active()) << when;
    EXPECT_EQ(platform->sound(SoundId::wrong).plays, ++wrongs) << when;
    frames(refusal_shake::frames);
  };
  turn().spinning = true;  // the wheel turns
  tap_object<solve_button>();
  expect_refused("spinning");
  turn().spinning = false;
  spin_to_amount(100);  // the keyboard waits for a guess
  tap_object<solve_button>();
  expect_refused("keyboard waiting");
  tap_consonant("N");
  tap_object<solve_button>();  // letters in flight: the outcome is not over
  expect_refused("letters in flight");
  // The game's own last-chance tap is never answered with a shake.
  tap_solve_button(*game);
  frames(2);
  EXPECT_FALSE(button->shake.active());
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, wrongs);
}

}  // namespace
}  // namespace wt::test
