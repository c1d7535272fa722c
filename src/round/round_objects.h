#pragma once

namespace wt {

class Game;

// Creates the wheel screen's fixed objects of a round, in their order, before the board is
// laid out: moves and round-money displays, solve button, vowel button, wheel, keyboards,
// tile scheduler, then the leave button.
void create_round_objects(Game& game);

}  // namespace wt
