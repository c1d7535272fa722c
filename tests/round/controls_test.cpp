// The round's own controls: the head-up displays, the charges button and its first-charges
// panel, the leave button and its dialog, the no-consonant notice.
#include <gtest/gtest.h>

#include "guess/solve_countdown.h"
#include "guess/turn.h"
#include "ads/charges_popup.h"
#include "board/board_layout.h"
#include "platform/question_dialog.h"
#include "round/moves_display.h"
#include "round/round_money_display.h"
#include "round_fixture.h"
#include "storage/side_stores.h"

namespace wt::test {
namespace {

// Each display's xscale follows its pulse.easing through ease_sine_inout. Left idle, easing falls
// below 1. A bump sets the bumped display on its own course until bumping clears; at that moment
// both pulses stand at 0.999, so they run level from there.
TEST_F(RoundFixture, DisplaysShowTheValuesAndBumpInStep) {
  start();
  enter_round();
  state().moves_left = 7;
  state().round_money = 450;
  frames(1);
  EXPECT_TRUE(drawn_text("7"));
  EXPECT_TRUE(drawn_text("450"));
  EXPECT_TRUE(drawn_text(text_for(state(), "moves")));
  moves_display* moves = game->room.find<moves_display>();
  round_money_display* money = game->room.find<round_money_display>();
  frames(40);
  ASSERT_LT(money->pulse.easing, 1) << "idle pulse";
  bump_moves_display(*game);
  frames(1);
  EXPECT_NEAR(moves->pulse.easing, 0.715, 1e-9);
  EXPECT_NEAR(moves->xscale, ease(ease_sine_inout, 0.715), 1e-9);
  ASSERT_TRUE(until([&] { return !moves->pulse.bumping; }, 30));
  EXPECT_NEAR(money->pulse.easing, 0.999, 1e-9) << "the other display restarts its pulse with it";
  EXPECT_NEAR(moves->pulse.easing, 0.999, 1e-9);
  frames(100);
  EXPECT_NEAR(money->pulse.easing, moves->pulse.easing, 1e-9) << "in step";
  bump_round_money_display(*game);
  EXPECT_TRUE(money->pulse.bumping);
}

// played_rounds drives this test. At 3 the next frame shows the button, raises the count to 4,
// stores it and opens the panel. At 4 the button shows without the panel, so the second round must
// find the 4 still in place.
TEST_F(RoundFixture, ChargesButtonAppearsAfterTheThirdSolveWithoutMovesWithItsPanelOnce) {
  start();
  enter_round();
  frames(1);
  charges_button* b = charges();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->visible);
  EXPECT_EQ(b->depth, 51);
  const double moves = state().moves_left, before = state().charges;
  tap(b);
  EXPECT_EQ(state().moves_left, moves) << "a hidden button ignores taps";
  EXPECT_EQ(state().charges, before);

  state().played_rounds = 3;  // the third solve without moves has just opened
  frames(1);
  EXPECT_TRUE(b->visible);
  EXPECT_EQ(b->depth, -70);
  EXPECT_EQ(state().played_rounds, 4);
  EXPECT_EQ(read_played_rounds(*game), 4);
  ASSERT_TRUE(notice_open(*game, notice_purpose::first_charges));
  EXPECT_NEAR(game->room.find<notice_panel>()->y, board_wall_top(*game) + game->sprites.find("board_wall")->height / 2, 1e-9)
      << "over the middle of the board";
  frames(60);
  EXPECT_TRUE(drawn_text(text_for(state(), "ladung1")));
  EXPECT_TRUE(drawn_text(text_for(state(), "ladung3")));
  tap(b);  // beside the panel's Ok: its blocker takes it
  EXPECT_EQ(state().charges, before);
  const notice_ok_button* ok = game->room.find<notice_ok_button>();
  release_at(ok->x, ok->y);  // no press on it needed
  EXPECT_FALSE(notice_open(*game, notice_purpose::first_charges));
  EXPECT_FALSE(game->room.exists<notice_blocker>());

