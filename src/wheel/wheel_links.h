#pragma once
// The wheel's seams to the round's other objects. The keyboards, the vowel and solve buttons,
// the flying letters, the leave dialog and the video offer live in layers above the wheel, so
// the wheel screen's set-up hands the wheel these functions when it creates it. An empty
// function means the object does not exist (yet): nothing blocks, nothing is called, except
// where a stand-in is named below.
#include <functional>
#include <string>

#include "engine/canvas.h"

namespace wt {

class Game;

// An outcome message over the board. `second_line` "0" means one line only.
struct wheel_message {
  std::string text;
  std::string second_line = "0";
  Color colour = white;
  int style = 0;  // 0, 1 or 2: how it grows in
};

struct wheel_links {
  // The entry motion has ended: the solve button grows in and unlocks the wheel when it has.
  // Stand-in while empty: the wheel unlocks itself at that moment.
  std::function<void(Game&)> grow_solve_button;
  // The lower resting place moves the solve and vowel buttons down by `dy` as well.
  std::function<void(Game&, double dy)> move_buttons;
  // 30 frames after a stop on an amount: the consonant keyboard falls into view. The wheel
  // stays locked until the guess is settled (wheel::release).
  std::function<void(Game&)> call_consonant_keyboard;
  // A stop on the vowel segment: puts the vowel keyboard into free-vowel mode and opens it
  // when a vowel key is still visible and a visible vowel is hidden on the board; returns
  // whether it did.
  std::function<bool(Game&)> offer_free_vowel;
  // The solve button's tap handler (the last-chance solve when no move is left).
  std::function<void(Game&)> start_solve;
  // A stop on the extra moves: the "+2" flies to the moves display and, on arrival, calls
  // wheel::extra_moves_arrived. Stand-in while empty: the moves arrive at once.
  std::function<void(Game&)> fly_extra_moves;
  std::function<void(Game&, const wheel_message&)> show_message;
  std::function<void(Game&)> pulse_moves_display;  // a spin has spent a move
  // Every frame while the wheel turns: both keyboards are sent away.
  std::function<void(Game&)> send_keyboards_away;
  // A tap on the wheel cancels the keyboard's pending restart of the invitation glow.
  std::function<void(Game&)> cancel_glow_restart;
  // The falling keyboard took over the amount: the result follower shows it from now on.
  std::function<void(Game&, Color)> follow_amount;
};

}  // namespace wt
