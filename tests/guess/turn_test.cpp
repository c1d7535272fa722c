// Whole turns on the wheel screen: a guessed consonant, a miss, the end-of-guess check and the
// wheel's guards, played by presses at the keys' drawn positions.
#include <set>

#include "board/tile_scheduler.h"
#include "guess/guess_fixture.h"
#include "round/leave_dialog.h"
#include "round/leave_button.h"
#include "core/screen_cover.h"

namespace wt::test {
namespace {

using Turn = GuessFixture;

TEST_F(Turn, ConsonantFoundThreeTimesFliesThreeTimesAndPaysThreeTimes) {
  start("TATTOO SALON");
  wheel_entry();
  ASSERT_TRUE(ready());
  spin_to_amount(300);
  EXPECT_FALSE(turn().ready_to_spin);
  EXPECT_TRUE(wheel_refuses_press(turn(), state().moves_left, {}));

  tap_consonant("T");
  EXPECT_FALSE(key<consonant_key>("T")->visible);
  std::set<InstanceId> flights;
  ASSERT_TRUE(run_until([&] {
    for (flying_letter* f : game->room.all<flying_letter>()) flights.insert(f->id());
    // A press on the wheel is refused while letters fly.
    if (turn().letters_in_flight > 0) {
      EXPECT_TRUE(wheel_refuses_press(turn(), state().moves_left, {}));
    }
    return ready();
  }));
  EXPECT_EQ(flights.size(), 3u);
  EXPECT_EQ(tiles_uncovered(), 3);
  EXPECT_DOUBLE_EQ(state().round_money, 900);
  EXPECT_EQ(money_bumps(), 3);
  EXPECT_EQ(platform->sound(SoundId::coin_flip).plays, 3);
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, 0);
  // Back at Ready: the keyboard has left, and 900 covers a vowel.
  EXPECT_GT(game->room.find<consonant_keyboard>()->y, game->room_height);
  EXPECT_TRUE(run_until([&] { return game->room.find<vowel_button>()->active == 1; }));
}

// A question over the round stops its clock: letters in flight stand where they are, with
// their timers, until it closes, and then fly on and pay as before.
TEST_F(Turn, FlightsStandStillWhileTheLeaveDialogIsOpen) {
  start("TATTOO SALON");
  wheel_entry();
  spin_to_amount(300);
  tap_consonant("T");
  ASSERT_TRUE(run_until([&] { return game->room.find<flying_letter>() && game->room.find<flying_letter>()->flying; }));
  leave_button* leave = game->room.find<leave_button>();
  ASSERT_NE(leave, nullptr);
  tap_at(leave->x, leave->y);
  ASSERT_TRUE(round_clock_stopped(*game));
  const flying_letter* f = game->room.find<flying_letter>();
  ASSERT_NE(f, nullptr);
  const double x = f->x, y = f->y, money = state().round_money;
  const auto timers = f->alarm;
  frames(200);
  EXPECT_EQ(f->x, x);
  EXPECT_EQ(f->y, y);
  EXPECT_EQ(f->alarm, timers);
  EXPECT_DOUBLE_EQ(state().round_money, money);
  for (leave_dialog_button* b : game->room.all<leave_dialog_button>())
    if (!b->confirm) tap_at(b->x, b->y);  // "No"
  ASSERT_FALSE(round_clock_stopped(*game));
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_EQ(tiles_uncovered(), 3);
  EXPECT_DOUBLE_EQ(state().round_money, 900);
}

TEST_F(Turn, MissedConsonantDropsCostsNothingMoreAndFreesTheWheel) {
  start("TATTOO");
  wheel_entry();
  const double moves = state().moves_left;
  spin_to_amount(300);
  tap_consonant("K");
  EXPECT_FALSE(key<consonant_key>("K")->visible);
  EXPECT_TRUE(game->room.exists<dropping_letter>());
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, 1);
  // The tap was handled in the press frame; 15 frames after it the wheel is released.
  frames(13);
  EXPECT_TRUE(turn().lock_wheel);
  frames(1);
  EXPECT_FALSE(turn().lock_wheel);
  EXPECT_TRUE(turn().score_result);
  // ... but a press waits until the letter has fallen off the screen.
  EXPECT_TRUE(wheel_refuses_press(turn(), state().moves_left, {}));
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_FALSE(game->room.exists<dropping_letter>());
  EXPECT_DOUBLE_EQ(state().round_money, 0);
  EXPECT_EQ(money_bumps(), 0);
  EXPECT_DOUBLE_EQ(state().moves_left, moves - 1);
}

