#pragma once
// The guessing side of a round, as the wheel and the round's other objects reach it.
//
// The shared flags live in GameState::turn (core/turn_state.h): the wheel keeps lock_wheel,
// score_result, result, result_colour and spinning there and reads the rest through
// wheel_refuses_press, wheel_refuses_release and wheel_update_blocked. The entry points
// below are what the wheel calls at its moments; each does what the turn needs at that moment
// and nothing of the wheel's own work (its banner, its glow, its message timing).
#include <string>

#include "engine/canvas.h"

namespace wt {

class Game;

// Creates the consonant keyboard with its 21 keys, the vowel keyboard with its 8 keys on a
// German device (else 5). Called once per round, after
// the wheel exists.
void create_keyboards(Game& game);
// A tile has paid the turn's amount (or nothing): the vowel button shows or hides by the round
// money.
void tile_paid(Game& game);
// Creates the solve button and the vowel button, hidden, before the wheel is created (the
// wheel places them).
void create_round_buttons(Game& game);

// The wheel rests lower on a tall screen: the solve and vowel buttons move down with it.
void move_round_buttons(Game& game, double dy);

// --- The wheel's outcomes ---

// A stop on an amount, 30 frames after the stop: `amount` is what each revealed consonant pays
// and `colour` its segment's colour. The consonant keyboard falls in for a guess; the wheel
// stays locked until the guess is settled.
void call_consonant_keyboard(Game& game, double amount, Color colour);
// The vowel segment: when a vowel key is still unused and its vowel lies among the board's
// letters, opens the vowel keyboard for one free vowel and returns true (the wheel stays
// locked). Returns false otherwise; the wheel then frees itself or, with no moves left, calls
// start_last_chance_solve.
bool offer_free_vowel(Game& game);
// The extra-moves segment: the "+2" flies to the moves display; on arrival two moves are
// added and the wheel is freed.
void fly_extra_moves(Game& game);
// A message over the board (the spin-again and vowel outcomes): `second_line` "0" means one
// line; style 0 grows, 1 grows turning, 2 grows less, turning.
void show_outcome_message(Game& game, const std::string& text, const std::string& second_line, Color colour, int style);
// No moves left after an outcome that would have freed the wheel: the solve opens by itself,
// without a cancel button.
void start_last_chance_solve(Game& game);
// The wheel's entry motion has ended: the solve button grows in and, grown, unlocks the wheel.
void wheel_entry_finished(Game& game);
// Every frame while the wheel turns: both keyboards are sent away.
void wheel_turning(Game& game);
// Frees the wheel (lock_wheel 0, score_result 1): the turn's outcome is over.
void free_wheel(Game& game);

// --- What other objects of the round call ---

// The solve button's tap, as the game runs it itself (score_result must be 1 for it to act).
void tap_solve_button(Game& game);
// Frees the wheel unless a solve is open (then it stays locked until the solve ends).
void free_wheel_unless_solving(Game& game);
// Ends an open solve as its cancel button does (the charges button uses it during a solve).
void cancel_solve(Game& game);
// Submits the answer typed so far, as OK does; the result follows one frame later.
void submit_answer(Game& game);

}  // namespace wt
