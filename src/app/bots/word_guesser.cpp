/*
 * Guesses the hidden phrase from what the board shows. The constructor lays out the phrases of the
 * word files as boards of cells, with their category labels; seen_board reduces the live tiles to
 * gaps, letters and covered cells; candidates compares the two cell by cell. Both sides must
 * therefore list their cells in the same order. The letter tables at the end give an order to try
 * letters in, by language.
 */
#include "app/bots/word_guesser.h"

#include "board/letter_tile.h"
#include "core/game.h"
#include "core/texts.h"
#include "engine/files.h"
#include "words/word_select.h"
#include "words/word_stores.h"

namespace wt {
namespace {

bool is_gap(const std::string& cell) { return cell.empty() || cell == " "; }

bool german(const std::string& language) { return language_code(language) == "de"; }

}  // namespace

SeenBoard seen_board(const Game& game) {
  SeenBoard board;
  for (InstanceId id : game.state.board_tiles) {
    const letter_tile* tile = game.room.get<letter_tile>(id);
    SeenCell cell;
    // A tile that can't be found still takes a cell, as a gap, so later cells keep their
    // positions.
    if (!tile || tile->is_blank()) cell.look = SeenCell::Look::gap;
    else if (tile->uncovered) cell = {SeenCell::Look::letter, tile->letter};
    else cell.look = SeenCell::Look::covered;
    board.push_back(std::move(cell));
  }
  return board;
}

bool board_has_covered_tile(const SeenBoard& board) {
  for (const SeenCell& c : board)
    if (c.look == SeenCell::Look::covered) return true;
  return false;
}

WordGuesser::WordGuesser(const Game& game) {
  // Every language but German falls back to the English lists.
  const std::string lang = german(game.platform.language()) ? "de" : "en";
  for (int type = 0; type < 12; ++type) {
    const ThemeWords& theme = theme_words()[static_cast<std::size_t>(type)];
    const auto file = game.files.read_data_ini(theme.word_file);
    if (!file) continue;
    for (const std::string& key : refill_keys(type, lang)) {
      const auto text = file->get(theme.section, key);
      if (!text || text->empty()) continue;
      const auto plan = plan_board(upper_case_text(valid_utf8(*text)));
      // A phrase that gets no board plan has no cells to compare, so it is left out.
      if (!plan) continue;
      const LabelKeys labels = label_keys(type, key);
      entries_.push_back(
          {text_for(game, labels.category), text_for(game, labels.subcategory), board_cells_of(plan->lines)});
    }
  }
}

// The pointers returned point into entries_, so they hold only while this guesser lives and its
// entries stay put.
std::vector<const WordGuesser::Entry*> WordGuesser::candidates(const SeenBoard& board,
                                                               const std::set<std::string>& missed,
                                                               const std::string& category,
                                                               const std::string& subcategory) const {
  std::set<std::string> shown;
  for (const SeenCell& c : board)
    if (c.look == SeenCell::Look::letter) shown.insert(c.letter);
  const auto fits = [&](const Entry& e) {
    if (board.size() != e.cells.size()) return false;
    for (std::size_t k = 0; k < board.size(); ++k) {
      const std::string& cell = e.cells[k];
      switch (board[k].look) {
        case SeenCell::Look::gap:
          if (!is_gap(cell)) return false;
          break;
        case SeenCell::Look::letter:
          if (cell != board[k].letter) return false;
          break;
        case SeenCell::Look::covered:
          // A covered cell can't hide a letter that already shows elsewhere or one known to be
          // missed. With T showing and two cells covered, T-E-A fits but T-O-T does not; once E is
          // missed, T-E-A drops out too.
          if (is_gap(cell) || shown.count(cell) || missed.count(cell)) return false;
          break;
      }
    }
    return true;
  };
  std::vector<const Entry*> out;
  for (const Entry& e : entries_)
    if (e.category == category && e.subcategory == subcategory && fits(e)) out.push_back(&e);
  if (!out.empty()) return out;
  // An empty result stands if some entry carries these labels. Only when none does are the labels
  // ignored and every entry tried on its cells alone.
  bool labelled = false;
  for (const Entry& e : entries_) labelled = labelled || (e.category == category && e.subcategory == subcategory);
  if (labelled) return out;
  for (const Entry& e : entries_)
    if (fits(e)) out.push_back(&e);
  return out;
}

const std::vector<std::string>& consonants_by_frequency(const std::string& language) {
  static const std::vector<std::string> en{"T", "N", "S", "H", "R", "D", "L", "C", "M", "W", "F",
                                           "G", "Y", "P", "B", "V", "K", "J", "X", "Q", "Z"};
  static const std::vector<std::string> de{"N", "R", "S", "T", "H", "D", "G", "L", "C", "M", "B",
                                           "F", "K", "W", "Z", "P", "V", "J", "Y", "X", "Q"};
  return german(language) ? de : en;
}

const std::vector<std::string>& vowels_by_frequency(const std::string& language) {
  static const std::vector<std::string> en{"E", "A", "O", "I", "U"};
  // Umlauts take more than one byte in UTF-8, so letters are strings rather than chars.
  static const std::vector<std::string> de{"E", "A", "I", "U", "O", "Ä", "Ü", "Ö"};
  return german(language) ? de : en;
}

}  // namespace wt
