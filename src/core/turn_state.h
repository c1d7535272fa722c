#pragma once
// The round's turn: what the round is doing (`phase()`), the questions the round's objects ask
// of it, and the fields beneath, each kept by the object named beside it. Reset when the wheel
// screen builds its round objects. The objects ask the queries below rather than combining
// fields themselves, so a rule of the turn lives in one place.
#include <string_view>

#include "engine/canvas.h"

namespace wt {

class Game;

// What the round is doing, in the order the phases are told apart (the first that holds).
enum class RoundPhase {
  judged,              // an answer was submitted, or the guesses completed the word
  solving,             // the solve is open (its keyboards, typing, the countdown)
  buying_vowel,        // a vowel purchase or a free vowel is open
  letters_flying,      // guessed or bought letters fly to the board or drop off the screen
  spinning,            // the wheel turns
  choosing_consonant,  // the consonant keyboard was called for a guess and has not left again
  playing_out_stop,    // the wheel stopped; its outcome plays out
  no_consonant_left,   // the wheel never turns again; vowels and the solve remain
  held,                // the wheel is locked: its entry, the solve button growing in, a flight
  ready_to_spin,       // the wheel waits for a swipe
};
std::string_view phase_name(RoundPhase p);

struct TurnState {
  // --- The wheel's gate; written by the wheel and by the guessing side. ---
  bool lock_wheel = true;    // no swipe, and the wheel's update does nothing (held during its entry)
  bool score_result = true;  // false from a stop until that turn's outcome has been played out
  // Amount every uncovered consonant pays this turn: -1 none to show, -2 just stopped,
  // 0 after a segment without an amount.
  double result = -1;
  Color result_colour = white;  // the amount's segment colour, for the banner and its follower
  bool spinning = false;        // kept by the wheel
  // From the wheel's stop until its outcome has been handed on (the consonant keyboard called,
  // the free vowel offered, the "+2" sent off, the next spin allowed).
  bool outcome_pending = false;
  bool word_complete_lock = false;  // guessed letters completed the word: the wheel never turns again
  bool answer_lock = false;         // an answer was submitted: the wheel never turns again
  // The amount banner: the falling keyboard sets follow_keyboard once it passes the board (the
  // wheel then stops drawing the amount, which rides on the keyboard) and clears all three when
  // it has landed.
  bool follow_keyboard = false;
  bool banner_shown = false;
  double banner_result_scale = 0;
  // The idle invitation glow: frames until the guessing side asks the wheel to glow, -1 off.
  // The consonant keyboard arms it when it has left; a tap on the wheel sets it back to -1.
  int invitation_glow_frames = -1;

  // --- Written by the guessing side, read by the wheel's guards. ---
  bool ready_to_spin = true;          // false from a guess request until the keyboard has left again
  bool no_consonant_lock = false;     // no hidden consonant left: no swipe for the rest of the round
  bool solve_keyboard_shown = false;  // the consonant keyboard is (coming) up for typing a solution
  bool consonant_keyboard_leaving = false;
  bool vowel_keyboard_open = false;     // the vowel keyboard is open for a purchase
  bool vowel_purchase_running = false;  // the vowel button is pressed
  bool solve_button_pressed = false;
  bool solve_button_moving = false;  // growing in or shrinking away
  int letters_in_flight = 0;         // flying and dropping letters on screen
  bool solve_open = false;           // the solve countdown exists
  bool video_offer_open = false;     // the charges video popup exists: the countdown stands still

  // The answer check's outcome, until the result panel takes over.
  enum class Answer { none, checking, won, lost };
  Answer answer = Answer::none;

  bool word_round_over() const { return word_complete_lock || answer_lock; }

  RoundPhase phase() const;
  // The wheel stands free for a touch: not locked, not turning, its last outcome played out.
  bool wheel_free_to_touch() const { return !lock_wheel && !spinning && score_result; }
  // The solve button may open the solve (the consonant keyboard called for a guess is asked
  // by the button itself, which holds it).
  bool may_open_solve() const { return !vowel_purchase_running && !spinning && score_result; }
  // The vowel button may open a purchase: not during a spin or a solve, which buys through its
  // own Buy toggle.
  bool may_open_vowel_purchase() const { return !spinning && !solve_button_pressed && !solve_open; }
  // A solve is open and not yet judged: it still wants its keyboards.
  bool solve_unjudged() const { return solve_open && answer == Answer::none; }
};

// The guards of the wheel, as the turn sees them, in the order the wheel tests them. The
// wheel passes what only it knows: its entry motion, the video offer's blocker and the leave
// dialog.
struct WheelSurroundings {
  bool entry_running = false;
  bool video_blocker = false;
  bool leave_dialog_open = false;
};
// A press on the wheel arms a swipe unless this holds. `before_glow_cancel` reports whether the
// refusal came from the first group, tested before the wheel cancels the invitation glow.
bool wheel_refuses_press(const TurnState& t, double moves_left, const WheelSurroundings& w,
                         bool* before_glow_cancel = nullptr);
// A release over the armed wheel launches the spin unless this holds.
bool wheel_refuses_release(const TurnState& t, const WheelSurroundings& w);
// The wheel's per-frame update does nothing at all while this holds.
bool wheel_update_blocked(const TurnState& t, const WheelSurroundings& w);

}  // namespace wt
