#pragma once
// Typing a solution into the board, and checking it.
#include <string>

namespace wt {

class Game;
class letter_tile;

// A tile the solution still has to fill: neither revealed nor blank.
bool open_tile(const letter_tile& t);
// Fills the next open tile from the typing position and moves the cursor on; with no open tile
// left nothing is typed.
void type_letter(Game& game, const std::string& letter);
// Takes the last typed letter back and puts the cursor there; nothing before the cursor, nothing.
void delete_last_letter(Game& game);
// Puts the cursor on the first open tile in board order (and takes it off every other).
void cursor_to_first_open_tile(Game& game);
void remove_cursor(Game& game);
// Clears everything typed (and the cursor) on every tile.
void clear_typed_letters(Game& game);
// The answer as the tiles give it: each tile's solve letter in board order, blanks removed.
std::string typed_answer(Game& game);

// True when every tile is revealed or blank.
bool word_complete(const Game& game);
// True when no hidden tile holds one of the 21 consonants (used or not).
bool no_hidden_consonant(const Game& game);

}  // namespace wt
