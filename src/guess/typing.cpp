/*
 * Writes a solution into the board's tiles letter by letter and reads it back from there. The
 * consonant keyboard's typing_position is the shared state: typing searches forward from it for an
 * open tile, deleting walks back from it, and both update it together with the cursor. The letters
 * live in each tile's solve_letter, with no buffer beside them. The last two functions only test
 * the board.
 */
#include "guess/typing.h"

#include <algorithm>

#include "board/board_layout.h"
#include "board/letter_tile.h"
#include "guess/consonant_key.h"
#include "guess/consonant_keyboard.h"
#include "guess/shared.h"

namespace wt {

bool open_tile(const letter_tile& t) { return !t.uncovered && !t.blank; }

namespace {

void set_cursor(letter_tile& t, int on) {
  t.cursor_shown = on;
  t.cursor_counter = 0;
}

// The first open tile at or after `from`, or tiles.size().
std::size_t next_open(const std::vector<letter_tile*>& tiles, std::size_t from) {
  while (from < tiles.size() && !open_tile(*tiles[from])) ++from;
  return from;
}

}  // namespace

void type_letter(Game& game, const std::string& letter) {
  consonant_keyboard* board = game.room.find<consonant_keyboard>();
  if (!board) return;
  const std::vector<letter_tile*> tiles = board_tiles(game);
  // Clamped at 0 because converting a negative double to an unsigned type is undefined.
  std::size_t p = next_open(tiles, static_cast<std::size_t>(std::max(0.0, board->typing_position)));
  if (p < tiles.size()) {
    letter_tile& t = *tiles[p];
    set_cursor(t, 0);
    t.typed_in_solve = true;
    t.solve_letter = letter;
    ++p;
    // The position ends just past the filled tile, while the cursor goes on the next open one,
    // which may lie further on. With tiles 0, 2 and 3 open and position 0, the letter fills 0, the
    // position becomes 1 and the cursor shows on 2.
    if (const std::size_t next = next_open(tiles, p); next < tiles.size()) set_cursor(*tiles[next], 1);
  }
  board->typing_position = static_cast<double>(p);
}

void delete_last_letter(Game& game) {
  consonant_keyboard* board = game.room.find<consonant_keyboard>();
  if (!board) return;
  const std::vector<letter_tile*> tiles = board_tiles(game);
  const std::size_t s = static_cast<std::size_t>(std::max(0.0, board->typing_position));
  long step = static_cast<long>(s) - 1;
  if (step < 0) {
    board->typing_position = 0;
    return;
  }
  // An empty board gives -1 here, so the walk below does not run and the position returns to 0.
  step = std::min<long>(step, static_cast<long>(tiles.size()) - 1);
  while (step >= 0 && !open_tile(*tiles[static_cast<std::size_t>(step)])) --step;
  if (step < 0) {
    board->typing_position = 0;
    return;
  }
  board->typing_position = static_cast<double>(step);
  // Searches from the old position, where type_letter left the cursor: position 1 in its example
  // finds tile 2, and the cursor goes back to 0.
  if (const std::size_t cursor = next_open(tiles, s); cursor < tiles.size()) set_cursor(*tiles[cursor], 0);
  letter_tile& t = *tiles[static_cast<std::size_t>(step)];
  t.typed_in_solve = true;
  t.solve_letter.clear();
  set_cursor(t, 1);
}

void cursor_to_first_open_tile(Game& game) {
  bool placed = false;
  for (letter_tile* t : board_tiles(game)) {
    const bool here = !placed && open_tile(*t);
    // Tiles already in the right state are skipped, since set_cursor would restart their
    // cursor_counter.
    if (t->cursor_shown != (here ? 1 : 0)) set_cursor(*t, here ? 1 : 0);
    placed = placed || here;
  }
}

void remove_cursor(Game& game) {
  for (letter_tile* t : board_tiles(game)) set_cursor(*t, 0);
}

void clear_typed_letters(Game& game) {
  for (letter_tile* t : board_tiles(game)) {
    set_cursor(*t, 0);
    t->typed_in_solve = false;
    t->solve_letter.clear();
  }
}

std::string typed_answer(Game& game) {
  std::string answer;
  for (const letter_tile* t : board_tiles(game)) answer += t->solve_letter;
  return without_blanks(answer);
}

bool word_complete(const Game& game) {
  for (const letter_tile* t : board_tiles(game))
    if (!t->uncovered && !t->blank) return false;
  return true;
}

bool no_hidden_consonant(const Game& game) {
  const std::vector<consonant_key*> keys = game.room.all<consonant_key>();
  for (const letter_tile* t : board_tiles(game)) {
    if (t->uncovered) continue;
    for (const consonant_key* k : keys)
      if (k->letter == t->letter) return false;
  }
  return true;
}

}  // namespace wt