TEST_F(Turn, SoundsStayQuietWithEffectsOff) {
  start("TATTOO SALON");
  game->settings_object().effects_off = 1;
  wheel_entry();
  spin_to_amount(300);
  tap_consonant("T");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  spin_to_amount(300);
  tap_consonant("K");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  EXPECT_EQ(platform->sound(SoundId::coin_flip).plays, 0);
  EXPECT_EQ(platform->sound(SoundId::wrong).plays, 0);
}

TEST_F(Turn, GuessThatCompletesTheWordWinsAtOnce) {
  start("TATTOO");
  wheel_entry();
  // The vowels first (free, from the wheel's vowel segment), then the T completes the word.
  for (const char* v : {"A", "O"}) {
    ASSERT_TRUE(spin_to_vowel());
    ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
    tap_vowel(v);
    ASSERT_TRUE(run_until([&] { return ready(); }, 900));
  }
  const double money_before = state().round_money;
  spin_to_amount(100);
  tap_consonant("T");
  // Tiles uncovered in quick succession pay spaced apart: the last ones well after the letters
  // have landed.
  game->room.find<tile_scheduler>()->next_delay = 90;
  ASSERT_TRUE(run_until([&] { return results() == 1; }));
  EXPECT_TRUE(won());
  // Found by the playing programs: the round was judged when the letters had landed, before the
  // last tiles paid, so the win left their money out. All three T pay before the verdict.
  const result_panel* panel = game->room.find<result_panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_DOUBLE_EQ(panel->round_money, money_before + 3 * 100);
  EXPECT_TRUE(turn().word_complete_lock);
  EXPECT_TRUE(wheel_update_blocked(turn(), {}));
  EXPECT_EQ(turn().answer, TurnState::Answer::won);
}

TEST_F(Turn, LastMoveGuessWithoutTheWordOpensTheLastChanceSolve) {
  start("BANANE");
  wheel_entry();
  state().moves_left = 1;
  spin_to_amount(100);
  EXPECT_DOUBLE_EQ(state().moves_left, 0);
  tap_consonant("N");
  ASSERT_TRUE(run_until([&] { return turn().solve_open; }));
  EXPECT_FALSE(game->room.exists<flying_letter>());
  ASSERT_TRUE(run_until([&] { return game->room.exists<answer_button>(); }));
  EXPECT_FALSE(game->room.exists<solve_cancel_button>());
  EXPECT_DOUBLE_EQ(state().played_rounds, 1);
}

TEST_F(Turn, OutcomesThatWouldFreeTheWheelOpenTheSolveWithNoMovesLeft) {
  start("BANANE");
  wheel_entry();
  state().moves_left = 1;
  spin_and_stop();  // a spin-again stop, say, on the last move
  ASSERT_DOUBLE_EQ(state().moves_left, 0);
  start_last_chance_solve(*game);
  frames(1);
  EXPECT_TRUE(turn().solve_open);
  EXPECT_TRUE(turn().lock_wheel);
  EXPECT_DOUBLE_EQ(state().played_rounds, 1);
  ASSERT_TRUE(run_until([&] { return game->room.exists<answer_button>(); }));
  EXPECT_FALSE(game->room.exists<solve_cancel_button>());
  // Only a charge ends it early: the charges button gives a move and closes the solve.
  state().moves_left = 1;
  cancel_solve(*game);
  EXPECT_FALSE(turn().solve_open);
  ASSERT_TRUE(run_until([&] { return ready(); }));
}

TEST_F(Turn, NoConsonantLeftLocksTheWheelForTheRestOfTheRound) {
  start("BANANE");
  wheel_entry();
  spin_to_amount(100);
  tap_consonant("B");
  ASSERT_TRUE(run_until([&] { return ready(); }));
  spin_to_amount(100);
  tap_consonant("N");
  ASSERT_TRUE(run_until([&] { return turn().no_consonant_lock; }));
  EXPECT_EQ(no_consonant_dialogs(), 1);
  frames(200);
  EXPECT_TRUE(wheel_refuses_press(turn(), state().moves_left, {}));
  EXPECT_TRUE(wheel_update_blocked(turn(), {}));
  close_notice();
  // Vowels stay on sale: 200 of round money buys one, and its reveal asks again.
  ASSERT_TRUE(run_until([&] { return game->room.find<vowel_button>()->active == 1; }));
  tap_object<vowel_button>();
  ASSERT_TRUE(run_until([&] { return vowel_keys_resting(); }));
  tap_vowel("A");
  ASSERT_TRUE(run_until([&] { return no_consonant_dialogs() == 2; }, 300));
}

