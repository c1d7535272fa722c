#pragma once
// The round end's entry points: what the wheel, the answer check and the guessing side call
// (through the wiring of the wheel screen in app/) to end a round, show its result, move the
// head-up displays and open the round's dialogs. Everything here runs inside the frame loop.
#include <functional>

namespace wt {

class Game;

// The moves bonus of a won round: round((moves^1.15 * 100 + level * 10 + 100) / 10) * 10 for
// moves > 0, else 0.
double moves_bonus(double moves_left, double wheel_level);
// What a won round pays into the building money: (round money + bonus) * 1.5.
double round_payout(double round_money, double moves_left, double wheel_level);

// What a round's settlement did: the building money before it and what it credited.
struct RoundSettlement {
  double money_before = 0, paid = 0;
};

// The answer was judged (the frame after the submission). Settles the round at once: a win's
// payout is credited to the building money and the save written, in one commit (a loss
// discards the round money and is written the same way), so the result panel, its count-up
// and coins only show what is already paid. Creates the result blocker and the result panel. Puts the charges button behind the
// blocker and closes a leave dialog that is still open, so the collect button is the one thing
// left to use. The win sound and the celebration stay with the caller. Runs once per round,
// on the wheel screen only: other calls change nothing.
void answer_judged(Game& game, bool won);
// The answer check's outcome, one frame after the submission: the celebration (won) and the
// result panel, or the lost panel.
void show_round_result(Game& game, bool won);

// The common end of every round: a round without a verdict (left through the leave dialog) is
// settled here as answer_judged settles a judged one (paid, if won, and saved once); a judged
// round was settled at its verdict and is never paid again. Then it discards the round money,
// puts the moves back to 10, marks the game as started, releases the board tiles and goes to
// the city. Only on the wheel screen, and once there: every other call does nothing.
void end_round(Game& game, bool won);
// The round on the wheel screen has had its verdict or has ended: nothing of it is kept any more.
bool round_judged_or_ended(const Game& game);

// The head-up displays: a bump (the launch's spent move and the "+2" arrival; every tile that
// pays a positive amount).
void bump_moves_display(Game& game);
void bump_round_money_display(Game& game);

// The charges button after the answer was submitted: behind the result blocker, no hint.
void put_charges_behind_result(Game& game);

// No hidden consonant is left: the darkening notice with its Ok button. The caller sets the
// keyboard's lock itself. Opening it while it is open does nothing.
void open_no_consonant_dialog(Game& game);
bool no_consonant_dialog_open(const Game& game);

// While the leave dialog is open the wheel stands still.
bool leave_dialog_open(const Game& game);
// The leave button shrinks away (a purchase or a solve starts), grows back (it ends), or is
// put out of reach at depth 1 (the solve keyboards come in).
void shrink_leave_button(Game& game);
void grow_leave_button(Game& game);
void leave_button_out_of_reach(Game& game);

// The round's own objects on the wheel screen: the moves display (which creates the charges
// button) and the round-money display, created first; the leave button, created last.
void create_round_hud(Game& game);
void create_leave_button(Game& game);

// The win celebration's balloons and confetti at their start positions below and above the
// screen (seven balloons; 100 + 30 confetti pieces, 75 + 25 on an iPad). The wheel's win
// celebration makes the same objects; this one serves the round's own tests and tools.
void create_celebration(Game& game);
// The win celebration as a won round starts it: the random source reseeded from the clock,
// then the pieces at their start positions.
void celebrate_win(Game& game);

}  // namespace wt
