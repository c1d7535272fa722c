#pragma once
// Preparing a round's text and laying it out on the 4 x 14 board of letter tiles.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wt {

class Game;
class letter_tile;

inline constexpr int board_rows = 4;
inline constexpr int board_columns = 14;
inline constexpr int board_cells = board_rows * board_columns;
inline constexpr double board_column_step = 100.85;
// The board wall's top edge on screen: this far below the screen's usable top.
inline constexpr double board_wall_gap = 319;
double board_wall_top(const Game& game);

// Redraws allowed when a drawn text fits no board layout (a bad word list entry).
inline constexpr int board_redraws = 20;

// The four layouts the text's length selects, and the fallback for a text that fits none of
// them: as many rows as it needs, from row 1.
enum class BoardLayout { fill_row2, fill_row2_and_row3, fill_row2_and_row3_and_row1, fill_all_rows, from_row1 };

// The text of each board row, row 1 first; an empty string leaves the row blank.
using BoardLines = std::array<std::string, board_rows>;
// One UTF-8 character per cell in reading order; an empty string or a blank is a blank tile.
using BoardCells = std::array<std::string, board_cells>;

// a-z and ä, ö, ü become upper case; every other character (ß, digits, punctuation, accented
// letters) stays as it is.
std::string upper_case_text(std::string_view text);
std::string without_blanks(std::string_view text);
// The text with every byte that is not part of a well-formed UTF-8 character replaced by
// U+FFFD, so that each tile holds one whole character.
std::string valid_utf8(std::string_view text);

// Number of different characters of `round_word` that are not one of A E I O U Ä Ö Ü.
int different_non_vowels(std::string_view round_word);
// The moves budget for that number: C + 4 up to 4, C + 3 up to 9, C + 2 from 10.
double moves_budget(int different_non_vowels);

BoardLayout choose_layout(std::size_t length, std::size_t blanks);

// Each takes the upper-cased text with its blanks and its length in characters. The last row
// of a layout takes all the words that are left, so a line may come out longer than the board.
BoardLines fill_row2(const std::string& text, std::size_t length);
BoardLines fill_row2_and_row3(const std::string& text, std::size_t length);
BoardLines fill_row2_and_row3_and_row1(const std::string& text, std::size_t length);
BoardLines fill_all_rows(const std::string& text, std::size_t length);

// True when every line has at most 14 characters.
bool lines_fit(const BoardLines& lines);

// The board lines of an upper-cased text: the selected layout when it holds the text, else
// the text broken over as many rows as it needs from row 1; nullopt when it needs more than
// four rows, has a word longer than a row, or has nothing but blanks.
struct BoardPlan {
  BoardLayout layout = BoardLayout::fill_row2;
  BoardLines lines;
};
std::optional<BoardPlan> plan_board(const std::string& layout_text);

// Centres every line in its row: a line of n characters starts after (14 - n) / 2 blank cells.
BoardCells board_cells_of(const BoardLines& lines);

// Screen position of cell k (reading order from 0) for a tile image of w x h.
struct BoardPoint {
  double x = 0, y = 0;
};
BoardPoint cell_position(int k, double tile_w, double tile_h, double usable_top);

// Appends a tile to the board list state.board_tiles.
void add_tile_to_board(Game& game, const letter_tile& tile);

// The second half of draw_and_lay_out_word for a drawn text: sets original_word, round_word and
// moves_left, creates the 56 tiles into board_tiles and staggers their appearance. Returns
// false and changes nothing when the text fits no board.
bool lay_out_word(Game& game, const std::string& text);

// Draws the round's word and lays it out. A text that fits no board is replaced by another
// draw, at most board_redraws times; when the selection gives no text, no board is laid out
// and moves_left is left as it was.
void draw_and_lay_out_word(Game& game);

// The board for the state dump: each tile of board_tiles with letter, blank and
// uncovered, in reading order (tiles already gone are left out).
nlohmann::json board_tiles_json(const Game& game);

}  // namespace wt
