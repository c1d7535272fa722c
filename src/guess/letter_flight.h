#pragma once
// What a guessed or bought letter does on the board.
#include <string>
#include <vector>

#include "engine/kind.h"

namespace wt {

class Game;

// Removes the outcome messages, then sends a flying letter to the tiles `hits` (board tiles,
// visited from the last to the first), or, without hits, plays "wrong" and drops the letter.
void start_letter_flight(Game& game, const std::string& letter, std::vector<InstanceId> hits);

// After the last tile of a guess was reached: a complete word wins, no moves left opens the
// last-chance solve; otherwise the wheel is freed one second later (by the caller's timer,
// see flying_letter), and with no hidden consonant left the no-consonant dialog opens.
// Returns whether the caller should free the wheel after that second.
bool check_after_guess(Game& game);

}  // namespace wt