// A consonant turn passes through its phases in order, and back to the start.
TEST_F(Turn, AConsonantTurnGoesThroughItsPhasesInOrder) {
  start("TATTOO SALON");
  std::vector<RoundPhase> seen;
  const auto note = [&] {
    const RoundPhase p = turn().phase();
    if (seen.empty() || seen.back() != p) seen.push_back(p);
  };
  note();
  wheel_entry();
  note();
  state().moves_left -= 1;
  turn().spinning = true;
  for (int i = 0; i < 3; ++i) {
    frames(1);
    note();
  }
  turn().spinning = false;
  turn().score_result = false;
  turn().lock_wheel = true;
  frames(1);
  note();
  call_consonant_keyboard(*game, 100, Color{0, 145, 64});
  ASSERT_TRUE(run_until([&] {
    note();
    return key<consonant_key>("T")->active == 1;
  }));
  tap_consonant("T");
  ASSERT_TRUE(run_until([&] {
    note();
    return ready();
  }));
  note();
  const std::vector<RoundPhase> expected{RoundPhase::held,
                                         RoundPhase::ready_to_spin,
                                         RoundPhase::spinning,
                                         RoundPhase::playing_out_stop,
                                         RoundPhase::choosing_consonant,
                                         RoundPhase::letters_flying,
                                         RoundPhase::ready_to_spin};
  std::vector<std::string> names;
  for (RoundPhase p : seen) names.emplace_back(phase_name(p));
  EXPECT_EQ(seen, expected) << testing::PrintToString(names);
}

// The phase is the first that holds, so a solve opened over a flight reads as the solve.
TEST(TurnPhase, TheFirstPhaseThatHoldsNamesTheRound) {
  struct Case {
    const char* name;
    std::function<void(TurnState&)> set;
    RoundPhase phase;
  };
  const std::vector<Case> cases{
      {"fresh round", [](TurnState&) {}, RoundPhase::held},
      {"free", [](TurnState& t) { t.lock_wheel = false; }, RoundPhase::ready_to_spin},
      {"stopped", [](TurnState& t) { t.lock_wheel = false, t.score_result = false; }, RoundPhase::playing_out_stop},
      {"no consonant", [](TurnState& t) { t.lock_wheel = false, t.no_consonant_lock = true; },
       RoundPhase::no_consonant_left},
      {"flight in a solve", [](TurnState& t) { t.letters_in_flight = 1, t.solve_open = true; }, RoundPhase::solving},
      {"purchase", [](TurnState& t) { t.vowel_keyboard_open = true, t.ready_to_spin = false; },
       RoundPhase::buying_vowel},
      {"judged over everything", [](TurnState& t) { t.answer = TurnState::Answer::checking, t.solve_open = true; },
       RoundPhase::judged},
      {"word completed", [](TurnState& t) { t.word_complete_lock = true, t.letters_in_flight = 2; },
       RoundPhase::judged},
  };
  for (const Case& c : cases) {
    TurnState t;
    c.set(t);
    EXPECT_EQ(phase_name(t.phase()), phase_name(c.phase)) << c.name;
  }
}