  // The next rounds: shown at once, no panel.
  leave_round();
  enter_round();
  frames(5);
  EXPECT_TRUE(charges()->visible);
  EXPECT_FALSE(notice_open(*game, notice_purpose::first_charges));
  EXPECT_EQ(reloaded().played_rounds, 4);
}

// The cases share one round, and offers() counts the popups standing in the room, not those a case
// has added. Nothing here closes a popup, so the case that opens one has to stay last.
TEST_F(RoundFixture, ChargeAddsAMoveAndBreaksOffAnOpenSolve) {
  start();
  enter_round();
  state().played_rounds = 4;
  frames(1);
  const auto solve_open = [&] { return game->room.exists<solve_countdown>(); };
  const auto offers = [&] { return static_cast<int>(game->room.all<charges_popup>().size()); };

  struct Case {
    const char* name;
    int solve;
    double charges, moves;
    int cancels, offers;
    double charges_after, moves_after;
  };
  // A charge is swapped for a move: 3 charges and 0 moves become 2 and 1 and the open solve goes;
  // 2 and 4 become 1 and 5. With 0 charges nothing is swapped, the solve stays open and the video
  // offer comes instead.
  for (const Case c : {Case{"last-chance solve", 1, 3, 0, 1, 0, 2, 1}, Case{"quiet moment", 0, 2, 4, 0, 0, 1, 5},
                       Case{"no charges left", 1, 0, 0, 0, 1, 0, 0}}) {
    SCOPED_TRACE(c.name);
    state().charges = c.charges;
    state().moves_left = c.moves;
    if (c.solve) {
      // The solve opens as the game opens it by itself when no move is left, once the solve
      // button stands ready (after the wheel's entry, or after the last solve was broken off).
      ASSERT_TRUE(until([&] { return !state().turn.solve_button_moving && !state().turn.lock_wheel; }, 300));
      start_last_chance_solve(*game);
      ASSERT_TRUE(until([&] { return solve_open() && state().turn.solve_keyboard_shown; }, 300));
    }
    frames(2);
    if (c.moves == 0 && c.charges > 0) {
      EXPECT_TRUE(charges()->arrow_shown());
    }
    tap(charges());
    // && binds before ?:, so this is 1 when the case opened a solve and the tap closed it, and 0
    // when no solve was opened or it still stands.
    EXPECT_EQ(c.solve && !solve_open() ? 1 : 0, c.cancels);
    EXPECT_EQ(offers(), c.offers);
    EXPECT_EQ(state().charges, c.charges_after);
    EXPECT_EQ(state().moves_left, c.moves_after);
    if (c.charges_after != c.charges) {
      EXPECT_EQ(read_charges(*game), c.charges_after) << "the charges store follows every change";
    }
  }
  // The 1 was stored by the second case's tap. The last case sets 0 in memory alone and its tap
  // changes no charge, so the store keeps the earlier value.
  EXPECT_EQ(reloaded().charges, 1) << "survives a restart";
}

// A tap with no charges left must not take the count below 0. The button stays in its empty look,
// sprite frame 1, and the tap raises the offer together with the turn's video_offer_open flag.
TEST_F(RoundFixture, EmptyChargesButtonOpensTheVideoOffer) {
  start();
  enter_round();
  state().played_rounds = 4;
  state().charges = 0;
  frames(2);
  EXPECT_NE(platform->recorder.find_sprite("charges_button"), nullptr);
  EXPECT_EQ(platform->recorder.find_sprite("charges_button")->frame, 1) << "the empty look";
  tap(charges());
  EXPECT_TRUE(game->room.exists<charges_popup>()) << "the charges video offer";
  EXPECT_TRUE(state().turn.video_offer_open);
  EXPECT_EQ(state().charges, 0);
}

TEST_F(RoundFixture, HintArrowSwingsWhileMovesAreGoneAndChargesLeft) {
  start();
  enter_round();
  state().played_rounds = 4;
  state().moves_left = 0;
  frames(1);
  // Start values far beyond the screen, so the first sample replaces both. The 60 samples have to
  // take in both ends of the swing, and the tolerance of 2 allows for frames that fall just beside
  // an end.
  double least = 1e9, most = -1e9;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    const DrawRecord* a = platform->recorder.find_sprite("charges_arrow");
    ASSERT_NE(a, nullptr);
    least = std::min(least, a->x);
    most = std::max(most, a->x);
  }
  EXPECT_NEAR(most - least, 50, 2);
  state().moves_left = 1;
  frames(1);
  EXPECT_EQ(platform->recorder.find_sprite("charges_arrow"), nullptr);
}

