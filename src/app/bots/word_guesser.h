#pragma once
// What a player who knows the game's word lists can tell from the board: the entries of the
// round's theme, in the device language, that fit the board as it shows now, and the letters
// worth guessing next. It reads the shipped word files and what the board draws: covered
// tiles give nothing away.
#include <set>
#include <string>
#include <vector>

#include "board/board_layout.h"

namespace wt {

class Game;

// One cell of the board as a player sees it: a gap, a covered tile, or the letter shown.
struct SeenCell {
  enum class Look { gap, covered, letter };
  Look look = Look::gap;
  std::string letter;  // for Look::letter
};
using SeenBoard = std::vector<SeenCell>;  // reading order, board_cells long

// The board of the current round as drawn (empty when none is laid out).
SeenBoard seen_board(const Game& game);
bool board_has_covered_tile(const SeenBoard& board);

class WordGuesser {
 public:
  // Reads every theme's shipped word file for the game's device language.
  explicit WordGuesser(const Game& game);

  struct Entry {
    std::string category, subcategory;  // the labels shown above the board for it
    BoardCells cells;
  };
  // The entries under the labels shown that fit the board: every shown letter in its place,
  // gaps where it has gaps, and behind each covered tile a letter that neither shows anywhere
  // on the board nor was guessed in vain (`missed`). With no entry under those labels (a
  // theme the lists do not name), every theme's entries are tried.
  std::vector<const Entry*> candidates(const SeenBoard& board, const std::set<std::string>& missed,
                                       const std::string& category, const std::string& subcategory) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
};

// Letters in the order a player of the language guesses them, most frequent first.
const std::vector<std::string>& consonants_by_frequency(const std::string& language);
const std::vector<std::string>& vowels_by_frequency(const std::string& language);

}  // namespace wt