// The wheel's guard lists, one flag at a time: each refuses in its place.
TEST(TurnGuards, EachFlagRefusesWhereTheListsSayAndOnlyThere) {
  struct Case {
    const char* name;
    std::function<void(TurnState&, WheelSurroundings&, double&)> set;
    bool press, release, update;
  };
  const std::vector<Case> cases{
      {"nothing", [](TurnState&, WheelSurroundings&, double&) {}, false, false, false},
      {"entry", [](TurnState&, WheelSurroundings& w, double&) { w.entry_running = true; }, true, true, true},
      {"video blocker", [](TurnState&, WheelSurroundings& w, double&) { w.video_blocker = true; }, true, true, true},
      {"leave dialog", [](TurnState&, WheelSurroundings& w, double&) { w.leave_dialog_open = true; }, false, false,
       true},
      {"solve button moving", [](TurnState& t, WheelSurroundings&, double&) { t.solve_button_moving = true; }, true,
       false, false},
      {"no consonant", [](TurnState& t, WheelSurroundings&, double&) { t.no_consonant_lock = true; }, true, true, true},
      {"not ready", [](TurnState& t, WheelSurroundings&, double&) { t.ready_to_spin = false; }, true, true, true},
      {"solve keyboard", [](TurnState& t, WheelSurroundings&, double&) { t.solve_keyboard_shown = true; }, true, true,
       true},
      {"keyboard leaving", [](TurnState& t, WheelSurroundings&, double&) { t.consonant_keyboard_leaving = true; }, true,
       false, false},
      {"vowel keyboard", [](TurnState& t, WheelSurroundings&, double&) { t.vowel_keyboard_open = true; }, true, true,
       false},
      {"vowel purchase", [](TurnState& t, WheelSurroundings&, double&) { t.vowel_purchase_running = true; }, false,
       false, true},
      {"solve pressed", [](TurnState& t, WheelSurroundings&, double&) { t.solve_button_pressed = true; }, false, true,
       false},
      {"letters flying", [](TurnState& t, WheelSurroundings&, double&) { t.letters_in_flight = 1; }, true, true, true},
      {"spinning", [](TurnState& t, WheelSurroundings&, double&) { t.spinning = true; }, true, true, false},
      {"no moves", [](TurnState&, WheelSurroundings&, double& m) { m = 0; }, true, false, false},
      {"locked", [](TurnState& t, WheelSurroundings&, double&) { t.lock_wheel = true; }, true, true, true},
      {"word complete", [](TurnState& t, WheelSurroundings&, double&) { t.word_complete_lock = true; }, false, false,
       true},
      {"answer submitted", [](TurnState& t, WheelSurroundings&, double&) { t.answer_lock = true; }, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnState t;
    t.lock_wheel = false;
    WheelSurroundings w;
    double moves = 3;
    c.set(t, w, moves);
    EXPECT_EQ(wheel_refuses_press(t, moves, w), c.press);
    EXPECT_EQ(wheel_refuses_release(t, w), c.release);
    EXPECT_EQ(wheel_update_blocked(t, w), c.update);
  }
  // The first group is tested before the wheel cancels its invitation glow.
  TurnState t;
  bool first = false;
  t.no_consonant_lock = true;
  wheel_refuses_press(t, 3, {}, &first);
  EXPECT_TRUE(first);
  t.no_consonant_lock = false;
  wheel_refuses_press(t, 3, {}, &first);
  EXPECT_FALSE(first);
}

TEST_F(Turn, ExtraMovesFlyToTheMovesDisplayAndFreeTheWheel) {
  start("TATTOO");
  wheel_entry();
  const double moves = state().moves_left;
  spin_and_stop();
  fly_extra_moves(*game);
  ASSERT_TRUE(run_until([&] { return moves_bumps() == 1; }));
  EXPECT_DOUBLE_EQ(state().moves_left, moves - 1 + 2);
  EXPECT_TRUE(ready());
}

TEST_F(Turn, InvitationGlowComesThreeSecondsAfterTheKeyboardLeftUnlessCancelled) {
  start("TATTOO SALON");
  // The fixture plays the wheel's side itself: the keyboard's countdown reaching its end is the
  // moment it asks the wheel to glow (the wheel's own tests show the glow).
  wheel_entry();
  spin_to_amount(100);
  tap_consonant("K");
  ASSERT_TRUE(run_until([&] { return turn().invitation_glow_frames > 0; }));
  frames(179);
  EXPECT_EQ(turn().invitation_glow_frames, 1);  // armed in the frame the keyboard left, it comes in the 180th after
  frames(1);
  EXPECT_EQ(turn().invitation_glow_frames, -1);
  // A tap on the wheel in those three seconds cancels it, and nothing arms it again.
  spin_to_amount(100);
  tap_consonant("X");
  ASSERT_TRUE(run_until([&] { return turn().invitation_glow_frames > 0; }));
  turn().invitation_glow_frames = -1;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    ASSERT_EQ(turn().invitation_glow_frames, -1) << i;
  }
}

TEST_F(Turn, OutcomeMessageGrowsAndGoesWithTheNextGuess) {
  start("TATTOO", "de");
  wheel_entry();
  show_outcome_message(*game, "Nochmal drehen!", "0", black, 1);
  frames(3);
  const outcome_message* m = game->room.find<outcome_message>();
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m->angle, 0);  // style 1 turns while it grows
  frames(10);
  EXPECT_DOUBLE_EQ(m->scale, 2);
  EXPECT_EQ(m->angle, 0);
  spin_to_amount(100);
  show_outcome_message(*game, "Text", "zwei", white, 2);
  tap_consonant("T");
  EXPECT_FALSE(game->room.exists<outcome_message>());
}

}  // namespace
}  // namespace wt::test