// The city's 700 is saved before the round, so the last check can tell an untouched save from one
// that was paid into. 900 and 4 moves would both count in a payout, and 4 differs from the 10 that
// leaving sets.
TEST_F(RoundFixture, LeaveDialogNoGoesOnYesEndsTheRoundWithoutPay) {
  start();
  state().building_money = 700;
  save_player(*game);
  enter_round();
  const double wheel_money = state().wheel_money, played = state().played_rounds;
  state().round_money = 900;
  state().moves_left = 4;
  tap(leave());
  ASSERT_TRUE(leave_dialog_open(*game));
  frames(150);
  EXPECT_TRUE(drawn_text(text_for(state(), "leave1")));
  EXPECT_TRUE(drawn_text(text_for(state(), "Yes")));
  tap(leave());  // a press on the leave button while the dialog is open does nothing
  EXPECT_EQ(game->room.count<leave_dialog>(), 1u);

  // Looked up afresh at each call, since No removes the buttons with the dialog and the next
  // dialog brings its own. confirm is 0 for No and 1 for Yes; with no match the result is null.
  auto button = [&](int confirm) -> leave_dialog_button* {
    for (leave_dialog_button* b : game->room.all<leave_dialog_button>())
      if (b->confirm == confirm) return b;
    return nullptr;
  };
  ASSERT_NE(button(1), nullptr);
  // One order in every question: "No" at the left and "Yes" at the right, as in the back
  // key's quit question.
  EXPECT_LT(button(0)->x, button(1)->x) << "No at the left";
  QuestionDialog quit;
  quit.set_screen(game->room_width, game->room_height);
  quit.ask(1, "?");
  quit.wrap([](std::string_view t) { return 30.0 * static_cast<double>(t.size()); });
  EXPECT_LT(quit.layout().no.left, quit.layout().yes.left) << "the quit question's No at the left";
  // The dialog's buttons want a press as well as a release, unlike the notice's Ok, which acts on
  // the release alone.
  release_at(button(0)->x, button(0)->y);  // a release without a press on it
  ASSERT_TRUE(leave_dialog_open(*game));
  tap(button(0));
  EXPECT_FALSE(leave_dialog_open(*game));
  EXPECT_FALSE(game->room.exists<leave_dialog_button>());
  EXPECT_EQ(game->screen(), Screen::wheel);
  EXPECT_EQ(state().round_money, 900) << "the round goes on";

  tap(leave());
  ASSERT_TRUE(leave_dialog_open(*game));
  frames(10);
  tap(button(1));
  EXPECT_EQ(game->screen(), Screen::city);
  EXPECT_EQ(state().building_money, 700) << "leaving never pays";
  EXPECT_EQ(state().wheel_money, wheel_money);
  EXPECT_EQ(state().moves_left, 10);
  EXPECT_EQ(state().played_rounds, played);
  EXPECT_EQ(reloaded().building_money, 700);
}

// Reach goes by depth: 1 puts the button out of reach, -51 brings it back. Shrinking ends at depth
// 1 with scale 0. Growing returns to -51 on its first frame, and the scale is full once motion is
// none. leave_button_out_of_reach sets 1 with no frame in between.
TEST_F(RoundFixture, LeaveButtonShrinksAwayAndGrowsBack) {
  start();
  enter_round();
  leave_button* b = leave();
  shrink_leave_button(*game);
  ASSERT_TRUE(until([&] { return b->depth == 1; }, 40));
  EXPECT_EQ(b->xscale, 0);
  tap(b);
  EXPECT_FALSE(leave_dialog_open(*game)) << "out of reach while shrunk";
  grow_leave_button(*game);
  frames(1);
  EXPECT_EQ(b->depth, -51);
  ASSERT_TRUE(until([&] { return b->motion == leave_button::Motion::none; }, 120));
  EXPECT_EQ(b->xscale, b->full_scale);
  leave_button_out_of_reach(*game);
  EXPECT_EQ(b->depth, 1);
}

// A second call while the notice stands adds no second panel. Closing it leaves no lasting mark,
// so a later call opens it again.
TEST_F(RoundFixture, NoConsonantNoticeClosesWithOkAndComesBackAfterLaterReveals) {
  start();
  enter_round();
  open_no_consonant_dialog(*game);
  open_no_consonant_dialog(*game);
  EXPECT_EQ(game->room.count<notice_panel>(), 1u);
  frames(80);
  EXPECT_TRUE(drawn_text(text_for(state(), "nocons1")));
  EXPECT_NE(platform->recorder.find_text(text_for(state(), "ok")), nullptr);
  tap(leave());  // beside the notice: its blocker takes it
  EXPECT_FALSE(leave_dialog_open(*game));
  const notice_ok_button* ok = game->room.find<notice_ok_button>();
  release_at(ok->x, ok->y);
  EXPECT_FALSE(no_consonant_dialog_open(*game));
  EXPECT_FALSE(game->room.exists<notice_blocker>());
  open_no_consonant_dialog(*game);  // the next reveal that leaves the word incomplete
  EXPECT_TRUE(no_consonant_dialog_open(*game));
}

}  // namespace
}  // namespace wt::test
