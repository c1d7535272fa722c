/*
 * Turns a drawn text into the 56 tiles of the board. draw_and_lay_out_word picks a text;
 * lay_out_word repairs and upper-cases it, lets plan_board break it into lines, spreads these over
 * cells and creates one tile per cell. The plan comes before any change to the game state, so a
 * text that does not fit leaves a standing board alone. Lengths are counted in UTF-8 characters,
 * since a byte count would make Ä two cells wide.
 */
#include "board/board_layout.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "board/letter_tile.h"
#include "core/game.h"
#include "engine/text_util.h"
#include "words/word_select.h"
#include "core/layout.h"

namespace wt {

namespace {

// Knows upper case only, so text has to pass upper_case_text first; a lower-case a would count as
// a non-vowel.
bool is_vowel(std::string_view c) {
  static const std::set<std::string, std::less<>> vowels{"A", "E", "I", "O", "U", "Ä", "Ö", "Ü"};
  return vowels.find(c) != vowels.end();
}

// Lines of the words in order onto the rows given, first row first; the last of them takes
// all the words that are left.
BoardLines fill_rows(const std::string& text, std::initializer_list<int> rows) {
  BoardLines lines;
  const std::vector<std::string> words = string_split(text, " ");
  std::size_t next = 0;
  std::size_t left = rows.size();
  for (int row : rows) {
    if (next >= words.size()) break;
    std::string& line = lines[static_cast<std::size_t>(row)];
    // The last row skips the length check, so its line can outgrow the board; plan_board catches
    // that with lines_fit.
    if (--left == 0) {
      for (std::size_t i = next; i < words.size(); ++i) line += (i == next ? "" : " ") + words[i];
      next = words.size();
      break;
    }
    line = words[next++];
    std::size_t len = utf8_length(line);
    while (next < words.size()) {
      const std::size_t n = utf8_length(words[next]);
      // The 1 is the blank between words: 8 + 1 + 5 fills the 14 columns, while a 6-letter word
      // would make 15 and moves to the next row.
      if (len + 1 + n > static_cast<std::size_t>(board_columns)) break;
      line += " " + words[next++];
      len += 1 + n;
    }
  }
  return lines;
}

// The text broken greedily over as many rows as it needs, from row 1; nullopt beyond four.
std::optional<BoardLines> lines_from_row1(const std::string& text) {
  BoardLines lines;
  int row = -1;
  std::size_t len = 0;
  for (const std::string& word : string_split(text, " ")) {
    const std::size_t n = utf8_length(word);
    if (row >= 0 && len + 1 + n <= static_cast<std::size_t>(board_columns)) {
      lines[static_cast<std::size_t>(row)] += " " + word;
      len += 1 + n;
      continue;
    }
    // Greedy filling uses the fewest rows possible, so needing a fifth row here means that no
    // other way of breaking at blanks would fit either.
    if (++row >= board_rows || n > static_cast<std::size_t>(board_columns)) return std::nullopt;
    lines[static_cast<std::size_t>(row)] = word;
    len = n;
  }
  return lines;
}

bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

letter_tile* tile_at(const Game& game, InstanceId id) { return game.room.get<letter_tile>(id); }

}  // namespace

std::string upper_case_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 'a' + 'A');
    } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < text.size()) {
      // ä ö ü are C3 A4 / B6 / BC in UTF-8; their capitals differ only in the second byte.
      const unsigned char d = static_cast<unsigned char>(text[i + 1]);
      // Taking 0x20 off turns A4 into 84, so ä becomes Ä, while ß (C3 9F) passes unchanged. Both
      // bytes are consumed here, hence the extra ++i.
      out += c;
      out += static_cast<char>(d == 0xA4 || d == 0xB6 || d == 0xBC ? d - 0x20 : d);
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 0;
    if (c < 0x80) len = 1;
    else if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xF0 && c <= 0xF4) len = 4;
    bool ok = len > 0 && i + len <= text.size();
    for (std::size_t k = 1; ok && k < len; ++k) ok = continuation(static_cast<unsigned char>(text[i + k]));
    if (ok) {
      out.append(text.substr(i, len));
      i += len;
    } else {
      // Only the one bad byte is skipped, so the byte after it is judged afresh: C3 followed by a
      // blank gives U+FFFD and keeps the blank.
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

std::string without_blanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// BANANA gives 2, for B and N. Digits and punctuation count as well, each different one once.
int different_non_vowels(std::string_view round_word) {
  std::set<std::string> seen;
  for (const std::string& c : utf8_chars(round_word))
    if (c != " " && !is_vowel(c)) seen.insert(c);
  return static_cast<int>(seen.size());
}

// The allowance shrinks by one just as c grows by one, so the budget never drops at a boundary: 4
// and 5 both give 8, 9 and 10 both give 12.
double moves_budget(int c) {
  if (c <= 4) return c + 4;
  if (c <= 9) return c + 3;
  return c + 2;
}

BoardLayout choose_layout(std::size_t length, std::size_t blanks) {
  if (length <= 14) return BoardLayout::fill_row2;
  if (length <= 23) return BoardLayout::fill_row2_and_row3;
  // One blank means two words, so up to 26 characters may still go on two rows; otherwise 24
  // characters or more move on to three. This chooses by counts alone, and plan_board still checks
  // the fit.
  if (length <= 26 && blanks == 1) return BoardLayout::fill_row2_and_row3;
  if (length <= 29) return BoardLayout::fill_row2_and_row3_and_row1;
  return BoardLayout::fill_all_rows;
}

BoardLines fill_row2(const std::string& text, std::size_t /*length*/) {
  BoardLines lines;
  lines[1] = text;
  return lines;
}
BoardLines fill_row2_and_row3(const std::string& text, std::size_t /*length*/) { return fill_rows(text, {1, 2}); }
// Row 1 is last in the name but is filled first, so the text still reads from top to bottom.
BoardLines fill_row2_and_row3_and_row1(const std::string& text, std::size_t /*length*/) {
  return fill_rows(text, {0, 1, 2});
}
BoardLines fill_all_rows(const std::string& text, std::size_t /*length*/) { return fill_rows(text, {0, 1, 2, 3}); }

bool lines_fit(const BoardLines& lines) {
  return std::all_of(lines.begin(), lines.end(),
                     [](const std::string& l) { return utf8_length(l) <= static_cast<std::size_t>(board_columns); });
}

std::optional<BoardPlan> plan_board(const std::string& layout_text) {
  if (without_blanks(layout_text).empty()) return std::nullopt;
  const std::size_t length = utf8_length(layout_text);
  const std::size_t blanks = static_cast<std::size_t>(std::count(layout_text.begin(), layout_text.end(), ' '));
  BoardPlan plan;
  plan.layout = choose_layout(length, blanks);
  switch (plan.layout) {
    case BoardLayout::fill_row2: plan.lines = fill_row2(layout_text, length); break;
    case BoardLayout::fill_row2_and_row3: plan.lines = fill_row2_and_row3(layout_text, length); break;
    case BoardLayout::fill_row2_and_row3_and_row1: plan.lines = fill_row2_and_row3_and_row1(layout_text, length); break;
    case BoardLayout::fill_all_rows:
    case BoardLayout::from_row1: plan.lines = fill_all_rows(layout_text, length); break;
  }
  // Words of 5, 10 and 6 letters make 23 characters and select two rows, but the second would need
  // 10 + 1 + 6 = 17 columns. The fallback then gives each word its own row.
  if (lines_fit(plan.lines)) return plan;
  auto fallback = lines_from_row1(layout_text);
  if (!fallback) return std::nullopt;
  plan.layout = BoardLayout::from_row1;
  plan.lines = *fallback;
  return plan;
}

BoardCells board_cells_of(const BoardLines& lines) {
  BoardCells cells;
  for (int row = 0; row < board_rows; ++row) {
    const std::vector<std::string> chars = utf8_chars(lines[static_cast<std::size_t>(row)]);
    const int n = static_cast<int>(std::min<std::size_t>(chars.size(), board_columns));
    // The division rounds down, so an odd spare cell goes to the right: 5 characters take columns
    // 4 to 8, with 4 cells free before them and 5 after.
    const int start = (board_columns - n) / 2;
    for (int i = 0; i < n; ++i) {
      const std::string& c = chars[static_cast<std::size_t>(i)];
      if (c != " ") cells[static_cast<std::size_t>(row * board_columns + start + i)] = c;
    }
  }
  return cells;
}

double board_wall_top(const Game& game) { return usable_top(game) + board_wall_gap; }

// Rows scale with the tile's height, while columns keep a fixed step whatever its width. Cell 17
// is row 1, column 3, so it stands 3 * 100.85 = 302.55 right of the first column.
BoardPoint cell_position(int k, double w, double h, double usable_top) {
  static constexpr double row_factor[board_rows] = {3.75, 4.75, 5.75, 6.75};
  static constexpr double row_shift[board_rows] = {-7, 0, 4, 8};
  const int row = std::clamp(k / board_columns, 0, board_rows - 1);
  const int col = k % board_columns;
  return {w / 2 + 12 + col * board_column_step, usable_top + row_factor[row] * h + row_shift[row]};
}

void add_tile_to_board(Game& game, const letter_tile& tile) { game.state.board_tiles.push_back(tile.id()); }

bool lay_out_word(Game& game, const std::string& text) {
  // A broken byte in a word list must not swallow the blank after it or split a tile.
  const std::string layout_text = upper_case_text(valid_utf8(text));
  const std::optional<BoardPlan> plan = plan_board(layout_text);
  if (!plan) return false;

  GameState& state = game.state;
  // A board still standing from an earlier layout would lie under the new one.
  for (InstanceId id : state.board_tiles)
    if (letter_tile* old = tile_at(game, id)) old->destroy();
  state.original_word = text;
  state.board_tiles.clear();
  state.round_word = without_blanks(layout_text);
  state.moves_left = moves_budget(different_non_vowels(state.round_word));

  double w = tile_default_width, h = tile_default_height;
  if (const SpriteInfo* info = game.sprites.find(tile_covered_sprite)) {
    w = info->width;
    h = info->height;
  }
  const BoardCells cells = board_cells_of(plan->lines);
  // Blank cells get a tile too, so a tile's index in board_tiles equals its cell number.
  for (int k = 0; k < board_cells; ++k) {
    const BoardPoint p = cell_position(k, w, h, usable_top(game));
    letter_tile& tile = game.room.create<letter_tile>(p.x, p.y);
    const std::string& c = cells[static_cast<std::size_t>(k)];
    if (c.empty()) tile.make_blank();
    else tile.letter = c;
    add_tile_to_board(game, tile);
  }
  // Timers start from 1 in reading order, so cell 20 gets 21. Blank tiles are skipped but still
  // use up their place in the sequence.
  for (std::size_t k = 0; k < state.board_tiles.size(); ++k)
    if (letter_tile* tile = tile_at(game, state.board_tiles[k]); tile && !tile->is_blank())
      tile->timer(letter_tile_timer::appear) = static_cast<int>(k) + 1;
  return true;
}

void draw_and_lay_out_word(Game& game) {
  // The first draw comes on top of the redraws, so up to 21 texts are tried.
  for (int draw = 0; draw <= board_redraws; ++draw) {
    const std::string text = pick_round_word(game);
    if (text.empty()) return;
    if (lay_out_word(game, text)) return;
    game.log_unsaved("SearchString does not fit the board: " + text);
  }
}

nlohmann::json board_tiles_json(const Game& game) {
  nlohmann::json tiles = nlohmann::json::array();
  for (InstanceId id : game.state.board_tiles)
    if (const letter_tile* t = tile_at(game, id))
      tiles.push_back({{"letter", t->letter}, {"blank", t->blank ? 1 : 0}, {"uncovered", t->uncovered ? 1 : 0}});
  return tiles;
}

}  // namespace wt
